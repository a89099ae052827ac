/*
 * Builds footer rules for per-order certificates: each function returns a callable that reads the
 * form, the row and the start data when its cell is evaluated. The three date rules share one
 * choice of date, so day, month and year follow the same conditions.
 */
#include "printing/certificates/regras_brontal_colvado.hpp"

#include <utility>

#include "platform/rtl/datetime.hpp"

namespace certificados::por_pedido {

namespace r = impressao::regras;

namespace {

rtl::TDateTime DataDaLinha(const ContextoPorPedido& c, DataDoRodape data) {
    // Only the last footer skips the company's switch. With the switch off, EmissaoNoFinal gives
    // today's date at a page break and the issue date at the end.
    if (data == DataDoRodape::EmissaoNoFinal && c.ocasiao == impressao::Ocasiao::Final) return c.inicio.emissao;
    return ImprimeDadosDoCertificado(c) ? c.inicio.emissao : rtl::Date();
}

r::DataPorExtenso PorExtenso(const ContextoPorPedido& c, DataDoRodape data) {
    return r::PorExtenso(DataDaLinha(c, data), r::FormatoAno::QuatroDigitos);
}

}  // namespace

Regra Dia(DataDoRodape data) {
    return [data](const ContextoPorPedido& c) { return PorExtenso(c, data).dia; };
}

Regra Mes(DataDoRodape data) {
    return [data](const ContextoPorPedido& c) { return PorExtenso(c, data).mes; };
}

Regra Ano(DataDoRodape data) {
    return [data](const ContextoPorPedido& c) { return PorExtenso(c, data).ano; };
}

Regra RemetenteFixo(std::string nome) {
    return [nome = std::move(nome)](const ContextoPorPedido& c) {
        return r::DesdobramentoOu(c.form.CheckBox2->Checked(), c.form.edtRemetente->Text(), nome,
                                  r::Desdobramento::Marcado);
    };
}

Regra Origem(r::OrigemSemEstabelecimento variante) {
    return [variante](const ContextoPorPedido& c) {
        // A ticked box wins even when the edit is blank. Otherwise both the typed and the row's
        // inspection number are passed on, with no brand.
        if (c.form.CheckBox2->Checked()) return c.form.edtEstabelecimentoOrigem->Text();
        return r::Origem({.estabelecimento = c.campo("ESTABELECIMENTO_ORIGEM"),
                          .sif_digitado = c.form.EdtSIF->Text(),
                          .sif = c.campo("SIF"),
                          .marca = {}},
                         variante);
    };
}

}  // namespace certificados::por_pedido
