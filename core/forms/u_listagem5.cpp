/*
 * Turns a grid into a listing report. Each CriaRelatorio overload reduces its grid to the same
 * column descriptions, adding the field type from the dataset, and Constroi wraps the dataset in a
 * pipeline and hands both to QuickRep1. The grid kind travels along as a GridSource value.
 */
#include "core/forms/u_listagem5.hpp"

namespace formularios {

TF_Listagem5* F_Listagem5 = nullptr;

namespace {

report::FieldKind TipoDoCampo(data::TDataSet* dataset, const std::string& nome) {
    const data::TField* campo = dataset ? dataset->FindField(nome) : nullptr;
    // A column with no matching field, or a grid with no dataset, is treated as text.
    return campo ? report::fieldKindOf(campo->DataType()) : report::FieldKind::String;
}

std::vector<report::GridColumnInfo> ColunasDaVisao(const grid::TableView& view, data::TDataSet* dataset) {
    std::vector<report::GridColumnInfo> colunas;
    for (int i = 0; i < view.column_count(); ++i) {
        const grid::Column& c = view.column(i);
        // Hidden columns are passed on too, with their visible flag, so positions match the
        // grid's.
        colunas.push_back({c.caption, static_cast<double>(c.width), c.visible, c.field_name,
                           TipoDoCampo(dataset, c.field_name)});
    }
    return colunas;
}

data::TDataSet* DataSetDaVisao(const grid::TableView& view) {
    return view.data_source() ? view.data_source()->DataSet() : nullptr;
}

}  // namespace

TF_Listagem5::TF_Listagem5(forms::TComponent* owner) : TF_Relatorio_Default5(owner) { SetName("F_Listagem5"); }

void TF_Listagem5::Constroi(report::GridSource origem, data::TDataSet* dataset,
                            const std::vector<report::GridColumnInfo>& colunas) {
    if (!dataset) return;
    // Kept in a member because QuickRep1 receives only a raw pointer to it.
    pipeline_ = std::make_unique<report::DataSetPipeline>(*dataset, dataset->Name);
    QuickRep1.build(origem, colunas, pipeline_.get());
}

void TF_Listagem5::CriaRelatorio(forms::TDBGrid& Grid) {
    data::TDataSet* dataset = Grid.DataSet();
    std::vector<report::GridColumnInfo> colunas;
    for (const forms::TColumn& c : Grid.Columns()) {
        const data::TField* campo = dataset ? dataset->FindField(c.FieldName) : nullptr;
        // The caption falls back from the column's title to the field's label, then to the field
        // name.
        std::string titulo = !c.Title.empty() ? c.Title : campo ? campo->DisplayLabel() : c.FieldName;
        colunas.push_back({titulo, static_cast<double>(c.Width), c.Visible, c.FieldName,
                           TipoDoCampo(dataset, c.FieldName)});
    }
    Constroi(report::GridSource::DataGrid, dataset, colunas);
}

void TF_Listagem5::CriaRelatorio(grid::TableView& View) {
    // Overloads are chosen by static type, so a banded view held as a plain TableView must be
    // redirected here to be reported as banded.
    if (auto* bandas = dynamic_cast<grid::BandedTableView*>(&View)) {
        CriaRelatorio(*bandas);
        return;
    }
    data::TDataSet* dataset = DataSetDaVisao(View);
    Constroi(report::GridSource::TableView, dataset, ColunasDaVisao(View, dataset));
}

void TF_Listagem5::CriaRelatorio(grid::BandedTableView& View) {
    data::TDataSet* dataset = DataSetDaVisao(View);
    Constroi(report::GridSource::BandedTableView, dataset, ColunasDaVisao(View, dataset));
}

}  // namespace formularios
