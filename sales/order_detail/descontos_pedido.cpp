// The discounts tab of the order detail: which discounts the order's
// representative and customer may give, the values its discount conditions
// or the customer's SUFRAMA registration impose, and the ceilings the header
// rules hold the discounts to.
#include <cmath>

#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/rtl/variant.hpp"
#include "sales/order_detail/campos_comerciais.hpp"
#include "sales/order_detail/sql_campos_comerciais.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace comercial {

// The registration still holds on its last day: with validity 45000, an order issued on 45000
// passes and one on 45001 does not. Without a validity date it does not expire and validade is
// ignored.
bool SuframaValido(const std::string& suframa, bool temValidade, double validade, double emissao) {
    return !suframa.empty() && !(temValidade && emissao > validade);
}

// Each line is first set from the permissions, then replaced when the discount conditions bring a
// value above 0. An absent valor leaves the order's discount as it is, while 0.0 removes it. For
// example, a representative without promotional permission starts with a hidden line at 0, but a
// condition of 5 makes it visible, locked and 5.
DecisaoDescontos DecideDescontos(const EntradaDescontos& e) {
    DecisaoDescontos d;
    const bool especial_permitido = e.cliente_especial && e.representante_especial;
    d.aba_visivel = e.representante_promocional || e.promocional > 0 || e.representante_financeiro ||
                    e.financeiro > 0 || e.suframa_valido || especial_permitido;
    // The lines keep their defaults here, and the caller stops at the same test before using them.
    if (!d.aba_visivel) return d;

    // A valid registration fixes the promotional discount at its rate and locks it, even for a
    // representative who may otherwise give one.
    if (e.suframa_valido) {
        d.suframa = true;
        d.promocional = {.visivel = true, .habilitado = false, .valor = e.taxa_suframa};
    } else if (!e.representante_promocional) {
        d.promocional = {.visivel = false, .habilitado = true, .valor = 0.0};
    } else {
        d.promocional = {.visivel = true, .habilitado = true, .valor = std::nullopt};
    }
    // Must come after the SUFRAMA branch, since the condition wins: with a rate of 7 and a
    // condition of 5 the line shows 5, while d.suframa stays true.
    if (e.promocional > 0) d.promocional = {.visivel = true, .habilitado = false, .valor = e.promocional};

    d.financeiro = e.representante_financeiro ? LinhaDesconto{.visivel = true, .habilitado = true}
                                              : LinhaDesconto{.visivel = false, .habilitado = true, .valor = 0.0};
    if (e.financeiro > 0) d.financeiro = {.visivel = true, .habilitado = false, .valor = e.financeiro};

    d.especial = especial_permitido ? LinhaDesconto{.visivel = true, .habilitado = true}
                                    : LinhaDesconto{.visivel = false, .habilitado = true, .valor = 0.0};
    if (e.especial > 0) d.especial = {.visivel = true, .habilitado = false, .valor = e.especial};
    return d;
}

}  // namespace comercial

namespace {

// A missing column and a null both read as 0, which the rules above take as no condition.
double Numero(const data::TDataSet& d, const char* coluna) {
    const data::TField* f = d.FindField(coluna);
    return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}

bool Um(const data::TDataSet& d, const char* coluna) { return Numero(d, coluna) == 1; }

// Label, edit and percent sign show or hide together; only the edit is locked.
void MostraLinha(forms::TControl* rotulo, forms::TControl* campo, forms::TControl* pct,
                 const comercial::LinhaDesconto& l) {
    for (forms::TControl* c : {rotulo, campo, pct}) c->SetVisible(l.visivel);
    campo->SetEnabled(l.habilitado);
}

}  // namespace

// Gathers the permissions and conditions for the header's present codes, lets DecideDescontos
// judge them, and applies the answer to the tab first and the order afterwards. Without a header
// table it does nothing.
void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    if (MainTable == nullptr) return;
    data::TDataSet& cab = *MainTable;
    data::TQuery q;
    q.SQL.SetText(sql_campos_comerciais::Descontos());
    for (const char* coluna : {"CODIGO_EMPRESA", "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "ID_ESPECIE_COBRANCA",
                               "SEQUENCIAL_CONDICAO_PAGAMENTO", "SEQUENCIAL_CATEGORIA_PEDIDO"})
        q.ParamByName(coluna).Value(cab.FieldByName(coluna).Value());
    q.Open();

    comercial::EntradaDescontos e;
    e.representante_promocional = Um(q, "REPRESENTANTE_PROMOCIONAL");
    e.representante_financeiro = Um(q, "REPRESENTANTE_FINANCEIRO");
    e.representante_especial = Um(q, "REPRESENTANTE_ESPECIAL");
    e.cliente_especial = Um(q, "PERMITIR_DESCONTO_ESPECIAL");
    const data::TField& validade = q.FieldByName("DATA_VALIDADE_SUFRAMA");
    // A null validity is passed as a flag with 0, so the 0 is not taken for a date long past.
    e.suframa_valido =
        comercial::SuframaValido(q.FieldByName("SUFRAMA").AsString(), !validade.IsNull(),
                                 validade.IsNull() ? 0 : validade.AsFloat(), cab.FieldByName("DATA_EMISSAO").AsFloat());
    e.taxa_suframa = Numero(q, "DESCONTO_SUFRAMA");
    e.promocional = Numero(q, "DESCONTO_PROMOCIONAL");
    e.promocional_ate = Numero(q, "DESCONTO_PROMOCIONAL_ATE");
    e.especial = Numero(q, "DESCONTO_ESPECIAL");
    e.especial_ate = Numero(q, "DESCONTO_ESPECIAL_ATE");
    e.financeiro = Numero(q, "DESCONTO_FINANCEIRO");
    e.financeiro_ate = Numero(q, "DESCONTO_FINANCEIRO_ATE");

    // The ceilings are stored before the hidden-tab exit, so those of an earlier query do not
    // linger when this order shows no discounts.
    promocional_ate = e.promocional_ate;
    especial_ate = e.especial_ate;
    financeiro_ate = e.financeiro_ate;

    const comercial::DecisaoDescontos d = comercial::DecideDescontos(e);
    TabSheet1->TabVisible = d.aba_visivel;
    // With the tab hidden, the order's discount fields are left untouched.
    if (!d.aba_visivel) return;
    Label4->SetVisible(d.suframa);
    Label34->SetVisible(d.suframa);
    MostraLinha(Label14, DBEdit2, Label19, d.promocional);
    MostraLinha(Label16, DBEdit8, Label22, d.financeiro);
    MostraLinha(Label15, DBEdit7, Label21, d.especial);

    // An invoiced order keeps its discounts; a value already there (a null
    // reads 0) is not written again, so showing an order changes nothing.
    const data::TDataSet& lista = Lista().MainTable;
    // With the list closed or the column absent, the order is treated as not invoiced.
    const data::TField* situacao = lista.Active() ? lista.FindField("SITUACAO") : nullptr;
    if (situacao != nullptr && situacao->AsString() == "F") return;
    // The header enters edit mode only for a real difference: a stored 5 against an imposed 5 does
    // nothing, while a stored 3 is edited to 5.
    const auto grava = [&cab](const char* coluna, const std::optional<double>& valor) {
        if (!valor) return;
        data::TField& f = cab.FieldByName(coluna);
        if ((f.IsNull() ? 0 : f.AsFloat()) == *valor) return;
        cab.Edit();
        f.AsFloat(*valor);
    };
    grava("DESCONTO_PROMOCIONAL", d.promocional.valor);
    grava("DESCONTO_FINANCEIRO", d.financeiro.valor);
    grava("DESCONTO_ESPECIAL", d.especial.valor);
}

}  // namespace pedidos
