#pragma once
// The shipping-criterion dialog of the item editor: one row of the editor's
// Q_CriterioExpedicao (a date range of production or expiry, or a lot
// number, with the quantity it covers). A record editor: the editor hands it
// the query through NovoRegistro or AlteraRegistro, and saving posts the row
// and commits it at once.
#include "core/forms/c_detailgrid5.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public formularios::TF_DetailGrid5 {
    FORMS_CLASS(TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao, formularios::TF_DetailGrid5)
public:
    // owner: the item editor, whose DS_CriterioExpedicao the fields show.
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(forms::TComponent* owner);
    ~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao() override;

    void FormShow(forms::TObject* Sender);
    void B_GravaClick(forms::TObject* Sender);

    forms::TPanel* pnlData = nullptr;
    forms::TDBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    forms::TDBDateEdit* AdrockDBDateTimeEdit2 = nullptr;
    forms::TPanel* pnlNumeroLote = nullptr;
    forms::TDBEdit* DBEdit1 = nullptr;
    forms::TPanel* Panel1 = nullptr;
    forms::TDBEdit* DBEdit4 = nullptr;

private:
    TF_DigitacaoPedidoDetalheProduto& editor_;
};

extern TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

}  // namespace pedidos
