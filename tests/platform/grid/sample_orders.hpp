/*
 * Supplies the rows and the column layout that the view tests share. orders() and items() build
 * new rows on each call, and items belong to an order through SEQUENCIAL_PEDIDO.
 * build_order_view() refers to the data by field name only, so a view can be laid out before or
 * after its rows are loaded. Tests quote these values, record positions and widths directly, so a
 * change here changes what they must expect.
 */
#pragma once
// A few orders and their items, as the order list shows them.
#include "platform/grid/row_source.hpp"
#include "platform/grid/table_view.hpp"

namespace gridtest {

// The position of a row is its record index in the tests: order 1001 is record 0 and order 1005 is
// record 4.
inline grid::MemoryRows orders() {
    using grid::FieldKind;
    // The values in each add() below follow this order of fields.
    grid::MemoryRows rows({{"SEQUENCIAL_PEDIDO", FieldKind::Integer, ""},
                           {"NUMERO_PEDIDO", FieldKind::Integer, ""},
                           {"SITUACAO_PED", FieldKind::Text, ""},
                           {"NOME_CLIENTE", FieldKind::Text, ""},
                           {"VALOR_TOTAL_GRID", FieldKind::Float, ""},
                           {"QTD_PEDIDOS", FieldKind::Integer, ""},
                           {"DATA_ENTREGA", FieldKind::Date, ""},
                           {"SELECIONA", FieldKind::Integer, ""}});
    auto date = [](int y, int m, int d) { return rtl::Variant::FromDateTime(rtl::EncodeDate(y, m, d)); };
    // "Pendente" and "Açougue Central" each occur twice, which gives groups and filters more than
    // one match. Order 1003 has no total and order 1004 no delivery date, so null handling is
    // covered for numbers and dates.
    rows.add({10, 1001, "Pendente", "Açougue Central", 1500.5, 1, date(2026, 12, 1), 0})
        .add({11, 1002, "Incompleto", "Mercado Boa Vista", 320.0, 1, date(2026, 12, 3), 0})
        .add({12, 1003, "Pendente", "Casa de Carnes Sul", rtl::Variant::Null(), 1, date(2026, 12, 2), 0})
        .add({13, 1004, "Faturado", "Açougue Central", 99.9, 1, rtl::Variant::Null(), 0})
        .add({14, 1005, "Em Expedição", "Frigorífico Norte", 2750.25, 1, date(2026, 12, 5), 0});
    return rows;
}

// Order 10 has two items adding up to 7.5, orders 12 and 14 have one each, and orders 11 and 13
// have none, which covers a master without details.
inline grid::MemoryRows items() {
    using grid::FieldKind;
    grid::MemoryRows rows({{"SEQUENCIAL_PEDIDO", FieldKind::Integer, ""},
                           {"CODIGO_PRODUTO", FieldKind::Text, ""},
                           {"QUANTIDADE", FieldKind::Float, ""}});
    rows.add({10, "P-01", 5.0}).add({10, "P-02", 2.5}).add({12, "P-07", 1.0}).add({14, "P-01", 8.0});
    return rows;
}

// The order list's banded view: fixed left band, "Pedido", fixed right band.
inline void build_order_view(grid::TableView& view) {
    // A column goes into the band added last, so the order of these calls decides which columns
    // belong together.
    view.add_band("", 0, grid::BandFixed::Left);
    view.add_column("view_PedidoNUMERO_PEDIDO", "NUMERO_PEDIDO", "Nº Pedido").width = 70;
    view.add_column("view_PedidoSITUACAO_PED", "SITUACAO_PED", "Situação").width = 90;
    view.add_band("Pedido");
    view.add_column("view_PedidoNOME_CLIENTE", "NOME_CLIENTE", "Nome").width = 200;
    auto& total = view.add_column("view_PedidoVALOR_TOTAL_GRID", "VALOR_TOTAL_GRID", "Valor Total");
    total.display_format = ",0.00";
    view.add_column("view_PedidoDATA_ENTREGA", "DATA_ENTREGA", "Data Entrega").display_format = "dd/mm/yyyy";
    view.add_band("", 0, grid::BandFixed::Right);
    auto& mark = view.add_column("view_PedidoSELECIONA", "SELECIONA", "Imprime");
    mark.properties.kind = grid::EditorKind::CheckBox;
    // A toggled mark is written at once, without waiting for the row to be left.
    mark.properties.immediate_post = true;
    // Declared before the fixed-left band's columns on purpose: band order,
    // not declaration order, decides the layout.
    view.move_band(2, 0);
    // The key lets a view find its focused record again after a reload, even at another position.
    view.key_field_names = "SEQUENCIAL_PEDIDO";
}

}  // namespace gridtest
