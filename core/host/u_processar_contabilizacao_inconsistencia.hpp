#pragma once
// The accounting inconsistencies the server recorded for the save that just
// failed ("Inconsistências Contábeis"): a grid over
// ZAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO and its printed list. The error
// dialog creates it, shows it only when there is something to list, and frees
// it before the inconsistencies are reset.
#include <memory>
#include <string>

#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/grid/dataset_binding.hpp"
#include "platform/grid/grid_control.hpp"
#include "platform/report/dataset_pipeline.hpp"
#include "platform/report/printer_device.hpp"
#include "platform/report/report.hpp"

namespace biblioteca {

class TF_ProcessarContabilizacaoInconsistencia : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_ProcessarContabilizacaoInconsistencia, formularios::TF_Single_Form5)
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(forms::TComponent* owner);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    data::TQuery Q_Inconsistencia;
    data::TDataSource DS_Inconsistencia;
    grid::TcxGrid* cxGrid1;
    grid::TableView* cxGrid1DBTableView1;
    forms::TToolButton* B_Imprime;

    report::DataSetPipeline Q_Relatorio;
    report::Report Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;
    // Where B_Imprime sends the list (the system's spooler).
    report::PrinterDevice Impressora;

    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate(forms::TObject* sender);
    void FormShow(forms::TObject* sender);
    void B_ImprimeClick(forms::TObject* sender);
    void RelatorioBeforePrint(report::Report& sender);

private:
    void MontaGrade();
    void MontaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace biblioteca
