// The counter-style guides as data on the counter-style engine. Penvard and
// Mirandel print the footer of their own on the host's form unless the
// company's parameters choose the plant's; Penvard Ferrolta prints its own
// footer at its column base; Vellos prints the host form's Vellos footer.
//
// Vellos: its pages hold 12 lines (rows 15 to 26). The footer starts on row
// 27, so a longer guide closes the page there with the footer and goes on
// from row 15 of the next one, its memo under the label again; a guide of
// 12 lines or fewer prints on one page. Its closing line still follows only
// fewer than 9 item rows when the memo is empty.
#include "printing/transit_guides/guias_contador.hpp"

#include "printing/toolkit/regras_comuns.hpp"
#include "printing/transit_guides/motor_contador.hpp"
#include "printing/transit_guides/rodapes_contador.hpp"

namespace guias_transito {
namespace {

using namespace contador;
namespace r = impressao::regras;

// Description, weight ",0.000" in 15, quantity ",0.00" in 9 and package
// kind, in [comp17].
Tabela LinhaItem(int descricao, int peso, int quantidade, int natureza) {
    return impressao::comuns::LinhaDeItem<Contexto>(
        {.descricao = descricao, .peso = peso, .quantidade = quantidade, .natureza = natureza});
}

// A column of Penvard Ferrolta as printed, at its base.
constexpr int Ferrolta(int impressa) { return impressa - kColunaBasePenvardFerrolta; }

const LayoutContador kPenvard{
    .nome = "Guia Penvard",
    .area = {.primeira_linha = 11, .linhas = 12},
    .coluna_base = 0,
    .linha_item = LinhaItem(10, 68, 92, 108),
    .consignatario_digitado = std::nullopt,
    .fechamento = {.coluna = 8, .asteriscos = 73, .limite = 12},
    .coluna_observacao = 6,
    .rodape = EscolhidoPelosParametros(&TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard),
};

const LayoutContador kMirandel{
    .nome = "Guia Mirandel",
    .area = {.primeira_linha = 13, .linhas = 9},
    .coluna_base = 0,
    .linha_item = LinhaItem(10, 71, 92, 108),
    .consignatario_digitado = r::TesteDigitado::Aparado,
    .fechamento = {.coluna = 8, .asteriscos = 73, .limite = 9},
    .coluna_observacao = 6,
    .rodape = EscolhidoPelosParametros(&TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel),
};

const LayoutContador kPenvardFerrolta{
    .nome = "Guia Penvard Ferrolta",
    .area = {.primeira_linha = 11, .linhas = 12},
    .coluna_base = kColunaBasePenvardFerrolta,
    .linha_item = LinhaItem(Ferrolta(2), Ferrolta(68), Ferrolta(92), Ferrolta(108)),
    .consignatario_digitado = r::TesteDigitado::Aparado,
    .remetente_embarcador_e_data = true,
    .fechamento = {.coluna = Ferrolta(2), .asteriscos = 76, .limite = 12},
    .coluna_observacao = Ferrolta(6),
    .rodape = RodapePenvardFerrolta,
};

const LayoutContador kVellos{
    .nome = "Guia Vellos",
    .area = {.primeira_linha = 15, .linhas = 12},
    .coluna_base = 0,
    .linha_item = LinhaItem(7, 80, 101, 117),
    .consignatario_digitado = r::TesteDigitado::AparadoLimpo,
    .fechamento = {.coluna = 6, .asteriscos = 73, .limite = 9},
    .coluna_observacao = 6,
    .rodape = RodapeDoFormulario(&TF_CertificadoInspecao::ImprimeRodapeGuiaVellos),
    .observacao_do_pedido_no_memo = true,
};

}  // namespace

void ImprimeGuiaTransitoPenvard(TF_CertificadoInspecao** form) { ImprimeContador(form, kPenvard); }
void ImprimeGuiaTransitoMirandel(TF_CertificadoInspecao** form) { ImprimeContador(form, kMirandel); }
void ImprimeGuiaTransitoPenvardFerrolta(TF_CertificadoInspecao** form) { ImprimeContador(form, kPenvardFerrolta); }
void ImprimeGuiaTransitoVellos(TF_CertificadoInspecao** form) { ImprimeContador(form, kVellos); }

}  // namespace guias_transito
