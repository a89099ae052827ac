#pragma once
// The stock and sales report (ppLayout): the physical figures of the
// products printed from the query screen, A4 landscape, grouped by family and
// line with their totals.
#include "platform/report/pipeline.hpp"
#include "platform/report/report.hpp"

namespace consulta_estoque {

// The elements the screen's events fill before printing.
struct ElementosRelatorioEstoque {
    report::Image* ppLogotipo = nullptr;
    report::Label* chkDescProdDiaRel = nullptr;  // the ticked or clear box
    report::Label* ppLabelAlmoxarifado = nullptr;
    report::Label* ppLabelDataProgramada = nullptr;
};

// Builds the layout on an empty report over the print query's pipeline
// (which must outlive the report).
ElementosRelatorioEstoque MontaRelatorioEstoqueVendas(report::Report& ppLayout, report::DataPipeline& ppRelatorio);

// The box as printed: ticked or clear.
const char* CaixaMarcada(bool marcada);

}  // namespace consulta_estoque
