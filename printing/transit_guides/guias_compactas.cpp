// The compact guides as data on the compact engine. Quessan checks the
// products and dates its footer today; Vesmira, Halvern and Korrim Alimentos
// take the consignee, sender and shipper typed on the form (else the first
// row's) and the typed issue date. Footer tables count their rows from the
// footer's first row, except Vesmira's, whose rows are the page's.
#include "printing/transit_guides/guias_compactas.hpp"

#include "printing/certificates/motor_compacto.hpp"
#include "printing/certificates/regras_compacto.hpp"
#include "printing/certificates/regras_compacto_documento.hpp"
#include "printing/certificates/rodape_vesmira.hpp"

namespace guias_transito {
namespace {

using namespace certificados;
using namespace certificados::compacto;
using impressao::LinhaDaMarca;
// For the weight and quantity totals of the footer tables: in fields of 15 and 9 characters, the
// last digit stays in one column whatever the length of the figure.
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;

// ---- Quessan: rows 15 to 24, the footer one row below, from row 26

TabelaCompacta RodapeQuessan() {
    // Rows are offsets from the footer's first row, so row 0 is page row 26 and the date line at
    // offset 10 falls on row 36. Weight, quantity and package kind keep columns 77, 97 and 114 of
    // the item line; move both together or the totals no longer stand under their figures.
    return {
        {0, 20, Notas()},
        {0, 53, Serie()},
        {0, 77, PesoDaPagina(), 15, D},
        {0, 97, QuantidadeDaPagina(FormatoNumero::QuantidadeTresCasas), 9, D},
        {0, 114, Graus()},
        {2, 34, PontoEmbarque()},
        {2, 90, compacto::Remetente()},
        {3, 34, Marca()},
        {3, 90, Consignatario()},
        {3, 90, ReabreSif()},
        {4, 34, Origem()},
        {4, 90, compacto::Embarcador()},
        {5, 34, compacto::Placa("PLACA_VEICULO", FormatoPlaca::Rodoviario)},
        {5, 90, Destino()},
        {6, 34, HoraLacre()},
        {6, 90, Campo("NUMERO_LACRE")},
        {8, 70, Vias(Copias::Sempre)},
        NaLinhaDaData(10, 95, Dia()),
        NaLinhaDaData(10, 108, Mes()),
        NaLinhaDaData(10, 131, Ano(FormatoAno::DoisDigitos)),
    };
}

GeometriaCompacta Quessan() {
    // The items end on row 24 (15 + 10 - 1). The row after them is 25, and antes = 1 leaves it
    // blank, which puts the footer on 26. With depois = 0 the row stays there, so "CONTINUA..."
    // shares the totals' row, at column 125, to the right of the package kind at 114.
    return {.primeira_linha = 15,
            .linhas_por_pagina = 10,
            .linha_item = LinhaItem(5, 77, 97, 114),
            .coluna_observacao = 5,
            .largura_observacao = 132,
            .rodape = {.celulas = RodapeQuessan(), .linha = {.antes = 1, .depois = 0}},
            .continua = {LinhaDaMarca::Atual, 125}};
}

// Both product kinds get the same geometry, so the product check has no effect on the positions. A
// change to the page goes into Quessan(), which serves both.
const LayoutCompacto kQuessan{
    .nome = "Guia Quessan",
    .comestivel = Quessan(),
    .outra = Quessan(),
    .regras = {.verificacao_produtos = "/*PRG#8637*/", .etiqueta_lotes = {}, .observacao = ObservacaoCompacta::Colada},
};

// ---- Vesmira: rows 15 to 36 at column base -5, an item never on row 36
// (its validity line needs the row below), the footer on rows 38 to 51

GeometriaCompacta Vesmira() {
    // The reserved row and the validity line belong together: the last item can start on row 35
    // and put its validity on 36, the last of the 22 rows. Without the reserve, an item on row 36
    // would push its validity line out of the area. With linhas_fixas the footer's cells are page
    // rows, so they don't follow a change of primeira_linha or linhas_por_pagina; the area must
    // end above row 38.
    return {.primeira_linha = 15,
            .linhas_por_pagina = 22,
            .linha_item = LinhaItem(ColunaVesmira(7), ColunaVesmira(93), ColunaVesmira(113), ColunaVesmira(130)),
            .coluna_observacao = ColunaVesmira(7),
            .largura_observacao = 150,
            .rodape = {.celulas = RodapeVesmira(SifNoRodapeVesmira::ReabreAntesDoEmbarcador),
                       .linha = {},
                       .linhas_fixas = true},
            .continua = {LinhaDaMarca::Atual, 135},
            .coluna_base = kColunaBaseVesmira,
            .linhas_reservadas_ao_item = 1,
            .linha_de_validade = true};
}

// No product check is asked for, and edible and other products share one geometry.
const LayoutCompacto kVesmira{
    .nome = "Guia Vesmira",
    .comestivel = Vesmira(),
    .outra = Vesmira(),
    .regras = {.verificacao_produtos = std::nullopt,
               .etiqueta_lotes = {},
               .observacao = ObservacaoCompacta::SoMemo,
               .inicio = ValoresDoInicio::DigitadosOuPrimeiraLinha},
};

// ---- Halvern: ModeloGuia 0 prints rows 15 to 23 and the first footer from
// row 25; any other value rows 16 to 27 and the second footer from row 29.
// Either footer leaves the row one below its first row, where "CONTINUA..."
// goes.

TabelaCompacta RodapeHalvernModelo1() {
    // Offset 10 is page row 35, as this footer starts on 25. Offset 1 has no cell on purpose of
    // the layout: "CONTINUA..." prints there. The transport row carries the fixed word and the
    // document's shipper, where the second footer prints the vehicle's plate.
    return {
        {0, 25, Notas()},
        {0, 57, Serie()},
        {0, 70, PesoDaPagina(), 15, D},
        {0, 90, QuantidadeDaPagina(FormatoNumero::QuantidadeTresCasas), 9, D},
        {0, 110, Graus()},
        {2, 32, PontoEmbarque()},
        {2, 92, RemetenteDesdobradoOuDoDocumento()},
        {3, 30, Marca()},
        {3, 97, Consignatario()},
        {4, 37, Origem()},
        {4, 95, compacto::Embarcador()},
        {5, 30, Texto("RODOVIARIO")},
        {5, 55, EmbarcadorDoDocumento()},
        {5, 90, Destino()},
        {6, 39, HoraLacre()},
        {6, 92, Campo("NUMERO_LACRE")},
        {8, 78, Vias(Copias::SoAcimaDeZero)},
        NaLinhaDaData(10, 50, CidadeDaLinha(","), 24),
        NaLinhaDaData(10, 95, Dia()),
        NaLinhaDaData(10, 108, Mes()),
        NaLinhaDaData(10, 134, Ano(FormatoAno::DoisDigitos)),
    };
}

TabelaCompacta RodapeHalvernModelo2() {
    // Spaced two rows apart down to offset 12, then the date line at offset 20, page row 49 with
    // the footer starting on 29. Offset 1 must stay without cells here too, for "CONTINUA...".
    return {
        {0, 32, Notas()},
        {0, 63, Serie()},
        {0, 70, PesoDaPagina(), 15, D},
        {0, 90, QuantidadeDaPagina(FormatoNumero::QuantidadeTresCasas), 9, D},
        {0, 114, Graus()},
        {2, 27, PontoEmbarque()},
        {2, 98, RemetenteDesdobradoOuDoDocumento()},
        {4, 26, Marca()},
        {4, 103, Consignatario()},
        {6, 35, Origem()},
        {6, 102, EmbarcadorDesdobradoOuDoDocumento()},
        {8, 28, compacto::Placa("PLACA_VEICULO", FormatoPlaca::Rodoviario)},
        {8, 97, Destino()},
        {10, 36, HoraLacre()},
        {10, 100, Campo("NUMERO_LACRE")},
        {12, 75, Vias(Copias::SoAcimaDeZero)},
        NaLinhaDaData(20, 50, CidadeDaLinha(","), 24),
        NaLinhaDaData(20, 92, Dia()),
        NaLinhaDaData(20, 103, Mes()),
        NaLinhaDaData(20, 134, Ano(FormatoAno::DoisDigitos)),
    };
}

// One flag picks the area, the package kind's column and the footer, since they fit only as a set:
// the kind is at 110 in the items and in the first footer, at 114 in the items and in the second.
GeometriaCompacta Halvern(bool modelo_zero) {
    // The footer's first row comes from the area: 15 + 9 + 1 = 25 for model zero, 16 + 12 + 1 = 29
    // otherwise. Changing either area value moves the whole footer with it.
    return {.primeira_linha = modelo_zero ? 15 : 16,
            .linhas_por_pagina = modelo_zero ? 9 : 12,
            .linha_item = LinhaItem(8, 70, 90, modelo_zero ? 110 : 114),
            .coluna_observacao = 8,
            .largura_observacao = 128,
            .rodape = {.celulas = modelo_zero ? RodapeHalvernModelo1() : RodapeHalvernModelo2(),
                       .linha = {.antes = 1, .depois = 1}},
            .continua = {LinhaDaMarca::Atual, 125}};
}

// The product kind makes no difference here; the alternative is modelo_guia_zero, the geometry for
// ModeloGuia 0.
const LayoutCompacto kHalvern{
    .nome = "Guia Halvern",
    .comestivel = Halvern(false),
    .outra = Halvern(false),
    .regras = {.verificacao_produtos = std::nullopt,
               .etiqueta_lotes = {},
               .observacao = ObservacaoCompacta::Colada,
               .inicio = ValoresDoInicio::DigitadosOuPrimeiraLinha},
    .modelo_guia_zero = Halvern(true),
};

// ---- Korrim Alimentos: rows 12 to 23 whatever ModeloGuia holds; its footer
// starts on row 24 and leaves the row there, so "CONTINUA..." shares it.

TabelaCompacta RodapeKorrim() {
    // The two brand cells on offset 2 exclude each other: the typed brand at 30 with the transfer
    // split, the row's MARCA at 34 without it. The consignee is cut to 34 characters, so from
    // column 104 it ends by 137. The date line at offset 9 is page row 33.
    return {
        {0, 33, Notas()},
        {0, 64, Serie()},
        {0, 75, PesoDaPagina(), 15, D},
        {0, 95, QuantidadeDaPagina(FormatoNumero::QuantidadeTresCasas), 9, D},
        {0, 119, Graus()},
        {1, 36, PontoEmbarque()},
        {1, 100, RemetenteDesdobradoOuDoDocumento()},
        {2, 30, SoDesdobrado(&TF_CertificadoInspecao::edtMarca)},
        {2, 34, SoSemDesdobramento(Campo("MARCA"))},
        {2, 104, ConsignatarioCortado(34)},
        {3, 44, Origem()},
        {3, 102, EmbarcadorDesdobradoOuDoDocumento()},
        {4, 36, compacto::Placa("PLACA_VEICULO", FormatoPlaca::Rodoviario)},
        {4, 97, Destino()},
        {5, 45, HoraLacre()},
        {5, 101, Campo("NUMERO_LACRE")},
        {6, 87, Vias(Copias::SoAcimaDeZero)},
        NaLinhaDaData(9, 38, CidadeDaLinha(","), 24),
        NaLinhaDaData(9, 84, Dia()),
        NaLinhaDaData(9, 95, Mes()),
        NaLinhaDaData(9, 132, Ano(FormatoAno::DoisDigitos)),
    };
}

GeometriaCompacta Korrim() {
    // No row is left between items and footer: 12 + 12 = 24, and the empty linha adds nothing. The
    // observation starts under the descriptions, at 13, and its 125 characters reach column 137.
    return {.primeira_linha = 12,
            .linhas_por_pagina = 12,
            .linha_item = LinhaItem(13, 75, 95, 119),
            .coluna_observacao = 13,
            .largura_observacao = 125,
            .rodape = {.celulas = RodapeKorrim(), .linha = {}},
            .continua = {LinhaDaMarca::Atual, 125}};
}

// modelo_guia_zero is not given, unlike in the Halvern layout, so there is no second geometry for
// ModeloGuia to select.
const LayoutCompacto kKorrim{
    .nome = "Guia Korrim Alimentos",
    .comestivel = Korrim(),
    .outra = Korrim(),
    .regras = {.verificacao_produtos = std::nullopt,
               .etiqueta_lotes = {},
               .observacao = ObservacaoCompacta::Colada,
               .inicio = ValoresDoInicio::DigitadosOuPrimeiraLinha},
};

}  // namespace

// The four routines differ only in the layout they pass; rows, columns and rules are changed in
// the constants above. Halvern's passes both of its models in one layout and makes no choice
// itself.
void ImprimeGuiaTransitoQuessan(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kQuessan); }
void ImprimeGuiaTransitoVesmira(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kVesmira); }
void ImprimeGuiaTransitoHalvern(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kHalvern); }
void ImprimeGuiaTransitoKorrimAlimentos(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kKorrim); }

}  // namespace guias_transito
