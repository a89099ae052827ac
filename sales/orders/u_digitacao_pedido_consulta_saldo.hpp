#pragma once
// Stock balance dialog ("Consulta Saldo Estoque"): the day's sales
// availability of every product for the sales region or the sales team the
// order list is searching by, in a grid and in a printed report.
//
// The company's FILTRO_DIGITACAO_PEDIDO, read at every show, picks the
// statement: "R" the region share of the list's region search text, "E" the
// team share of its team search text; any other value lists nothing and
// prints nothing. Only shares given a starting quantity are listed; a share
// that sold more than it was given shows a negative balance.
//
// The order list creates it with itself as owner, shows it modally and
// releases it.
#include <functional>
#include <memory>
#include <string>

#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/report/dataset_pipeline.hpp"
#include "platform/report/image_data.hpp"
#include "platform/report/report.hpp"

namespace pedidos {

class TF_DigitacaoPedidoConsultaSaldo : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_DigitacaoPedidoConsultaSaldo, formularios::TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(forms::TComponent* owner);

    // By sales region: the query, its source, the report's pipeline and the report.
    data::TQuery Q_ConsultaEstoqueR;
    data::TDataSource DS_ConsultaEstoqueR;
    report::DataSetPipeline BDEPipelineR;
    report::Report RB_RelatorioR;
    // The same by sales team.
    data::TQuery Q_ConsultaEstoqueE;
    data::TDataSource DS_ConsultaEstoqueE;
    report::DataSetPipeline BDEPipelineE;
    report::Report RB_RelatorioE;

    forms::TDBGrid* DBGrid1 = nullptr;
    forms::TToolButton* ToolButton1 = nullptr;  // divider
    forms::TToolButton* SpeedButton1 = nullptr;  // "&Imprime"

    // The company logo of each report's page header, loaded once in the
    // dialog's life; the shape behind each detail row.
    report::Image* imageR = nullptr;
    report::Image* imageE = nullptr;
    report::Shape* ppShape1 = nullptr;
    report::Shape* ppShape2 = nullptr;
    // "Usuário:" of each page footer: the user of the report's query.
    report::Label* ppUsuarioR = nullptr;
    report::Label* ppUsuarioE = nullptr;

    // Where the logo comes from (the current company's); tests count the loads.
    std::function<std::shared_ptr<const report::ImageData>()> Logotipo;

    // The filter read by the last show.
    const std::string& FiltroDigitacaoPedido() const { return vFiltro_digitacao_pedido; }

    void FormShow(forms::TObject* Sender);
    void SpeedButton1Click(forms::TObject* Sender);
    void RB_RelatorioRBeforePrint(report::Report& Sender);
    void RB_RelatorioEBeforePrint(report::Report& Sender);
    void ppDetailBand1BeforePrint(report::Band& Sender);
    void ppDetailBand2BeforePrint(report::Band& Sender);

private:
    std::string vFiltro_digitacao_pedido;
};

}  // namespace pedidos
