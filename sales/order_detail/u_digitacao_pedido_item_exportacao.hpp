#pragma once
// The export-note dialog of the item editor: one referenced inbound
// invoice of an indirect export (the invoice, the quantity exported from it
// and the export registration number), a row of the editor's
// Q_ItemPedidoExportacao. A record editor that lives as long as the item
// editor; saving posts the row and commits it at once.
#include "core/forms/c_detailgrid5.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoExportacao : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TF_DigitacaoPedidoDetalheProdutoExportacao, formularios::TF_DetailGrid5)
public:
    // owner: the item editor, whose DS_ItemPedidoExportacao the fields show.
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(forms::TComponent* owner);
    ~TF_DigitacaoPedidoDetalheProdutoExportacao() override;

    void btnNEClick(forms::TObject* Sender);
    void DBEditnotaExit(forms::TObject* Sender);
    void DBEditnotaKeyDown(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);

    forms::TDBEdit* DBEditRE = nullptr;
    forms::TDBEdit* DBEditnota = nullptr;
    forms::TSpeedButton* btnNE = nullptr;
    forms::TDBText* DBTextnfe = nullptr;
    forms::TDBText* DBTextSerie = nullptr;
    forms::TDBText* DBTextDataEntrada = nullptr;
    forms::TDBText* DBTextForn = nullptr;
    forms::TDBEdit* DBEditqtd = nullptr;

private:
    TF_DigitacaoPedidoDetalheProduto& editor_;
};

extern TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao;

}  // namespace pedidos
