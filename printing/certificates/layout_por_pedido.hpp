#pragma once
// A per-order layout as data: the item area of each of its two page
// geometries, its item line and footer as tables of cells filled by the
// family's named rules (regras_por_pedido.hpp), and the few rules of the
// flow in which the customers' documents differ. The page engine
// (motor_por_pedido.hpp) prints any layout described this way; a new
// customer layout of the family is one more set of these tables.
#include <string>

#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/toolkit/celulas.hpp"
#include "printing/toolkit/cursor_pagina.hpp"

namespace certificados {

// Values taken once, from the form and the first items row, when the
// document starts.
struct ValoresDoInicio {
    std::string consignatario;
    std::string embarcador;
    std::string remetente;
    rtl::TDateTime emissao = 0;
};

// What the cells of a per-order layout read: the form, the items row the
// query stands on, the page totals, the values of the start and the occasion
// of the footer being printed.
struct ContextoPorPedido {
    const TF_CertificadoInspecao& form;
    data::TQuery& itens;
    const impressao::TotaisPagina& totais;
    const ValoresDoInicio& inicio;
    impressao::Ocasiao ocasiao;

    std::string campo(const std::string& nome) const { return itens.FieldByName(nome).AsString(); }
};

using TabelaPorPedido = impressao::TabelaDeCelulas<ContextoPorPedido>;

// One of a layout's two page geometries (edible products or not).
struct GeometriaPorPedido {
    int primeira_linha;     // R0: first item row of every page
    int linhas_por_pagina;  // L: item rows per page, observation block included
    TabelaPorPedido linha_item;  // rows relative to the item's row
    int coluna_observacao = 8;   // observation slices and filler lines
    TabelaPorPedido rodape;      // every footer of the page, its moves by occasion included
};

enum class DataEmissaoPadrao {
    PrimeiraLinha,  // DATA_EMISSAO of the first items row
    Hoje,           // today's date of the local clock
};

struct RegrasPorPedido {
    // Comment that tags the lot-marking statement for the database's
    // statement statistics ("/*PRG# 6111*/").
    std::string etiqueta_programa{};
    DataEmissaoPadrao data_padrao = DataEmissaoPadrao::Hoje;
    int largura_fatia = 120;  // observation slice and filler line width
};

struct LayoutPorPedido {
    std::string nome;
    GeometriaPorPedido comestivel;
    GeometriaPorPedido outra;
    RegrasPorPedido regras;
};

}  // namespace certificados
