// The compact certificates of Halvern, Korrim Alimentos and Vesmira as data
// on the compact engine. All three take the consignee, sender and shipper
// typed on the form (else the first row's) and date their footers with the
// typed issue date (else today). Halvern and Korrim Alimentos check the
// products and join the observation's parts with a blank; their footers
// leave the row at 25, where "CONTINUA..." goes. Vesmira prints the footer
// of its transit guide on the page's own rows.
#include "printing/certificates/certificados_compactos.hpp"

#include <string>
#include <utility>

#include "printing/certificates/motor_compacto.hpp"
#include "printing/certificates/regras_compacto.hpp"
#include "printing/certificates/regras_compacto_documento.hpp"
#include "printing/certificates/rodape_vesmira.hpp"

namespace certificados {
namespace {

using namespace compacto;
using impressao::LinhaDaMarca;
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;

// The products check tagged `etiqueta`, the observation's parts joined with
// a blank, the typed start values.
RegrasCompactas ComVerificacao(std::string etiqueta, int largura_consignatario = 0) {
    return {.verificacao_produtos = std::move(etiqueta),
            .etiqueta_lotes = {},
            .observacao = ObservacaoCompacta::SeparadaPorBranco,
            .inicio = ValoresDoInicio::DigitadosOuPrimeiraLinha,
            .largura_consignatario = largura_consignatario,
            .maximo_fatias = 0};
}

// ---- Halvern: items on rows 14 to 23; the footer prints its first row on
// 24, where the items stopped, and leaves the row at 25.

TabelaCompacta RodapeHalvern() {
    return {
        {0, 20, Notas()},
        {0, 54, Serie()},
        {0, 78, PesoDaPagina(), 15, D},
        {0, 95, QuantidadeDaPagina(FormatoNumero::QuantidadeTresCasas), 9, D},
        {0, 111, Graus()},
        {2, 25, PontoEmbarque()},
        {2, 93, RemetenteDesdobradoOuDoDocumento()},
        {3, 24, Marca()},
        {3, 94, Consignatario()},
        {4, 28, Origem()},
        {4, 93, EmbarcadorDesdobradoOuDoDocumento()},
        {5, 25, compacto::Placa("placa_veiculo", FormatoPlaca::Rodoviario)},
        {5, 92, Destino()},
        {6, 29, HoraLacre()},
        {6, 93, Campo("NUMERO_LACRE")},
        {7, 61, Vias(Copias::SoAcimaDeZero)},
        NaLinhaDaData(9, 95, Dia()),
        NaLinhaDaData(9, 105, Mes()),
        NaLinhaDaData(9, 134, Ano(FormatoAno::DoisDigitos)),
    };
}

GeometriaCompacta Halvern() {
    return {.primeira_linha = 14,
            .linhas_por_pagina = 10,
            .linha_item = LinhaItem(5, 78, 95, 111),
            .coluna_observacao = 5,
            .largura_observacao = 132,
            .rodape = {.celulas = RodapeHalvern(), .linha = {.antes = 0, .depois = 1}},
            .continua = {LinhaDaMarca::Atual, 125}};
}

const LayoutCompacto kHalvern{
    .nome = "Certificado Halvern",
    .comestivel = Halvern(),
    .outra = Halvern(),
    .regras = ComVerificacao("/*PRG#8936*/"),
};

// ---- Korrim Alimentos: items on rows 12 to 22; the footer moves the row to
// 24, prints its first row there and leaves the row at 25. The consignee is
// cut to 34 characters, typed or the first row's.

TabelaCompacta RodapeKorrim() {
    return {
        {0, 25, Notas()},
        {0, 55, Serie()},
        {0, 75, PesoDaPagina(), 15, D},
        {0, 95, QuantidadeDaPagina(FormatoNumero::QuantidadeTresCasas), 9, D},
        {0, 120, Graus()},
        {2, 25, PontoEmbarque()},
        {2, 87, RemetenteDesdobradoOuDoDocumento()},
        {3, 23, Marca()},
        {3, 89, ConsignatarioCortado(34)},
        {4, 32, Origem()},
        {4, 88, EmbarcadorDesdobradoOuDoDocumento()},
        {5, 25, compacto::Placa("placa_veiculo", FormatoPlaca::Rodoviario)},
        {5, 84, Destino()},
        {6, 32, HoraLacre()},
        {6, 87, Campo("NUMERO_LACRE")},
        {7, 64, Vias(Copias::SoAcimaDeZero)},
        NaLinhaDaData(10, 87, Dia()),
        NaLinhaDaData(10, 95, Mes()),
        NaLinhaDaData(10, 132, Ano(FormatoAno::DoisDigitos)),
    };
}

GeometriaCompacta Korrim() {
    return {.primeira_linha = 12,
            .linhas_por_pagina = 11,
            .linha_item = LinhaItem(7, 75, 95, 120),
            .coluna_observacao = 7,
            .largura_observacao = 130,
            .rodape = {.celulas = RodapeKorrim(), .linha = {.antes = 1, .depois = 1}},
            .continua = {LinhaDaMarca::Atual, 125}};
}

const LayoutCompacto kKorrim{
    .nome = "Certificado Korrim Alimentos",
    .comestivel = Korrim(),
    .outra = Korrim(),
    .regras = ComVerificacao("/*PRG#8992*/", 34),
};

// ---- Vesmira: rows 15 to 36 at column base -5, an item's validity line
// may take row 37; the guide's footer on rows 38 to 51 without reopening
// Q_SIF. A break among the items puts "CONTINUA..." on the last row used,
// one among the observation lines on the current row.

GeometriaCompacta Vesmira() {
    return {.primeira_linha = 15,
            .linhas_por_pagina = 22,
            .linha_item = LinhaItem(ColunaVesmira(7), ColunaVesmira(93), ColunaVesmira(113), ColunaVesmira(130), 12),
            .coluna_observacao = ColunaVesmira(7),
            .largura_observacao = 150,
            .rodape = {.celulas = RodapeVesmira(SifNoRodapeVesmira::NaoReabre), .linha = {}, .linhas_fixas = true},
            .continua = {.linha = LinhaDaMarca::UltimaUsada,
                         .coluna = 135,
                         .linha_na_continuacao = LinhaDaMarca::Atual},
            .coluna_base = kColunaBaseVesmira,
            .linhas_reservadas_ao_item = 0,
            .linha_de_validade = true};
}

const LayoutCompacto kVesmira{
    .nome = "Certificado Vesmira",
    .comestivel = Vesmira(),
    .outra = Vesmira(),
    .regras = {.verificacao_produtos = std::nullopt,
               .etiqueta_lotes = "/*PRG# 6111*/",
               .observacao = ObservacaoCompacta::SoMemo,
               .inicio = ValoresDoInicio::DigitadosOuPrimeiraLinha},
};

}  // namespace

void ImprimeCertificadoSanitarioHalvern(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kHalvern); }
void ImprimeCertificadoSanitarioKorrimAlimentos(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kKorrim); }
void ImprimeCertificadoSanitarioVesmira(TF_CertificadoInspecao** form) { ImprimeCompacto(form, kVesmira); }

}  // namespace certificados
