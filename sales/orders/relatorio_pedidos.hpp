#pragma once
// The three A4 order layouts of the print dialog, "Venda" (Report1),
// "Distribuição" (Report2) and layout B (RepModeloB), built on one frame:
// page header with title and logo; one group per order (break on
// SEQUENCIAL_PEDIDO) whose header shows the order's fields and is followed
// by the items sub-report (column titles, one row per item, totals under
// "TOTAL"); the group footer with the observations; the page footer with
// the system's name, print date and time and page number. The layouts differ
// as data: titles order, header fields, item columns and totals, the
// registration-problem warning, the typing user in B's footer.
//
// The events the dialog binds (logo, page breaks, reopening the items, the
// unit price's format) find their elements through ElementosRelatorio.
#include <string>

#include "platform/report/pipeline.hpp"
#include "platform/report/report.hpp"

namespace pedidos {

enum class LayoutPedidos { Venda, Distribuicao, ModeloB };

struct ElementosRelatorio {
    report::Group* grupo_pedido = nullptr;      // "GrupoPedido", break on SEQUENCIAL_PEDIDO
    report::Image* logo = nullptr;              // "ppImage1"
    report::DBText* numero_pedido = nullptr;    // "ppDBText1" (Distribuição), else "ppDBText20"
    report::Report* itens = nullptr;            // the items sub-report ("ppSubReport1")
    report::DBText* valor_unitario = nullptr;   // "Val.Unitário"/"Valor Un."; none in Distribuição
    report::Label* aviso_divergencia = nullptr; // "lblDivergencia"; none in Distribuição
};

// Builds the layout on an empty report over the orders and items pipelines
// (both must outlive the report).
ElementosRelatorio MontaRelatorioPedidos(report::Report& relatorio, LayoutPedidos layout,
                                         report::DataPipeline& pedidos, report::DataPipeline& itens);

// The unit price's display format: "#,0.00" while the order's prices have
// fewer than three decimals, else "#,0.0000".
std::string FormatoUnitario(int qtde_decimal);

// A tax id shown through the mask "99.999.999/9999-99".
std::string MascaraCnpj(const std::string& cnpj);

}  // namespace pedidos
