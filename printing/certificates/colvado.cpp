// Colvado's certificate as data on the per-order engine: its own page on
// RDprint1 (57 lines of 155 columns, 8 lines per inch, 20 characters per
// inch) set once the order has products to print, 16 item rows from 20 for
// edible products and 11 from 24 otherwise, the footer down to row 53, a
// block reserved from one character on whose continuation pages fill one
// row lower. The sender is the firm's name unless the transfer is split.
#include "printing/certificates/colvado.hpp"

#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_por_pedido.hpp"
#include "printing/certificates/regras_brontal_colvado.hpp"
#include "printing/certificates/regras_por_pedido.hpp"

namespace certificados {
namespace {

using namespace por_pedido;
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;
constexpr const char* kRemetente = "FRIGORIFICO COLVADO LTDA";

// The footers of a page break show the issue date only while the company's
// switch is on; the last one always does.
const GeometriaPorPedido kComestivel{
    .primeira_linha = 20,
    .linhas_por_pagina = 16,
    .linha_item = LinhaItem(80, 103, 122),
    .coluna_observacao = 8,
    .rodape =
        {
            {37, 30, Notas()},
            {37, 60, Serie()},
            {37, 80, PesoDaPagina(), 15, D},
            {37, 103, QuantidadeDaPagina(), 10, D},
            {37, 122, Graus()},
            {40, 37, PontoEmbarque()},
            {40, 106, RemetenteFixo(kRemetente)},
            {41, 37, Marca()},
            {41, 110, Consignatario()},
            {43, 49, Origem(OrigemSemEstabelecimento::SifDaLinha)},
            {43, 110, Parte(Posicao::H, OrdemDasPartes::RemetenteEmbarcador)},
            {44, 36, Placa("PLACA_VEICULO")},
            {44, 106, Destino()},
            {44, 49, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
            {45, 106, Campo("NUMERO_LACRE")},
            {47, 88, Vias()},
            {53, 64, Cidade(), 30, D},
            {53, 101, Dia(DataDoRodape::EmissaoNoFinal)},
            {53, 115, Mes(DataDoRodape::EmissaoNoFinal)},
            {53, 150, Ano(DataDoRodape::EmissaoNoFinal)},
        },
};

// Every footer shows the issue date. The degrees go on the totals row, right
// of the quantity, as on the other pages: on the sender's row the firm's
// name would cover them.
const GeometriaPorPedido kOutra{
    .primeira_linha = 24,
    .linhas_por_pagina = 11,
    .linha_item = LinhaItem(78, 100, 119),
    .coluna_observacao = 8,
    .rodape =
        {
            {36, 30, Notas()},
            {36, 60, Serie()},
            {36, 78, PesoDaPagina(), 15, D},
            {36, 100, QuantidadeDaPagina(), 10, D},
            {36, 120, Graus()},
            {39, 37, PontoEmbarque()},
            {39, 106, RemetenteFixo(kRemetente)},
            {41, 37, Marca()},
            {41, 106, Consignatario()},
            {43, 49, Origem(OrigemSemEstabelecimento::SifDaLinha)},
            {43, 106, Parte(Posicao::H, OrdemDasPartes::RemetenteEmbarcador)},
            {45, 36, Placa("PLACA_VEICULO")},
            {45, 106, Destino()},
            {45, 49, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
            {47, 110, Campo("NUMERO_LACRE")},
            {50, 88, Vias()},
            {53, 52, Cidade(), 30, D},
            {53, 86, Dia()},
            {53, 105, Mes()},
            {53, 140, Ano(FormatoAno::QuatroDigitos)},
        },
};

const LayoutPorPedido kColvado{
    .nome = "Colvado",
    .comestivel = kComestivel,
    .outra = kOutra,
    .regras = {.etiquetas = {.lotes = "/*PRG# 8165*/"},
               .data_padrao = DataEmissaoPadrao::PrimeiraLinha,
               .largura_fatia = 120,
               .coluna_base = 0,
               .reserva = impressao::Dimensionamento::BlocoDesdeUmCaractere,
               .lotes = MarcacaoDeLotes::PorLinha,
               .continuacao = EnchimentoDaContinuacao::UmaLinhaAbaixo,
               .pagina = ConfiguracaoDaPagina{.momento = ConfiguracaoDaPagina::Momento::DepoisDoTesteComestivel,
                                              .linhas_por_polegada = charprint::TTamanhoQteLPP::Oito,
                                              .linhas = 57,
                                              .colunas = 155,
                                              .fonte = charprint::TFonteTamanhoPadrao::S20cpp}},
};

}  // namespace

void ImprimeCertificadoSanitarioColvado(TF_CertificadoInspecao** form) {
    ImprimePorPedido(FormularioInformado(form, "Certificado Colvado"), kColvado);
}

}  // namespace certificados
