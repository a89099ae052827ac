/*
 * Supplies cells and rules from which the guide footers build their tables. Other cell helpers go
 * through Em, which sets position, width and alignment together. The date rules read the clock
 * when called, so a table built once at program start still prints the current day.
 */
#include "printing/transit_guides/regras_rodape_guia.hpp"

#include <utility>

#include "platform/rtl/datetime.hpp"

namespace guias_transito::rodape_guia {

namespace r = impressao::regras;
using namespace certificados::rodape_formulario;

namespace {
// A width of 0 means no fixed field and aligns left; 9 or 15 aligns right.
constexpr impressao::Alinhamento Alinhado(int largura) {
    return largura > 0 ? impressao::Alinhamento::Direita : impressao::Alinhamento::Esquerda;
}
}  // namespace

Celula Em(Posicao p, Regra valor, int largura) {
    return {.linha = p.linha, .coluna = p.coluna, .valor = std::move(valor), .largura = largura,
            .alinhamento = Alinhado(largura)};
}

// Differs from Em only in the font, replaced after the cell is built.
Celula NaLinhaDaData(Posicao p, Regra valor, int largura) {
    Celula celula = Em(p, std::move(valor), largura);
    celula.fonte = impressao::kNormal;
    return celula;
}

Celula Peso(Posicao p) { return Em(p, PesoRodape(), 15); }
Celula Quantidade(Posicao p) { return Em(p, QuantidadeRodape(), 9); }

// The year format passed here has no bearing on the day taken from the result.
Regra DiaDeHoje() {
    return [](const Contexto&) { return r::PorExtenso(rtl::Date(), r::FormatoAno::QuatroDigitos).dia; };
}

Regra MesDeHoje() {
    return [](const Contexto&) { return r::PorExtenso(rtl::Date(), r::FormatoAno::QuatroDigitos).mes; };
}

Regra AnoDeHoje(r::FormatoAno formato) {
    return [formato](const Contexto&) { return r::PorExtenso(rtl::Date(), formato).ano; };
}

// Only the city has a width; day, month and year start at their given columns.
Tabela DataDeHoje(const LinhaDaData& linha, r::FormatoAno formato) {
    return {
        NaLinhaDaData(linha.local, Campo("CIDADE"), 24),
        NaLinhaDaData(linha.dia, DiaDeHoje()),
        NaLinhaDaData(linha.mes, MesDeHoje()),
        NaLinhaDaData(linha.ano, AnoDeHoje(formato)),
    };
}

// The brand rule is evaluated even when the establishment wins, and a missing brand counts as
// empty. Without an establishment, MIRANDEL and SIF 12 give "MIRANDEL - S.I.F 12".
Regra OrigemOuMarcaESif(Regra marca) {
    return [marca = std::move(marca)](const Contexto& c) {
        return r::Origem({.estabelecimento = c.campo("ESTABELECIMENTO_ORIGEM"),
                          .sif_digitado = {},
                          .sif = c.campo("SIF"),
                          .marca = marca(c).value_or("")},
                         r::OrigemSemEstabelecimento::MarcaESif);
    };
}

Regra LacreComSif() {
    return [](const Contexto& c) { return r::Lacre(c.campo("NUMERO_LACRE"), c.campo("SIF"), r::FormatoLacre::ComSif); };
}

}  // namespace guias_transito::rodape_guia
