#pragma once
// The statements of the stock and sales query and of its actions, with their
// parameters: the screen and the benchmark run exactly these. Every value is
// bound; a name used several times in a text is one parameter.
//
// The product query calls the stock function once per material listed and
// never runs the part of the mode not chosen (its condition on the mode is
// checked once, before any row is read, whatever plan the server keeps).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"

namespace consulta_estoque {

// ---- product query (Q_Consulta) ---------------------------------------------
// One row per product and company: the twelve physical figures in physical
// mode ("F"), the eight quota figures and the average price in quota mode
// ("C"); any other mode gives no row. Reads the warehouses under key 1 of
// ZAVRO.CLAUSULA_IN.
struct ParametrosConsulta {
    std::optional<rtl::TDateTime> data_entrega;  // empty: today
    std::string base_estoque_comercial = "F";
    std::int64_t id_campanha_fifo = 0;           // 0: general quota
    std::int64_t sequencial_regiao_venda = 0;    // 0: every region
    std::int64_t sequencial_setor_venda = 0;     // 0: every sector
};
extern const std::string_view kSqlConsulta;
void VinculaConsulta(data::TQuery& q, const ParametrosConsulta& p);

// ---- open orders of a product (Q_ConsultaDetalhe) ---------------------------
// codigo_produto and id_disponibilidade_produto come from the focused product
// row through the master link; bind them here only without one.
struct ParametrosPedidos {
    std::optional<rtl::TDateTime> data_entrega;  // empty: today
    std::string base_estoque_comercial = "F";
    std::int64_t sequencial_pedido = 0;          // 0: every order
    std::int64_t id_campanha_fifo = 0;           // 0: every item
};
struct ProdutoFocado {
    std::string codigo_produto;
    double id_disponibilidade_produto = 0;
};
extern const std::string_view kSqlConsultaDetalhe;
void VinculaConsultaDetalhe(data::TQuery& q, const ParametrosPedidos& p);
void VinculaProdutoFocado(data::TQuery& q, const ProdutoFocado& p);

// ---- physical figures of one material (Q_AtualizaGrid) ----------------------
extern const std::string_view kSqlAtualizaGrid;
void VinculaAtualizaGrid(data::TQuery& q, double codigo_material, std::optional<rtl::TDateTime> data_entrega);

// ---- campaign list (QR_CampanhaFIFO) -----------------------------------------
extern const std::string_view kSqlCampanhaFifo;
void VinculaCampanhaFifo(data::TQuery& q, std::int64_t codigo_empresa, std::optional<rtl::TDateTime> data_entrega);

// ---- print query (Q_ConsultaRel) ---------------------------------------------
// Products under key 99 of ZAVRO.CLAUSULA_IN.
extern const std::string_view kSqlConsultaRel;
void VinculaConsultaRel(data::TQuery& q, bool desconsidera_producao_dia, std::optional<rtl::TDateTime> data_entrega);

// ---- stock job (Q_AtualizaEstoque, DataUltimaAtualizacaoEstoque) ------------
// Runs the stock-update job now; a missing job or a failing run raises.
extern const std::string_view kSqlAtualizaEstoque;
// last_date of that job; no row when there is no job.
extern const std::string_view kSqlUltimaAtualizacaoEstoque;

// ---- user and company settings ------------------------------------------------
extern const std::string_view kSqlFuncionario;           // base_estoque_comercial of the user
extern const std::string_view kSqlParametroVenda;        // :CODIGO_EMPRESA
extern const std::string_view kSqlConfiguracao;          // estoque_automatico, estoque_on_line
extern const std::string_view kSqlAlmoxarifadoPadrao;    // :codigo_empresa
extern const std::string_view kSqlAlmoxarifadosEmpresa;  // :codigo_empresa, when there is no default
extern const std::string_view kSqlRamoAtividadeEmpresa;  // :CODIGO_EMPRESA
void VinculaEmpresa(data::TQuery& q, std::int64_t codigo_empresa);  // either spelling of the name

// ---- lookups of the region or sector filter -----------------------------------
extern const std::string_view kSqlRegioesVenda;
extern const std::string_view kSqlSetoresVenda;

// ---- warehouse picker ------------------------------------------------------------
// The permitted company's warehouses not under key 3; the company is bound.
extern const std::string_view kSqlSeletorAlmoxarifados;  // :codigo_empresa

// ---- order-opening checks ------------------------------------------------------
extern const std::string_view kSqlAlterarPedidos;
extern const std::string_view kSqlVisualizarPedidos;
extern const std::string_view kSqlEquipeVenda;  // :id_equipe_venda
// Put into the order list's query in place of its markers.
extern const std::string_view kMarcadorFiltroData;
extern const std::string_view kFiltroData;
extern const std::string_view kMarcadorFiltroPedido;
extern const std::string_view kFiltroPedido;

// ---- customer details ------------------------------------------------------------
extern const std::string_view kSqlCliente;  // :codigo_cliente

// Replaces the query's SQL with the text (closing it).
void DefineSql(data::TQuery& q, std::string_view sql);

}  // namespace consulta_estoque
