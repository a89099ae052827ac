/*
 * Describes four per-order certificates, Calbrio's own and its Narvic, Oltruva and Vellos
 * variants, as data for a shared engine. Small functions build the page geometries that recur with
 * a few differences, and each constant layout pairs one geometry for edible products with one for
 * the others and adds its rules. The entry points only choose a layout; one helper obtains the
 * form and starts the engine. Since geometries are shared between layouts, an edit to one can move
 * cells on several certificates.
 */
#include "printing/certificates/calbrio.hpp"

#include <utility>
#include <vector>

#include "printing/certificates/formulario_informado.hpp"
#include "printing/certificates/motor_por_pedido.hpp"
#include "printing/certificates/regras_por_pedido.hpp"

namespace certificados {
namespace {

using namespace por_pedido;
using impressao::Alinhamento;
using impressao::Ocasiao;
// Used with a width: a city of 30 characters set at column 64 ends at column 93 however short its
// name is.
constexpr Alinhamento D = Alinhamento::Direita;
// Spelled out only for Oltruva's consignee, whose cell sets one more value after the alignment and
// so cannot leave it at its default.
constexpr Alinhamento E = Alinhamento::Esquerda;

// Calbrio's edible page; Vellos prints every order on it, the shipper at S
// and the sender at H.
TabelaPorPedido RodapeCalbrioComestivel(OrdemDasPartes partes) {
    return {
        {35, 30, Notas()},
        {35, 60, Serie()},
        {35, 80, PesoDaPagina(), 15, D},
        {35, 103, QuantidadeDaPagina(), 10, D},
        {35, 122, Graus()},
        {37, 37, PontoEmbarque()},
        {37, 106, Parte(Posicao::S, partes)},
        {39, 37, Marca()},
        {39, 106, Consignatario()},
        {41, 49, Origem()},
        {41, 106, Parte(Posicao::H, partes)},
        {43, 36, Placa("PLACAS")},
        {43, 106, Destino()},
        {45, 49, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
        {45, 106, Campo("NUMERO_LACRE")},
        {47, 99, Vias()},
        {50, 64, Cidade(), 30, D},
        {50, 101, Dia()},
        {50, 115, Mes()},
        {50, 150, Ano(FormatoAno::QuatroDigitos)},
    };
}

// A function and not a constant because Calbrio and Vellos need the same page with the two parties
// in different order. Items fill rows 16 to 33 (16 + 18 - 1), which leaves row 34 free above the
// footer at 35.
GeometriaPorPedido CalbrioComestivel(OrdemDasPartes partes) {
    return {.primeira_linha = 16,
            .linhas_por_pagina = 18,
            .linha_item = LinhaItem(80, 103, 122),
            .coluna_observacao = 8,
            .rodape = RodapeCalbrioComestivel(partes)};
}

// Only Calbrio's own layout uses this page, so the order of the parties is fixed in the table.
// Items fill rows 19 to 32 (19 + 14 - 1) and the footer starts at 34.
const GeometriaPorPedido kCalbrioOutra{
    .primeira_linha = 19,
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
            {36, 106, Parte(Posicao::S, OrdemDasPartes::RemetenteEmbarcador)},
            {38, 37, Marca()},
            {38, 106, Consignatario()},
            {40, 49, Origem()},
            {40, 106, Parte(Posicao::H, OrdemDasPartes::RemetenteEmbarcador)},
            {42, 36, Placa("PLACAS")},
            {42, 106, Destino()},
            {45, 49, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
            {45, 106, Campo("NUMERO_LACRE")},
            {47, 95, Vias()},
            {49, 62, Cidade(), 30, D},
            {49, 101, Dia()},
            {49, 115, Mes()},
            {49, 150, Ano(FormatoAno::QuatroDigitos)},
        },
};

// Narvic's two geometries differ only in the city column.
GeometriaPorPedido Narvic(int coluna_cidade) {
    const OrdemDasPartes partes = OrdemDasPartes::EmbarcadorRemetente;
    // Items fill rows 17 to 28 (17 + 12 - 1) and the footer follows at 29 with no free row, so
    // neither the first row nor the line count can grow without moving the footer.
    return {.primeira_linha = 17,
            .linhas_por_pagina = 12,
            .linha_item = LinhaItem(85, 106, 130),
            .coluna_observacao = 8,
            .rodape = {
                {29, 30, Notas()},
                {29, 60, Serie()},
                {29, 85, PesoDaPagina(), 15, D},
                {29, 106, QuantidadeDaPagina(), 10, D},
                {29, 132, Graus()},
                {33, 37, PontoEmbarque()},
                {33, 106, Parte(Posicao::S, partes)},
                {35, 37, Marca()},
                {35, 106, Consignatario()},
                {37, 40, Origem()},
                {37, 106, Parte(Posicao::H, partes)},
                {39, 34, Placa("PLACA_VEICULO")},
                {39, 106, Destino()},
                {41, 49, HoraLacre(HoraDoLacre::SoQuandoDefinida)},
                {41, 106, Campo("NUMERO_LACRE")},
                {43, 85, Vias()},
                {47, coluna_cidade, Cidade(), 30, D},
                {47, 101, Dia()},
                {47, 117, Mes()},
                {47, 150, Ano(FormatoAno::QuatroDigitos)},
            }};
}

// Oltruva's geometries differ in the degrees and city columns and in the
// values a footer moves to column 115 on one occasion. The consignee keeps
// its first 36 characters.
using Movimentos = impressao::Excecoes<ContextoPorPedido>;
// Each member starts empty, so a layout names just the cells it moves and the others stay at their
// normal column. Designated initialisers must follow this order of declaration.
struct MovimentosOltruva {
    Movimentos consignatario{}, destino{}, lacre{};
};

// Lets a cell be written in the short positional form inside the table and receive its exceptions
// afterwards. It works on its own copy and replaces the cell's whole list of exceptions instead of
// adding to it.
impressao::Celula<ContextoPorPedido> Movida(impressao::Celula<ContextoPorPedido> celula, Movimentos movimentos) {
    celula.excecoes = std::move(movimentos);
    return celula;
}

GeometriaPorPedido Oltruva(int coluna_graus, int coluna_cidade, MovimentosOltruva movimentos) {
    const OrdemDasPartes partes = OrdemDasPartes::EmbarcadorRemetente;
    // Items fill rows 20 to 35 (20 + 16 - 1), with rows 36 and 37 free above the footer at 38. The
    // consignee, cut to 36 characters, ends at column 147 from its normal column 112, and at 150
    // when moved to 115.
    return {.primeira_linha = 20,
            .linhas_por_pagina = 16,
            .linha_item = LinhaItem(77, 100, 130),
            .coluna_observacao = 8,
            .rodape = {
                {38, 30, Notas()},
                {38, 60, Serie()},
                {38, 77, PesoDaPagina(), 15, D},
                {38, 100, QuantidadeDaPagina(), 10, D},
                {38, coluna_graus, Graus()},
                {40, 37, PontoEmbarque()},
                {40, 110, Parte(Posicao::S, partes)},
                {42, 37, Marca()},
                Movida({42, 112, Consignatario(), 36, E, true}, movimentos.consignatario),
                {44, 40, Origem()},
                {44, 112, Parte(Posicao::H, partes)},
                {46, 34, Placa("PLACAS")},
                Movida({46, 112, Destino()}, movimentos.destino),
                {48, 49, HoraLacre(HoraDoLacre::XQuandoZero)},
                Movida({48, 112, Campo("NUMERO_LACRE")}, movimentos.lacre),
                {50, 90, Vias()},
                {53, coluna_cidade, Cidade(), 30, D},
                {53, 101, Dia()},
                {53, 117, Mes()},
                {53, 150, Ano(FormatoAno::DoisDigitos)},
            }};
}

// The only layout here that sets data_padrao; the other three keep the rule's default.
// kCalbrioOutra must stay defined above, as objects of one file are initialised in order of
// definition.
const LayoutPorPedido kCalbrio{
    .nome = "Calbrio",
    .comestivel = CalbrioComestivel(OrdemDasPartes::RemetenteEmbarcador),
    .outra = kCalbrioOutra,
    .regras = {.etiquetas = {.lotes = "/*PRG# 6111*/"}, .data_padrao = DataEmissaoPadrao::PrimeiraLinha},
};

// The city's 30 characters start at 64 on the edible page and at 62 on the other, so they end at
// 93 and 91, both clear of the day at 101.
const LayoutPorPedido kCalbrioNarvic{
    .nome = "Calbrio Narvic",
    .comestivel = Narvic(64),
    .outra = Narvic(62),
    .regras = {.etiquetas = {.lotes = "/*PRG# 6111*/"}},
};

// The two pages move different cells from column 112 to 115. On the edible page these are the
// destination and the seal number, both on the Final occasion, the destination only under its
// extra condition. On the other page the consignee moves on Final, also under a condition, and the
// seal number on QuebraItens instead.
const LayoutPorPedido kCalbrioOltruva{
    .nome = "Calbrio Oltruva",
    .comestivel = Oltruva(132, 64,
                          {.destino = {{Ocasiao::Final, 115, 0, SemDestinoDigitado}},
                           .lacre = {{Ocasiao::Final, 115}}}),
    .outra = Oltruva(130, 62,
                     {.consignatario = {{Ocasiao::Final, 115, 0, SemConsignatarioDigitado}},
                      .lacre = {{Ocasiao::QuebraItens, 115}}}),
    .regras = {.etiquetas = {.lotes = "/*PRG# 6111*/"}},
};

// Both entries hold the same geometry, so an order prints on the same page whether its products
// are edible or not. A change made to one entry alone would end that.
const LayoutPorPedido kCalbrioVellos{
    .nome = "Calbrio Vellos",
    .comestivel = CalbrioComestivel(OrdemDasPartes::EmbarcadorRemetente),
    .outra = CalbrioComestivel(OrdemDasPartes::EmbarcadorRemetente),
    .regras = {.etiquetas = {.lotes = "/*PRG# 8274*/"}},
};

// The title is built from the layout's name, for example "Certificado Calbrio Narvic", so a new
// variant needs only its layout and an entry point.
void imprimir(TF_CertificadoInspecao** form, const LayoutPorPedido& layout) {
    ImprimePorPedido(FormularioInformado(form, "Certificado " + layout.nome), layout);
}

}  // namespace

void ImprimeCertificadoSanitarioCalbrio(TF_CertificadoInspecao** form) { imprimir(form, kCalbrio); }
void ImprimeCertificadoSanitarioCalbrioNarvic(TF_CertificadoInspecao** form) { imprimir(form, kCalbrioNarvic); }
void ImprimeCertificadoSanitarioCalbrioOltruva(TF_CertificadoInspecao** form) { imprimir(form, kCalbrioOltruva); }
void ImprimeCertificadoSanitarioCalbrioVellos(TF_CertificadoInspecao** form) { imprimir(form, kCalbrioVellos); }

}  // namespace certificados
