#pragma once
// TF_DigitacaoPedidoCorteProduto ("Cortar Produto do Pedido"): cuts a
// quantity off the order detail's current item, with a justification. The
// item's figures are shown from the detail's DSQ_Item_Pedido; the quantity
// to cut takes the item's decimals (3 for a weight item, none otherwise).
//
// "&Cortar Produto" refuses a quantity not above zero, an empty
// justification and more than the item still has to cut (its original
// quantity less what was cut before); otherwise it writes the cut
// (zavro_ven.pkg_corte_item_pedido__corta, committed by itself) and closes
// the dialog. Enter or Tab released with a quantity and a justification
// clicks it.
//
// Only the order detail creates it (owned by the detail) into
// F_DigitacaoPedidoCorteProduto, shows it modally and releases it.
#include <string>

#include "core/forms/c_form5.hpp"
#include "core/forms/num_edit.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace pedidos {

class TF_DigitacaoPedidoDetalhe;

inline constexpr const char* kQuantidadeCortarZero = "A quantidade à cortar deve ser maior que zero!";
inline constexpr const char* kJustificativaVazia = "A Justificativa deve ser preenchida!";
inline constexpr const char* kCorteMaiorQueOriginal =
    "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item do pedido!";

class TF_DigitacaoPedidoCorteProduto : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_DigitacaoPedidoCorteProduto, formularios::TF_Single_Form5)
public:
    // owner: the order detail (else F_DigitacaoPedidoDetalhe is used).
    explicit TF_DigitacaoPedidoCorteProduto(forms::TComponent* owner);
    ~TF_DigitacaoPedidoCorteProduto() override;

    forms::TToolButton* btnCortarProduto = nullptr;
    forms::TMenuItem* CortarProduto1 = nullptr;
    forms::TDBText* dbtCodigoProduto = nullptr;
    forms::TDBText* dbtNome = nullptr;
    forms::TDBText* dbtQuantidade = nullptr;
    forms::TDBText* dbtValorUnitario = nullptr;
    forms::TDBText* dbtQuantidadeOriginal = nullptr;
    forms::TDBText* dbtQuantidadeCorte = nullptr;
    forms::TLabel* lblUnidadeQuantidade = nullptr;
    forms::TLabel* lblUnidadeOriginal = nullptr;
    forms::TLabel* lblUnidadeCorte = nullptr;
    formularios::TNumEdit* nedtQtdeCortar = nullptr;
    forms::TMemo* mmJustificativa = nullptr;

    void FormShow(forms::TObject* Sender);
    void btnCortarProdutoClick(forms::TObject* Sender);
    void FormKeyUp(forms::TObject* Sender, forms::Word& Key, forms::TShiftState Shift);

    TF_DigitacaoPedidoDetalhe& Detalhe() const { return detalhe_; }

private:
    TF_DigitacaoPedidoDetalhe& detalhe_;
    // The display formats of the detail's item fields before the dialog
    // changed them; given back when it goes.
    std::string formatoQuantidade_, formatoOriginal_, formatoCorte_;
    bool formatosGuardados_ = false;
};

// What a cut is checked against, the steps of btnCortarProdutoClick.
struct CorteItem {
    TF_DigitacaoPedidoCorteProduto* tela;  // nullptr: nothing to focus
    double valor;                          // the quantity to cut
    std::string justificativa;
    double pedida;   // the item's original quantity
    double cortada;  // cut from it before
};
forms::rules::Outcome QuantidadePositiva(CorteItem& c);
forms::rules::Outcome JustificativaPreenchida(CorteItem& c);
forms::rules::Outcome CabeNoOriginal(CorteItem& c);

extern TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto;

}  // namespace pedidos
