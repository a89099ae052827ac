/*
 * Prints or previews orders, either as banded page reports or as dot-matrix text. One click
 * handler serves both buttons: it reopens the orders query, then passes control to
 * ExecutaRelatorio or ExecutaMatricial according to the print model and the radio group. The
 * layouts share two queries, and Q_ItemPedido holds the items of a single order, so it has to be
 * reopened whenever Q_Pedidos moves to another one; the report events and PedidoAtual do that.
 * Orders are marked as printed only after the output was sent, and not on the preview paths.
 */
#include "sales/orders/u_digitacao_pedido_parametro_relatorio.hpp"

#include <algorithm>
#include <utility>

#include "core/forms/tela_declarada.hpp"
#include "core/forms/u_preview.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/charprint/escp.hpp"
#include "platform/charprint/raw_printer.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/report/engine.hpp"
#include "sales/orders/sql_impressao_pedidos.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "sales/orders/visualizacao_matricial.hpp"

namespace pedidos {

TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio = nullptr;

namespace {

namespace sql = sql_impressao_pedidos;

// These are positions in RadioGroup1's item list; reordering the captions in Declaracao means
// renumbering them.
constexpr int kVenda = 0;
constexpr int kVendaMatricial = 1;
constexpr int kDistribuicao = 2;
constexpr const char* kTitulo = "Impressão de Pedidos";

const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DigitacaoPedidoParametroRelatorio;
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoParametroRelatorio",
                 .caption = {kTitulo},
                 .at = {0, 0, 400, 236},
                 .on = {{Show, "FormShow"}}},
        .items =
            {
                {.is = Member(&T::Label1), .name = "Label1", .at = {16, 52, 56, 13}, .caption = {"Empresa"}},
                {.is = Member(&T::Label2), .name = "Label2", .at = {76, 52, 304, 13},
                 .set = Set<forms::TLabel>([](forms::TLabel& l) { l.Font.Style = forms::TFontStyles{forms::fsBold}; })},
                {.is = Member(&T::RadioGroup1), .name = "RadioGroup1", .at = {16, 76, 176, 96}, .tab = 0,
                 .on = {{Click, "RadioGroup1Click"}},
                 .set = Set<forms::TRadioGroup>([](forms::TRadioGroup& g) {
                     g.SetItems({"Venda", "Venda (Matricial)", "Distribuição"});
                     g.SetItemIndex(kVenda);
                 })},
                {.is = Member(&T::RadioGroup2), .name = "RadioGroup2", .at = {204, 76, 176, 96}, .tab = 1,
                 .caption = {"Formato Página"}, .on = {{Click, "RadioGroup2Click"}},
                 .set = Set<forms::TRadioGroup>([](forms::TRadioGroup& g) {
                     // Formato() casts the item index straight to FormatoPagina, so these captions
                     // must stay in the order of the enumerators.
                     g.SetItems({"Contínuo", "Um por Página", "Dois por Página"});
                     g.SetItemIndex(static_cast<int>(FormatoPagina::Continuo));
                 })},
                {.is = Member(&T::CheckBox2), .name = "CheckBox2", .at = {16, 184, 250, 17}, .tab = 2,
                 .enabled = false, .caption = {"Somente Pedidos não Impressos"}},
                {.is = Inherited(), .name = "B_Visualiza", .on = {{Click, "B_ImprimeClick"}}},
                {.is = Inherited(), .name = "B_Imprime", .on = {{Click, "B_ImprimeClick"}}},
            },
        .translation = {.is = Member(&T::siLang_F_DigitacaoPedidoParametroRelatorio),
                        .name = "siLang_F_DigitacaoPedidoParametroRelatorio"}};
    return tela;
}

const forms::layout::Methods<TF_DigitacaoPedidoParametroRelatorio>& Metodos() {
    using T = TF_DigitacaoPedidoParametroRelatorio;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"B_ImprimeClick", &T::B_ImprimeClick},
        {"RadioGroup1Click", &T::RadioGroup1Click},
        {"RadioGroup2Click", &T::RadioGroup2Click},
    };
    return metodos;
}

// The filter "IMPRESSO = 0" for one run: put on (joined with AND to a filter
// the query already had) and taken off again when the run ends, so a later
// run of the same dialog lists the orders this one marked.
class SomenteNaoImpressos {
public:
    // Takes a copy of the filter text and its on/off state before touching them, so the destructor
    // can put both back. With ativo false neither constructor nor destructor changes the query.
    SomenteNaoImpressos(data::TDataSet& pedidos, bool ativo)
        : pedidos_(pedidos), filtro_(pedidos.Filter()), filtrado_(pedidos.Filtered()), ativo_(ativo) {
        if (!ativo_) return;
        const std::string condicao(sql::FiltroNaoImpressos);
        // The parentheses keep an OR in the earlier filter together: "A = 1 OR B = 2" becomes "(A
        // = 1 OR B = 2) AND IMPRESSO = 0". Without them AND would bind to B = 2 alone.
        pedidos_.SetFilter(filtro_.empty() ? condicao : "(" + filtro_ + ") AND " + condicao);
        pedidos_.SetFiltered(true);
    }
    // Also runs when the report throws, so the filter does not outlast the run. The query is held
    // by reference and must outlive this object.
    ~SomenteNaoImpressos() {
        if (!ativo_) return;
        pedidos_.SetFiltered(filtrado_);
        pedidos_.SetFilter(filtro_);
    }
    // A copy would restore the filter a second time, possibly in the middle of another run.
    SomenteNaoImpressos(const SomenteNaoImpressos&) = delete;
    SomenteNaoImpressos& operator=(const SomenteNaoImpressos&) = delete;

private:
    data::TDataSet& pedidos_;
    std::string filtro_;
    bool filtrado_;
    bool ativo_;
};

std::string Texto(data::TDataSet& dados, const char* campo) { return dados.FieldByName(campo).AsString(); }

// A print job closed however the printout ends; what a failed printout left
// in it is dropped.
class TrabalhoAberto {
public:
    TrabalhoAberto(charprint::Trabalho& trabalho, charprint::Destino destino) : trabalho_(trabalho) {
        trabalho_.Abrir(kTitulo, destino);
    }
    // After a normal Fecha the job is no longer open and nothing happens here; this close is for
    // the path where an exception skipped Fecha.
    ~TrabalhoAberto() {
        if (trabalho_.aberto()) trabalho_.Fechar();
    }
    TrabalhoAberto(const TrabalhoAberto&) = delete;
    TrabalhoAberto& operator=(const TrabalhoAberto&) = delete;
    // Ends the job and hands over what was printed into it; the caller needs that result, which
    // the destructor would discard.
    charprint::Impressao Fecha() { return trabalho_.Fechar(); }

private:
    charprint::Trabalho& trabalho_;
};

}  // namespace

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(forms::TComponent* owner)
    : TF_Print_Form5(owner),
      Pedidos(Q_Pedidos, "Pedidos"),
      ItemPedido(Q_ItemPedido, "ItemPedido"),
      RDprint1(Trabalho, "RDprint1", GeometriaMatricial(FormatoPagina::UmPorPagina),
               charprint::Acentuacao::transliterar) {
    formularios::MontaTela(*this, Declaracao(), Metodos());
    Q_Pedidos.Name = "Q_Pedidos";
    Q_Pedidos.SQL.SetText(sql::Q_Pedidos());
    Q_ItemPedido.Name = "Q_ItemPedido";
    Q_ItemPedido.SQL.SetText(sql::Q_ItemPedido());

    Report1.name = "Report1";
    // Each call fills a report and returns pointers to the elements that the events below change
    // while it runs. The three reports read the same two pipelines, so only one of them can run at
    // a time.
    report1_ = MontaRelatorioPedidos(Report1, LayoutPedidos::Venda, Pedidos, ItemPedido);
    Report2.name = "Report2";
    report2_ = MontaRelatorioPedidos(Report2, LayoutPedidos::Distribuicao, Pedidos, ItemPedido);
    RepModeloB.name = "RepModeloB";
    repModeloB_ = MontaRelatorioPedidos(RepModeloB, LayoutPedidos::ModeloB, Pedidos, ItemPedido);

    Report1.BeforePrint = [this](report::Report& r) { Report1BeforePrint(r); };
    Report2.BeforePrint = [this](report::Report& r) { Report2BeforePrint(r); };
    RepModeloB.BeforePrint = [this](report::Report& r) { RepModeloBBeforePrint(r); };
    // The handlers are attached after the reports are built because they hang on elements that
    // MontaRelatorioPedidos returned. They capture this, so the reports must not run once the
    // dialog is gone.
    report2_.grupo_pedido->header.AfterPrint = [this](report::Band& b) { ppGroupHeaderBand1AfterPrint(b); };
    report2_.numero_pedido->OnPrint = [this](report::Element& e) { ppDBText1Print(e); };
    // The sales layout and model B share their handlers. The lambdas do not capture e, so a
    // handler that must know which report is running looks at em_execucao_.
    for (ElementosRelatorio* e : {&report1_, &repModeloB_}) {
        e->grupo_pedido->header.AfterPrint = [this](report::Band& b) { ppGroupHeaderBand2AfterPrint(b); };
        e->numero_pedido->OnPrint = [this](report::Element& el) { ppDBText20Print(el); };
        e->itens->detail.BeforePrint = [this](report::Band& b) { ppDetailBand4BeforePrint(b); };
    }

    // Held as a replaceable function, so the bytes can be sent elsewhere without changing
    // ExecutaMatricial.
    EnviaImpressoraMatricial = [](std::string_view bytes) { charprint::enviar_lp(bytes); };
}

TF_DigitacaoPedidoParametroRelatorio::~TF_DigitacaoPedidoParametroRelatorio() = default;

// ---------------------------------------------------------------- the dialog

void TF_DigitacaoPedidoParametroRelatorio::FormShow(forms::TObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Model B has one fixed layout, so both choices are set to what will be printed and locked.
    if (ModeloImpressaoB()) {
        RadioGroup1->SetItemIndex(kVenda);
        RadioGroup1->SetEnabled(false);
        RadioGroup2->SetItemIndex(static_cast<int>(FormatoPagina::UmPorPagina));
        RadioGroup2->SetEnabled(false);
    }
    if (F_DigitacaoPedido && F_DigitacaoPedido->Q_Empresa.Active() && !F_DigitacaoPedido->Q_Empresa.IsEmpty())
        Label2->SetCaption(Texto(F_DigitacaoPedido->Q_Empresa, "RAZAO_SOCIAL"));
    CheckBox2->SetEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click(forms::TObject*) {
    // Only the distribution run reads this box, so a tick left in it while it is disabled has no
    // effect on the other layouts.
    CheckBox2->SetEnabled(RadioGroup1->ItemIndex() == kDistribuicao);
    if (RadioGroup1->ItemIndex() == kVendaMatricial)
        RadioGroup2->SetItemIndex(static_cast<int>(FormatoPagina::DoisPorPagina));
}

// Dot-matrix output does not offer the continuous format: choosing it shows a message and falls
// back to two orders a page, the same value RadioGroup1Click sets on entering that mode.
void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click(forms::TObject*) {
    if (RadioGroup1->ItemIndex() != kVendaMatricial || Formato() != FormatoPagina::Continuo) return;
    forms::MessageDlg("Opção não permitida para \"" + RadioGroup1->Items()[kVendaMatricial] + "\"",
                      forms::mtInformation, {forms::mbOK});
    RadioGroup2->SetItemIndex(static_cast<int>(FormatoPagina::DoisPorPagina));
}

FormatoPagina TF_DigitacaoPedidoParametroRelatorio::Formato() const {
    return static_cast<FormatoPagina>(RadioGroup2->ItemIndex());
}

// Looks at the order current in the order list, not at the rows of Q_Pedidos. Without a list, or
// with its table closed or empty, the answer is false and the radio group decides.
bool TF_DigitacaoPedidoParametroRelatorio::ModeloImpressaoB() const {
    if (!F_DigitacaoPedido) return false;
    data::TQuery& pedido = F_DigitacaoPedido->MainTable;
    if (!pedido.Active() || pedido.IsEmpty()) return false;
    return Texto(pedido, "MODELO_IMPRESSAO_PEDIDO") == "B";
}

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick(forms::TObject* Sender) {
    // Both buttons arrive here; any sender other than B_Imprime means preview. Cancelling the
    // printer dialog returns before a query is touched.
    const bool imprimir = Sender == B_Imprime;
    if (imprimir && !PrintDialog1->Execute()) return;

    // Reopened at each click so that a second run in the same dialog sees the marks written by the
    // first.
    Q_Pedidos.Close();
    Q_Pedidos.Open();
    AbreItensDoPedido();
    // The first order decides for the whole run.
    const bool divergencia = PrimeiroPedidoComProblemaCadastral();
    // Set before the report is generated, and set to false as well, so a notice from an earlier
    // run does not linger.
    report1_.aviso_divergencia->visible = divergencia;
    repModeloB_.aviso_divergencia->visible = divergencia;

    // Tested ahead of the radio group, because model B overrides whatever is selected there.
    if (ModeloImpressaoB()) {
        ExecutaRelatorio(RepModeloB, imprimir);
        return;
    }
    switch (RadioGroup1->ItemIndex()) {
    case kVenda:
        ExecutaRelatorio(Report1, imprimir);
        break;
    case kVendaMatricial:
        ExecutaMatricial(imprimir);
        break;
    // The braces end the filter's life with this case. The marking inside ExecutaRelatorio thus
    // happens while the filter is still on, and only the orders it let through are marked.
    case kDistribuicao: {
        SomenteNaoImpressos filtro(Q_Pedidos, CheckBox2->Checked());
        ExecutaRelatorio(Report2, imprimir);
        break;
    }
    default:
        break;
    }
}

// Loads the items of the order Q_Pedidos stands on, replacing those of the previous one. Q_Pedidos
// must be open and already positioned.
void TF_DigitacaoPedidoParametroRelatorio::AbreItensDoPedido() {
    Q_ItemPedido.Close();
    Q_ItemPedido.ParamByName("sequencial_pedido").Value(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_ItemPedido.Open();
}

// One item with "*" is enough. It examines the items loaded at the time, so it has to follow
// AbreItensDoPedido for the first order.
bool TF_DigitacaoPedidoParametroRelatorio::PrimeiroPedidoComProblemaCadastral() {
    for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next())
        if (Texto(Q_ItemPedido, "PROBLEMA_CADASTRAL") == "*") return true;
    return false;
}

// Collects each order key once, in query order: rows with keys 10, 10, 12 give 10, 12. The query
// is put back on its first row for the report that follows.
std::vector<double> TF_DigitacaoPedidoParametroRelatorio::PedidosDaExecucao() {
    std::vector<double> pedidos;
    for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
        const double pedido = Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        if (std::find(pedidos.begin(), pedidos.end(), pedido) == pedidos.end()) pedidos.push_back(pedido);
    }
    Q_Pedidos.First();
    return pedidos;
}

void TF_DigitacaoPedidoParametroRelatorio::MarcaImpressos(const std::vector<double>& pedidos) {
    sql::MarcaPedidosImpressos(Q_Pedidos.Database(), pedidos);
}

// ---------------------------------------------------------------- A4 layouts

void TF_DigitacaoPedidoParametroRelatorio::ExecutaRelatorio(report::Report& relatorio, bool imprimir) {
    // Taken before the report runs, so the marking at the end works from a fixed list and not from
    // wherever the query's cursor then stands.
    const std::vector<double> pedidos = PedidosDaExecucao();
    if (!imprimir) {
        auto visualizacao = forms::CreateOwned<formularios::TF_Preview>(this);
        visualizacao->Impressora = Impressora;
        visualizacao->Execute(relatorio);
        return;
    }
    const report::Document paginas = report::generate(relatorio);
    report::PrintJob trabalho;
    trabalho.title = kTitulo;
    // A copy count of zero or less is raised to 1.
    trabalho.copies = std::max(PrintDialog1->Copies, 1);
    Impressora.print(paginas, trabalho);
    // Comes last on purpose: if generating or printing throws, the orders stay unmarked and are
    // still listed as not printed.
    MarcaImpressos(pedidos);
}

// Runs at the start of each report and resets what the previous run left: the running report, the
// order count and the page break. The logo is fetched only if it is visible and not yet loaded,
// then kept for later runs.
void TF_DigitacaoPedidoParametroRelatorio::PreparaRelatorio(const ElementosRelatorio& e) {
    em_execucao_ = &e;
    e.grupo_pedido->newPage = false;
    if (e.logo->visible && !e.logo->picture) e.logo->picture = U_ZAVRO::LogotipoEmpresa();
    vQtdePedidos = 1;
    // For one order a page this stays true for the whole run, since QuebraDoisPorPagina leaves the
    // flag alone in that format.
    e.grupo_pedido->newPage = Formato() == FormatoPagina::UmPorPagina;
}

void TF_DigitacaoPedidoParametroRelatorio::Report1BeforePrint(report::Report&) { PreparaRelatorio(report1_); }
void TF_DigitacaoPedidoParametroRelatorio::Report2BeforePrint(report::Report&) { PreparaRelatorio(report2_); }
void TF_DigitacaoPedidoParametroRelatorio::RepModeloBBeforePrint(report::Report&) { PreparaRelatorio(repModeloB_); }

// Two orders a page: the group starts a new page at every third order.
void TF_DigitacaoPedidoParametroRelatorio::QuebraDoisPorPagina(const ElementosRelatorio& e) {
    // Called after an order's header, so the flag set here applies to the next order. The count
    // starts at 1: order 1 makes it 2, no break; order 2 makes it 3, so order 3 opens a page and
    // the count returns to 1; order 3 makes it 2 and order 4 stays beside it.
    ++vQtdePedidos;
    if (Formato() != FormatoPagina::DoisPorPagina) return;
    if (vQtdePedidos < 3) {
        e.grupo_pedido->newPage = false;
    } else {
        e.grupo_pedido->newPage = true;
        vQtdePedidos = 1;
    }
}

void TF_DigitacaoPedidoParametroRelatorio::ppGroupHeaderBand1AfterPrint(report::Band&) {
    QuebraDoisPorPagina(report2_);
}

void TF_DigitacaoPedidoParametroRelatorio::ppGroupHeaderBand2AfterPrint(report::Band&) {
    // Both layouts raise this event, and the break must go to the group of the one being printed.
    QuebraDoisPorPagina(em_execucao_ == &repModeloB_ ? repModeloB_ : report1_);
}

// Printing the order number is the signal that the report has reached another order, so its items
// are loaded at that point.
void TF_DigitacaoPedidoParametroRelatorio::ppDBText1Print(report::Element&) { AbreItensDoPedido(); }
void TF_DigitacaoPedidoParametroRelatorio::ppDBText20Print(report::Element&) { AbreItensDoPedido(); }

void TF_DigitacaoPedidoParametroRelatorio::ppDetailBand4BeforePrint(report::Band&) {
    // The number of decimals comes from the item, so the format is renewed before each detail row.
    // It is set on both layouts because they share this handler, and the idle one renews it before
    // its own rows.
    const std::string formato = FormatoUnitario(static_cast<int>(Q_ItemPedido.FieldByName("QTDE_DECIMAL").AsFloat()));
    report1_.valor_unitario->displayFormat = formato;
    repModeloB_.valor_unitario->displayFormat = formato;
}

// ---------------------------------------------------------------- dot-matrix

PedidoMatricial TF_DigitacaoPedidoParametroRelatorio::PedidoAtual() {
    PedidoMatricial p;
    p.numero_pedido = Texto(Q_Pedidos, "NUMERO_PEDIDO");
    p.data_emissao = Texto(Q_Pedidos, "DATA_EMISSAO");
    p.codigo_cliente = Texto(Q_Pedidos, "CODIGO_CLIENTE");
    p.nome_cliente = Texto(Q_Pedidos, "NOME_CLIENTE");
    p.vendedor = Texto(Q_Pedidos, "NOME_FANTASIA_REPRESENTANTE");
    p.endereco_numero = Texto(Q_Pedidos, "CLIENTE_ENDERECO_NUMERO");
    p.bairro = Texto(Q_Pedidos, "CLIENTE_BAIRRO");
    p.cidade = Texto(Q_Pedidos, "CLIENTE_CIDADE");
    p.uf = Texto(Q_Pedidos, "CLIENTE_UF");
    p.fone = Texto(Q_Pedidos, "FONE_CLIENTE");
    p.condicao_pagamento = Texto(Q_Pedidos, "DESCRICAO_CONDICAO_PAGAMENTO");
    p.especie_cobranca = Texto(Q_Pedidos, "ESPECIE_COBRANCA");
    AbreItensDoPedido();
    for (Q_ItemPedido.First(); !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
        p.qtde_decimal = static_cast<int>(Q_ItemPedido.FieldByName("QTDE_DECIMAL").AsFloat());
        p.itens.push_back({Texto(Q_ItemPedido, "CODIGO_PRODUTO"), Texto(Q_ItemPedido, "NOME"),
                           Texto(Q_ItemPedido, "TIPO_UNIDADE_MEDIDA_PRODUTO"),
                           Q_ItemPedido.FieldByName("QUANTIDADE").AsFloat(),
                           Q_ItemPedido.FieldByName("VALOR_UNITARIO").AsFloat()});
    }
    return p;
}

void TF_DigitacaoPedidoParametroRelatorio::ExecutaMatricial(bool imprimir) {
    std::vector<PedidoMatricial> pedidos;
    std::vector<double> chaves;
    // Keys and orders are gathered in the same pass, so what is marked later is exactly what was
    // handed to the printout.
    for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
        chaves.push_back(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        pedidos.push_back(PedidoAtual());
    }

    // RDprint1 was constructed with the line count of one order a page; the count for the chosen
    // format has to be in place before the job is opened.
    RDprint1.TamanhoQteLinhas(GeometriaMatricial(Formato()).linhas);
    TrabalhoAberto trabalho(Trabalho, imprimir ? charprint::Destino::imprimir : charprint::Destino::visualizar);
    ImprimePedidosMatricial(RDprint1, Formato(), pedidos);
    const charprint::Impressao impressao = trabalho.Fecha();
    // With no document there is nothing to show or send, and no order is marked.
    if (impressao.documentos.empty()) return;
    const charprint::Documento& documento = impressao.documentos.front();
    if (!imprimir) {
        auto visualizacao = forms::CreateOwned<formularios::TF_Preview>(this);
        visualizacao->Impressora = Impressora;
        // The lambda refers to documento, which lies inside impressao; both must stay alive while
        // the preview can still ask for pages.
        visualizacao->Execute([&documento](const report::GenerateOptions&) {
            return PaginasMatriciais(documento, kTitulo);
        });
        return;
    }
    // The bytes go out before the marking, so a failure in sending leaves the orders unmarked.
    EnviaImpressoraMatricial(charprint::escp(documento));
    MarcaImpressos(chaves);
}

}  // namespace pedidos
