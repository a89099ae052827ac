// The per-order transit guides as data on the per-order engine: item area,
// item line and footer positions of each member and geometry, and the rules
// in which the guides differ from the certificates of the family (a block
// from one character on, the lots of the first row marked once).
#include "printing/transit_guides/guias_por_pedido.hpp"

#include <utility>

#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_por_pedido.hpp"
#include "printing/certificates/regras_por_pedido.hpp"
#include "printing/certificates/rodape_por_pedido.hpp"

namespace guias_transito {
namespace {

using namespace certificados;
using namespace certificados::por_pedido;
using impressao::Ocasiao;

GeometriaPorPedido Geometria(int primeira_linha, int linhas, TabelaPorPedido item, const RodapePorPedido& rodape) {
    return {.primeira_linha = primeira_linha,
            .linhas_por_pagina = linhas,
            .linha_item = std::move(item),
            .coluna_observacao = 8,
            .rodape = TabelaDoRodape(rodape)};
}

// The year of the last footer of an edible guide, while the company prints
// its certificate data.
Movimentos AnoNoFinalComDados(int coluna = 150, Movimentos outros = {}) {
    outros.lista.push_back({Ocasiao::Final, coluna - 2, 0, ImprimeDadosDoCertificado});
    return outros;
}

RegrasPorPedido RegrasDaGuia(std::string etiqueta = {}) {
    return {.etiquetas = {.teste_comestivel = etiqueta, .lotes = etiqueta},
            .data_padrao = DataEmissaoPadrao::Hoje,
            .largura_fatia = 120,
            .coluna_base = 0,
            .reserva = impressao::Dimensionamento::BlocoDesdeUmCaractere,
            .lotes = MarcacaoDeLotes::PrimeiraLinha};
}

// ---- Calbrio: rows 17 to 34 and the footer on 36 to 51 for edible
// products, rows 17 to 33 and 35 to 50 otherwise

const LayoutPorPedido kCalbrio{
    .nome = "Calbrio",
    .comestivel = Geometria(17, 18, LinhaItem(80, 103, 122),
                            {.notas = {36, 30},
                             .serie = {36, 60},
                             .peso = {36, 80},
                             .quantidade = {36, 103},
                             .graus = {36, 122},
                             .ponto_embarque = {38, 37},
                             .remetente = {38, 107},
                             .marca = {40, 37},
                             .consignatario = {40, 107},
                             .origem = {42, 49},
                             .embarcador = {42, 107},
                             .veiculo = {44, 37},
                             .destino = {44, 107},
                             .hora_lacre = {47, 49},
                             .lacre = {47, 107},
                             .vias = {49, 104},
                             .cidade = {51, 64},
                             .dia = {51, 101},
                             .mes = {51, 115},
                             .ano = {51, 150, AnoNoFinalComDados()}}),
    .outra = Geometria(17, 17, LinhaItem(80, 103, 122),
                       {.notas = {35, 30},
                        .serie = {35, 60},
                        .peso = {35, 80},
                        .quantidade = {35, 103},
                        .graus = {35, 122},
                        .ponto_embarque = {37, 37},
                        .remetente = {37, 107},
                        .marca = {39, 37},
                        .consignatario = {39, 107},
                        .origem = {42, 49},
                        .embarcador = {42, 107},
                        .veiculo = {44, 36},
                        .destino = {44, 107},
                        .hora_lacre = {46, 49},
                        .lacre = {46, 107},
                        .vias = {48, 104},
                        .cidade = {50, 64},
                        .dia = {50, 101},
                        .mes = {50, 115},
                        .ano = {50, 150}}),
    .regras = RegrasDaGuia(),
};

// ---- Calbrio Narvic: 12 item rows from 17, footer rows 29 to 47; the
// vehicle at 34 (edible) or 37, and at 34 on an inedible continuation page

RodapePorPedido RodapeNarvic(CampoDoRodape veiculo, CampoDoRodape ano) {
    return {.notas = {29, 30},
            .serie = {29, 60},
            .peso = {29, 85},
            .quantidade = {29, 106},
            .graus = {29, 132},
            .ponto_embarque = {33, 37},
            .remetente = {33, 107},
            .marca = {35, 37},
            .consignatario = {35, 107},
            .origem = {37, 40},
            .embarcador = {37, 107},
            .veiculo = std::move(veiculo),
            .destino = {39, 107},
            .hora_lacre = {41, 49},
            .lacre = {41, 107},
            .vias = {43, 85},
            .cidade = {47, 64},
            .dia = {47, 101},
            .mes = {47, 117},
            .ano = std::move(ano),
            .campo_veiculo = "PLACA_VEICULO"};
}

LayoutPorPedido CalbrioNarvic() {
    RegrasPorPedido regras = RegrasDaGuia();
    regras.continuacao = EnchimentoDaContinuacao::UmaLinhaAbaixo;
    return {.nome = "Calbrio Narvic",
            .comestivel = Geometria(17, 12, LinhaItem(85, 106, 130),
                                    RodapeNarvic({39, 34}, {47, 150, AnoNoFinalComDados()})),
            .outra = Geometria(17, 12, LinhaItem(85, 106, 130),
                               RodapeNarvic({39, 37, {{Ocasiao::Continuacao, 34}}}, {47, 150})),
            .regras = regras};
}
const LayoutPorPedido kCalbrioNarvic = CalbrioNarvic();

// ---- Calbrio Vellos: 18 item rows from 16, footer rows 35 to 50; on an
// edible continuation page the date line goes down to row 51

RodapePorPedido RodapeVellos(bool comestivel) {
    auto data = [comestivel](int coluna, Movimentos outros = {}) -> CampoDoRodape {
        if (comestivel) outros.lista.insert(outros.lista.begin(), {Ocasiao::Continuacao, coluna, 51});
        return {50, coluna, std::move(outros)};
    };
    return {.notas = {35, 30},
            .serie = {35, 60},
            .peso = {35, 80},
            .quantidade = {35, 103},
            .graus = {35, 122},
            .ponto_embarque = {37, 37},
            .remetente = {37, 106},
            .marca = {39, 37},
            .consignatario = {39, 106},
            .origem = {41, 49},
            .embarcador = {41, 106},
            .veiculo = {43, 36},
            .destino = {43, 106},
            .hora_lacre = {45, 49},
            .lacre = {45, 106},
            .vias = {47, 99},
            .cidade = data(64),
            .dia = data(101),
            .mes = data(115),
            .ano = data(150, comestivel ? AnoNoFinalComDados() : Movimentos{})};
}

const LayoutPorPedido kCalbrioVellos{
    .nome = "Calbrio Vellos",
    .comestivel = Geometria(16, 18, LinhaItem(80, 103, 122), RodapeVellos(true)),
    .outra = Geometria(16, 18, LinhaItem(80, 103, 122), RodapeVellos(false)),
    .regras = RegrasDaGuia("/*PRG# 8273*/"),
};

// ---- Estulla: its own page set before the edible test (8 lines per inch,
// 136 columns at 17 characters per inch), every column 7 to the left,
// slices of 131, 14 item rows from 17, footer rows 33 to 49, the first row's
// issue date when none is typed. The page gets 49 lines, not 48: its date
// line is on row 49, and a page of 48 would drop it.

RodapePorPedido RodapeEstulla() {
    return {.notas = {33, 25},
            .serie = {33, 48},
            .peso = {33, 75},
            .quantidade = {33, 93},
            .graus = {33, 122},
            .ponto_embarque = {36, 29},
            .remetente = {36, 90},
            .marca = {38, 29},
            .consignatario = {38, 90},
            .origem = {40, 39},
            .embarcador = {40, 90},
            .veiculo = {42, 32},
            .destino = {42, 90},
            .hora_lacre = {44, 49},
            .lacre = {44, 90},
            .vias = {46, 88},
            .cidade = {49, 40},
            .dia = {49, 80},
            .mes = {49, 90},
            .ano = {49, 130}};
}

LayoutPorPedido Estulla() {
    RegrasPorPedido regras = RegrasDaGuia();
    regras.data_padrao = DataEmissaoPadrao::PrimeiraLinha;
    regras.largura_fatia = 131;
    regras.coluna_base = -7;
    regras.pagina = ConfiguracaoDaPagina{.momento = ConfiguracaoDaPagina::Momento::AntesDoTesteComestivel,
                                         .linhas_por_polegada = charprint::TTamanhoQteLPP::Oito,
                                         .linhas = 49,
                                         .colunas = 136,
                                         .fonte = charprint::TFonteTamanhoPadrao::S17cpp};
    return {.nome = "Estulla",
            .comestivel = Geometria(17, 14, LinhaItem(75, 93, 115), RodapeEstulla()),
            .outra = Geometria(17, 14, LinhaItem(75, 93, 115), RodapeEstulla()),
            .regras = regras};
}
const LayoutPorPedido kEstulla = Estulla();

void imprimir(TF_CertificadoInspecao** form, const LayoutPorPedido& layout) {
    ImprimePorPedido(FormularioInformado(form, "Guia de Trânsito " + layout.nome), layout);
}

}  // namespace

void ImprimeGuiaTransitoCalbrio(TF_CertificadoInspecao** form) { imprimir(form, kCalbrio); }
void ImprimeGuiaTransitoCalbrioNarvic(TF_CertificadoInspecao** form) { imprimir(form, kCalbrioNarvic); }
void ImprimeGuiaTransitoCalbrioVellos(TF_CertificadoInspecao** form) { imprimir(form, kCalbrioVellos); }
void ImprimeGuiaTransitoEstulla(TF_CertificadoInspecao** form) { imprimir(form, kEstulla); }

}  // namespace guias_transito
