// The item's commission: the field shown to users who may see commissions
// where the company lets items carry their own, the product's commission
// taken on the product's exit, and who may raise or lower it.
#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/dialogs.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/regras_preco_item.hpp"
#include "sales/order_detail/sql_preco_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

namespace {

namespace rules = forms::rules;
namespace sql = sql_preco_item;
using campos_item::Numero;
using campos_item::Texto;

}  // namespace

namespace {

// Whether the item may carry its own commission for this user (Q_Comissao
// reopened for the order).
bool ComissaoVisivel(TF_DigitacaoPedidoDetalheProduto& t) {
    data::TQuery& q = t.Q_Comissao;
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(Numero(t.Cabecalho(), "SEQUENCIAL_PEDIDO"));
    q.Open();
    return Numero(q, "ALTERA_COMISSAO_ITEM_PEDIDO") == 1 &&
           Numero(t.Q_Parametro_Funcionario, "PERMITE_VISUALIZAR_COMISSAO") == 1;
}

// Under the discount when it shows, in its place otherwise.
void MostraCampoComissao(TF_DigitacaoPedidoDetalheProduto& t) {
    forms::TControl& desconto = *t.DBEdit5;
    const int left = desconto.Left;
    const int top = desconto.Visible() ? desconto.Top + desconto.Height() + 18 : static_cast<int>(desconto.Top);
    t.DBEdit1->SetBounds(left, top, t.DBEdit1->Width(), t.DBEdit1->Height());
    t.lblComissao->SetBounds(left, top - 15, t.lblComissao->Width(), t.lblComissao->Height());
    t.DBEdit1->SetVisible(true);
    t.lblComissao->SetVisible(true);
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::MostraComissaoItem() {
    if (ComissaoVisivel(*this)) MostraCampoComissao(*this);
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaComissao() {
    if (!ComissaoVisivel(*this)) return;
    data::TDataSet& item = *MainTable;
    rtl::Variant comissao;
    {
        data::TQuery q;
        q.SQL.SetText(sql::ComissaoProduto());
        q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(Numero(Cabecalho(), "SEQUENCIAL_PEDIDO"));
        q.ParamByName("SEQUENCIAL_TABELA_PRECO").AsFloat(Numero(item, "SEQUENCIAL_TABELA_PRECO"));
        q.ParamByName("CODIGO_PRODUTO").AsString(Texto(item, "CODIGO_PRODUTO"));
        q.Open();
        if (!q.IsEmpty()) comissao = q.FieldByName("COMISSAO").Value();
    }
    // An agent paid by a commission type other than a representative's must
    // have the product's commission configured.
    if (Numero(Q_Comissao, "UTILIZA_COMISSAO_PEDIDO") == 0 && !campos_item::Nulo(Q_Comissao, "ID_TIPO_COMISSAO") &&
        Texto(Q_Comissao, "COMPOSICAO") != "R" && comissao.is_clear())
        rules::Enforce(rules::Warning("Verifique a configuração do Tipo de Comissão do Agente: !"), "AtualizaComissao",
                       "tipo de comissão");
    item.Edit();
    if (item.State() == data::DataSetState::Insert || campos_item::Nulo(item, "COMISSAO"))
        item.FieldByName("COMISSAO").Value(comissao);
    OldComissao = campos_item::NumeroDe(comissao);
    MostraCampoComissao(*this);
}

bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Value) {
    const std::string recusa =
        RecusaComissao(Numero(Q_Parametro_Funcionario, "PERMITE_VISUALIZAR_COMISSAO") == 1,
                       Numero(Q_Parametro_Funcionario, "MODO_ALTERACAO_COMISSAO"), Value, OldComissao);
    if (recusa.empty()) return true;
    forms::MessageDlg(recusa, forms::mtInformation, {forms::mbOK});
    return false;
}

}  // namespace pedidos
