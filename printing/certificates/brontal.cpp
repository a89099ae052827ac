// Brontal's certificate as data on the per-order engine: every column 4 to
// the right of its tables, 16 item rows from 18 for edible products and 14
// otherwise, the footer down to row 49 (the inedible year ends at column
// 157), a block reserved from one character on, the date line following the
// company's switch.
#include "printing/certificates/brontal.hpp"

#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_por_pedido.hpp"
#include "printing/certificates/regras_brontal_colvado.hpp"
#include "printing/certificates/regras_por_pedido.hpp"

namespace certificados {
namespace {

using namespace por_pedido;
// Ends the page's weight and quantity at a fixed column, and the city's name at the end of its 30
// characters, just before the date.
constexpr impressao::Alinhamento D = impressao::Alinhamento::Direita;
// Shared by both Parte cells of both geometries, so the edible and the other page cannot disagree
// on the order of the two parties.
constexpr OrdemDasPartes kPartes = OrdemDasPartes::RemetenteEmbarcador;
// Day, month and year must be given the same source, or the three cells could print parts of
// different dates. Both pages take it from here.
constexpr DataDoRodape kData = DataDoRodape::EmissaoComDados;

// The items fill rows 18 to 33 (18 + 16 - 1), which leaves row 34 free above the footer at 35.
// Weight, quantity and degrees stand at 80, 103 and 122 both in the item line and in the first
// footer row; move them together to keep the totals under their columns. These are table columns,
// before the layout's base of 4 is added: the weight set at 80 starts at 84 on paper.
const GeometriaPorPedido kComestivel{
    .primeira_linha = 18,
    .linhas_por_pagina = 16,
    .linha_item = LinhaItem(80, 103, 122),
    .coluna_observacao = 8,
    .rodape =
        {
            {35, 30, Notas()},
            {35, 60, Serie()},
            {35, 80, PesoDaPagina(), 15, D},
            {35, 103, QuantidadeDaPagina(), 10, D},
            {35, 122, Graus()},
            {37, 37, PontoEmbarque()},
            {37, 106, Parte(Posicao::S, kPartes)},
            {39, 37, Marca()},
            {39, 106, Consignatario()},
            {41, 49, Origem()},
            {41, 106, Parte(Posicao::H, kPartes)},
            {43, 36, Placa("PLACAS")},
            {43, 106, Destino()},
            {45, 49, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
            {45, 106, Campo("NUMERO_LACRE")},
            {47, 99, Vias()},
            {49, 53, Cidade(), 30, D},
            {49, 92, Dia(kData)},
            {49, 108, Mes(kData)},
            {49, 142, Ano(kData)},
        },
};

// The shipper of companies 2 and 6 is their firm's name on this page.
const GeometriaPorPedido kOutra{
    .primeira_linha = 18,
    .linhas_por_pagina = 14,
    .linha_item = LinhaItem(78, 100, 119),
    .coluna_observacao = 8,
    .rodape =
        {
            {34, 30, Notas()},
            {34, 60, Serie()},
            {34, 78, PesoDaPagina(), 15, D},
            {34, 100, QuantidadeDaPagina(), 10, D},
            {34, 120, Graus()},
            {36, 37, PontoEmbarque()},
            {36, 106, Parte(Posicao::S, kPartes)},
            {38, 37, Marca()},
            {38, 106, Consignatario()},
            {40, 49, Origem()},
            {40, 106, Parte(Posicao::H, kPartes)},
            {42, 36, Placa("PLACAS")},
            {42, 106, Destino()},
            {45, 49, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
            {45, 106, Campo("NUMERO_LACRE")},
            {47, 95, Vias()},
            {49, 62, Cidade(), 30, D},
            {49, 101, Dia(kData)},
            {49, 115, Mes(kData)},
            {49, 150, Ano(kData)},
        },
    .embarcadores_das_empresas = {{2, "FRIGORIFICO DURVESSA NORTE S/A"},
                                  {6, "IND. COM. ALIM. NOVA QUIRRENTO LTDA"}},
};

// Joins the two page geometries with the rules that hold for both. The geometries must stay
// defined above it, because objects of one source file are initialised in the order of their
// definition. The base column shifts both pages at once: the inedible page's year, set at 150,
// starts at 154 and its four digits end at 157. To move a single page, change that page's table
// instead.
const LayoutPorPedido kBrontal{
    .nome = "Brontal",
    .comestivel = kComestivel,
    .outra = kOutra,
    .regras = {.etiquetas = {.lotes = "/*PRG# 8159*/"},
               .data_padrao = DataEmissaoPadrao::PrimeiraLinha,
               .largura_fatia = 120,
               .coluna_base = 4,
               .reserva = impressao::Dimensionamento::BlocoDesdeUmCaractere,
               .lotes = MarcacaoDeLotes::PorLinha,
               .continuacao = EnchimentoDaContinuacao::AcimaDoBloco},
};

}  // namespace

// Takes the address of the host's form variable, not the form itself. The form is obtained first,
// under the name given here, and the engine then works on that result with the constant layout.
void ImprimeCertificadoSanitarioBrontal(TF_CertificadoInspecao** form) {
    ImprimePorPedido(FormularioInformado(form, "Certificado Brontal"), kBrontal);
}

}  // namespace certificados
