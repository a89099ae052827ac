#pragma once
// The quick listing of a list screen's grid: one column per grid column,
// laid out from the grid's captions, widths and fields (see
// report::ListingReport for the page rules).
#include <memory>

#include "core/forms/u_relatorio_default5.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/grid/table_view.hpp"
#include "platform/report/dataset_pipeline.hpp"

namespace formularios {

class TF_Listagem5 : public TF_Relatorio_Default5 {
    FORMS_CLASS(TF_Listagem5, TF_Relatorio_Default5)
public:
    explicit TF_Listagem5(forms::TComponent* owner);

    // Each builds the listing from the grid; a grid without a dataset leaves
    // the listing empty.
    void CriaRelatorio(forms::TDBGrid& Grid);
    void CriaRelatorio(grid::TableView& View);
    void CriaRelatorio(grid::BandedTableView& View);

    // The title label.
    void Titulo(const std::string& texto) { QuickRep1.setTitle(texto); }

private:
    void Constroi(report::GridSource origem, data::TDataSet* dataset,
                  const std::vector<report::GridColumnInfo>& colunas);
    std::unique_ptr<report::DataSetPipeline> pipeline_;
};

extern TF_Listagem5* F_Listagem5;

}  // namespace formularios
