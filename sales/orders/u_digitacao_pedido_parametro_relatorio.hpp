#pragma once
// TF_DigitacaoPedidoParametroRelatorio ("Impressão de Pedidos"): prints or
// previews the orders the order list handed over in ZAVRO.CLAUSULA_IN key 2
// (the marked orders, else the focused one), as "Venda", "Distribuição" or
// layout B on A4, or as "Venda (Matricial)" on a dot-matrix printer.
//
// The list creates the dialog, writes key 2, replaces the marker "/*FILTRO*/"
// of Q_Pedidos (one per branch) with the condition that the order is in key
// 2, shows the dialog modally and releases it.
//
// An order list whose current order prints with model "B" forces layout B
// one order a page; "Venda (Matricial)" prints two orders a sheet or one,
// never "Contínuo".
//
// Printing asks for the printer first. Once a run has gone to the printer,
// its orders are marked printed (IMPRESSO = 1) in one statement of its own;
// a preview marks nothing, nor does a run the printer refused. "Somente
// Pedidos não Impressos" (with "Distribuição") leaves the printed orders out
// of that run only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/forms/c_print_form5.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/rdprint.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/report/dataset_pipeline.hpp"
#include "platform/report/printer_device.hpp"
#include "platform/report/report.hpp"
#include "sales/orders/impressao_pedido_matricial.hpp"
#include "sales/orders/relatorio_pedidos.hpp"

namespace pedidos {

class TF_DigitacaoPedidoParametroRelatorio : public formularios::TF_Print_Form5 {
    FORMS_CLASS(TF_DigitacaoPedidoParametroRelatorio, formularios::TF_Print_Form5)
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(forms::TComponent* owner);
    ~TF_DigitacaoPedidoParametroRelatorio() override;

    // ---- controls ----
    forms::TLabel* Label1 = nullptr;  // "Empresa"
    forms::TLabel* Label2 = nullptr;  // the list's company
    forms::TRadioGroup* RadioGroup1 = nullptr;  // "Venda", "Venda (Matricial)", "Distribuição"
    forms::TRadioGroup* RadioGroup2 = nullptr;  // "Formato Página"
    forms::TCheckBox* CheckBox2 = nullptr;      // "Somente Pedidos não Impressos"
    i18n::TsiLang* siLang_F_DigitacaoPedidoParametroRelatorio = nullptr;

    // ---- data ----
    // The orders to print, by key; "/*FILTRO*/" on a line of its own.
    data::TQuery Q_Pedidos;
    // The items of :sequencial_pedido.
    data::TQuery Q_ItemPedido;
    report::DataSetPipeline Pedidos;
    report::DataSetPipeline ItemPedido;

    // ---- layouts ----
    report::Report Report1;     // "Venda"
    report::Report Report2;     // "Distribuição"
    report::Report RepModeloB;  // layout B
    // The dot-matrix printout's job and component (80 columns, 10 cpi, 6 lpi).
    charprint::Trabalho Trabalho;
    charprint::TRDprint RDprint1;

    // Orders placed on the current page.
    int vQtdePedidos = 0;

    // Where printed pages go: the A4 layouts to the spooler as PDF, the
    // dot-matrix printout as raw ESC/P (tests point both at stand-ins).
    report::PrinterDevice Impressora;
    std::function<void(std::string_view)> EnviaImpressoraMatricial;

    // ---- handlers ----
    void FormShow(forms::TObject* Sender);
    void B_ImprimeClick(forms::TObject* Sender);
    void RadioGroup1Click(forms::TObject* Sender);
    void RadioGroup2Click(forms::TObject* Sender);
    void Report1BeforePrint(report::Report& Sender);
    void Report2BeforePrint(report::Report& Sender);
    void RepModeloBBeforePrint(report::Report& Sender);
    void ppGroupHeaderBand1AfterPrint(report::Band& Sender);
    void ppGroupHeaderBand2AfterPrint(report::Band& Sender);
    void ppDBText1Print(report::Element& Sender);
    void ppDBText20Print(report::Element& Sender);
    void ppDetailBand4BeforePrint(report::Band& Sender);

    // The elements of each layout the events reach.
    const ElementosRelatorio& ElementosReport1() const { return report1_; }
    const ElementosRelatorio& ElementosReport2() const { return report2_; }
    const ElementosRelatorio& ElementosRepModeloB() const { return repModeloB_; }

private:
    FormatoPagina Formato() const;
    // Whether the list's current order prints with model "B".
    bool ModeloImpressaoB() const;
    // Q_ItemPedido for the current order of Q_Pedidos.
    void AbreItensDoPedido();
    bool PrimeiroPedidoComProblemaCadastral();
    void PreparaRelatorio(const ElementosRelatorio& elementos);
    void QuebraDoisPorPagina(const ElementosRelatorio& elementos);
    // The keys of the orders Q_Pedidos yields now (its filter applied).
    std::vector<double> PedidosDaExecucao();
    void ExecutaRelatorio(report::Report& relatorio, bool imprimir);
    void ExecutaMatricial(bool imprimir);
    PedidoMatricial PedidoAtual();
    void MarcaImpressos(const std::vector<double>& pedidos);

    ElementosRelatorio report1_;
    ElementosRelatorio report2_;
    ElementosRelatorio repModeloB_;
    const ElementosRelatorio* em_execucao_ = nullptr;  // the layout running now
};

extern TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio;

}  // namespace pedidos
