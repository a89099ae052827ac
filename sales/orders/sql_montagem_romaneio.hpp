#pragma once
// Statements of the load list builder: the four candidate templates (by
// sales team or region, plain or with a delivery-date window), the load
// list, and the small reads and writes of its moves. Every value is a bound
// parameter; the candidate templates close their inner conditions with
// "/*FILTRO_PEDIDOS*/" (plain ones only), which the order list replaces when
// it hands ticked orders over, and end with a "/* Clausula ORDER BY */"
// section that the title sort replaces.
#include <string>
#include <string_view>

namespace pedidos::sql_montagem_romaneio {

inline constexpr std::string_view kFiltroPedidos = "/*FILTRO_PEDIDOS*/";

enum class Grupo { Equipe, Regiao };

// Parameters: CODIGO_EMPRESA, DATA, DATA_FINAL, the group's
// (CODIGO_EQUIPE_VENDA text, "0" every team; SEQUENCIAL_REGIAO_VENDA number,
// 0 every region), VISUALIZA_PEDIDOS_USUARIO, and FILTRAR_DATA (plain) or
// DATA_INICIAL_FILTRO and DATA_FINAL_FILTRO (delivery-date window). Only a
// plain template asked for it closes its conditions with the marker.
std::string Candidatos(Grupo grupo, bool filtroDataEntrega, bool comMarcador = true);

// The templates of the builder with loading order: every order not
// cancelled (open ones too), always the issue window, no own-orders
// condition, no marker, Marchant orders of any delivery day, the 'KG' test on
// the product's unit of measure only and the shipped quantity of a unit item
// unless it is 0, the customer situation always joined.
std::string CandidatosCarregamento(Grupo grupo, bool filtroDataEntrega);

// Its load list: positions as stored (0 first, none last), the lots counted
// per order (QDTE_EXPEDIDO), sortable by title.
std::string PedidosRomaneioCarregamento();

// Gross weight (PESO_BRUTO) of the orders of :chaves: the quantity of items
// sold by weight, the product's gross weight times the quantity of others.
extern const char* const kPesoBruto;
// The first of :chaves (in their order) whose category's cost object
// differs from that of load list :sequencial_romaneio (null counting 0).
extern const char* const kObjetoCustoDivergente;
// Orders :chaves taken off their list / given position :ordem (only those on
// list :sequencial_romaneio).
extern const char* const kRemovePedidosChaves;
extern const char* const kPosicaoPedidos;
// Inclusion at a given position.
extern const char* const kIncluiPedidoNaPosicao;
// The emptied list's row, when no order and no load-list item refer to it
// and the session user made it.
extern const char* const kExcluiRomaneioVazioCarregamento;

// The orders of load list :ROMANEIO of :CODIGO_EMPRESA in loading order
// (position 0 after every positioned order, no position last), with POSICAO
// (row number), QUANTIDADE_REGISTROS, MARCHANT, ITEM_EXPEDIDO and
// QDTE_EXPEDIDO (lots of the whole list).
std::string PedidosRomaneio();

// Highest loading position of :sequencial_romaneio (ORDEM, 0 when none).
inline constexpr const char* kOrdemCarregamento =
    "SELECT /*PRG# 0231*/ COALESCE(max(ordem_carregamento), 0) AS ORDEM\n"
    "  FROM zavro_ven.pedido\n"
    " WHERE sequencial_romaneio = CAST(:sequencial_romaneio AS numeric)";

// Marchant orders of :SEQUENCIAL_ROMANEIO (QTDE).
extern const char* const kMarchant;

// Reverses the loading positions of :p_sequencial_romaneio: the last becomes 1.
extern const char* const kInverteOrdem;

// POSSUI_ROTEIRIZACAO and ROTEIRIZADOR of :SEQUENCIAL_ROMANEIO.
extern const char* const kVerificaRoteirizacao;

// The session user's PERMITE_ALTERAR_ROM_INTEGRADO.
extern const char* const kPermiteAlterarIntegrado;

// Whether the session user has an unsent load list.
extern const char* const kRomaneioNaoEnviado;
// The session user's unsent load lists, for the lookup dialog.
extern const char* const kRomaneiosNaoEnviados;

// Cost object of the category of :SEQUENCIAL_PEDIDO.
extern const char* const kObjetoCustoPedido;
// FRETE_PADRAO of :CODIGO_EMPRESA.
extern const char* const kFretePadrao;
// The new load list row.
extern const char* const kInsereRomaneio;
// Weight of the orders of key list :chaves (text, comma-separated keys).
extern const char* const kPesoPedidos;

// Order moves: position of one order of list :sequencial_romaneio; inclusion
// (guarded: only an order on no list, its position written in the same
// statement); removal through key 0; the emptied list's row deleted when its
// creator empties it.
extern const char* const kAtualizaOrdem;
extern const char* const kAtualizaOrdemERomaneio;
extern const char* const kIncluiPedido;
extern const char* const kRemovePedidos;
extern const char* const kExcluiRomaneioVazio;

// Moves of one order along the loading sequence.
extern const char* const kAdiantaOrdem;
extern const char* const kRetardaOrdem;
// Highest position of :romaneio (ORDEM).
extern const char* const kMaiorOrdem;

// Release: the company's UTILIZA_ORDEM_ENTREGA; the list marked sent.
extern const char* const kUtilizaOrdemEntrega;
extern const char* const kEnviaRomaneio;

// Whether key 2 holds orders handed over by the order list.
extern const char* const kFiltrarPorPedido;

}  // namespace pedidos::sql_montagem_romaneio
