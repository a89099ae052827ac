// The order list's layout: the search panel over the grid, the situation
// boxes in the colours the grid gives their orders, the lookup panels of the
// search text, the list's own buttons on the base's toolbar and the grid
// panel's buttons. The grid's bands and columns are declared in
// grade_digitacao_pedido.cpp.
//
// The combo boxes run their "close up" handlers when the user picks an item
// (the kit's combo box reports the pick as OnSelect; the company's lookup
// combo has its own OnCloseUp, bound by the screen).
#include "sales/orders/tela_digitacao_pedido.hpp"

#include <string>
#include <vector>

#include "sales/orders/busca_digitacao_pedido.hpp"

namespace pedidos {

namespace {

using namespace forms::layout;
using enum Event;
using T = TF_DigitacaoPedido;

// Copies a text table into the vector a combo box takes, one string per element in the same order,
// so an item's position in the combo is its index in the table: the third text becomes item 2. The
// parameter is generic so that tables of different lengths can share the function; it needs only
// begin() and end() and elements a string can be built from. The braces hand the two iterators to
// the vector's range constructor. An empty table gives an empty list.
std::vector<std::string> Itens(const auto& textos) { return {textos.begin(), textos.end()}; }

// Builds the setup step of a pick-only combo box and does not touch a control itself: the result
// is a function kept in the declaration and run against the component later. escolhido counts from
// 0 and must fall inside itens. The four combos that use it pass 0 and so start on the first text
// of their table; reordering a table therefore changes the initial choice as well as the meaning
// of each index.
std::function<void(forms::TComponent&)> Lista(std::vector<std::string> itens, int escolhido) {
    // Both values are captured by copy because the function runs after Lista has returned, when
    // references to its parameters would dangle. Set turns a function over a combo box into one
    // over the general component type the declaration stores, so its type argument has to agree
    // with the class of the member the entry names.
    return Set<forms::TComboBox>([itens, escolhido](forms::TComboBox& c) {
        // A drop-down list has no free text entry, so the user can only pick one of the items.
        // That lets the search treat the choice as a position in its table, without having to
        // check typed text.
        c.Style = forms::csDropDownList;
        // The captured list is const inside the lambda, so it is passed on without being emptied
        // and the same setup can run again for another instance of the form.
        c.SetItems(itens);
        // Selecting comes after filling: an index means nothing until the items exist, and
        // replacing the items afterwards would lose the selection. With 0 the combo shows its
        // first text as soon as the form appears, instead of starting blank.
        c.SetItemIndex(escolhido);
    });
}

// A situation box: ticked at first, its caption in the colour of its orders.
std::function<void(forms::TComponent&)> Situacao(forms::TColor cor) {
    // The colour is captured by copy for the same reason as in Lista: the lambda outlives this
    // call. Eight boxes are set up through it, one per situation; the "all situations" box has its
    // own setter, since it stands for no single situation and keeps the default caption colour.
    return Set<forms::TCheckBox>([cor](forms::TCheckBox& c) {
        // The caption doubles as the legend of the grid, so a colour changed in the declaration
        // must be changed for the grid's rows too. Close shades are deliberate distinctions:
        // approved orders use clBlue and pending ones RGB(30, 144, 255), shipped ones clGreen and
        // those being shipped RGB(0, 255, 128).
        c.Font.Color = cor;
        // Each situation starts ticked to agree with the "all situations" box, which also starts
        // ticked; a box left clear here would make the panel open in contradiction with it.
        c.SetChecked(true);
    });
}

}  // namespace

// Describes the form as data. An entry ties a control to its field through a member pointer, or
// with Inherited() adjusts one the base already has; parents and handlers are given by name. A
// parent declared here precedes its children, while ToolBar1 and PopupMenu1 come from the base.
// Handler names are looked up in MetodosDigitacaoPedido, so both must be spelled alike. Texts come
// in Portuguese, Spanish and English order. The three lookup panels share the rectangle {8, 98,
// 330, 24} and start hidden, so at most one may be shown at a time.
const Screen& DeclaracaoDigitacaoPedido() {
    // Built on the first call and kept for the rest of the run, so the text tables are read then
    // rather than during start-up of the program, and later calls cost nothing. Rectangles are
    // left, top, width and height: the search panel takes 0 to 150 and the grid panel starts at
    // 150 with height 28, so growing the first means moving the second. The grid is client-aligned
    // and takes what remains. Two handlers serve both a toolbar button and a menu item, the find
    // and the stock ones, so a change to either affects both places.
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedido",
                 .caption = {"Digitação Pedido Venda", "Digitación Pedido de Venta", "Sales Order Entry"},
                 .at = {0, 0, 1024, 700},
                 .on = {{Create, "FormCreate"}, {Show, "FormShow"}, {Destroy, "FormDestroy"}}},
        .items =
            {
                // The base's toolbar and menu.
                {.is = Inherited(), .name = "B_Novo", .on = {{Click, "B_NovoClick"}}},
                {.is = Inherited(), .name = "B_Altera", .on = {{Click, "B_AlteraClick"}}},
                {.is = Inherited(), .name = "Altera1", .on = {{Click, "Altera1Click"}}},
                {.is = Inherited(), .name = "B_Print", .on = {{Click, "B_PrintClick"}}},
                {.is = Inherited(), .name = "B_Exclui", .visible = false},
                {.is = Inherited(), .name = "Exclui1", .visible = false},
                {.is = Inherited(), .name = "B_Localiza", .on = {{Click, "B_LocalizaClick"}}},
                {.is = Inherited(), .name = "B_Pesquisa_Principal", .caption = {"Est&oque", "Est&oque", "St&ock"},
                 .on = {{Click, "B_Pesquisa_PrincipalClick"}},
                 .set = Set<forms::TSpeedButton>([](forms::TSpeedButton& b) { b.SetVisible(true); })},
                {.is = Member(&T::B_Cancela), .name = "B_Cancela", .parent = "ToolBar1",
                 .caption = {"&Cancela", "&Cancela", "&Cancel"},
                 .hint = {"Cancelar Pedido", "Cancelar Pedido", "Cancel Order"}, .on = {{Click, "B_CancelaClick"}}},
                {.is = Member(&T::B_MoverPedido), .name = "B_MoverPedido", .parent = "ToolBar1",
                 .caption = {"&Mover", "&Mover", "&Move"},
                 .hint = {"Mover o pedido para outra Empresa", "Mover el pedido a otra Empresa",
                          "Move the order to another Company"},
                 .on = {{Click, "B_MoverPedidoClick"}}},
                {.is = Member(&T::B_Carregamento), .name = "B_Carregamento", .parent = "ToolBar1",
                 .visible = false, .caption = {"&Gerar Romaneio", "&Generar Romaneo", "&Generate Load List"},
                 .on = {{Click, "B_CarregamentoClick"}}},
                {.is = Member(&T::btnExportaExcel), .name = "btnExportaExcel", .parent = "ToolBar1",
                 .hint = {"Exportar para Excel", "Exportar a Excel", "Export to Excel"},
                 .on = {{Click, "btnExportaExcelClick"}}},
                {.is = Member(&T::Localiza1), .name = "Localiza1", .parent = "PopupMenu1",
                 .caption = {"&Localiza", "&Localiza", "&Find"}, .on = {{Click, "B_LocalizaClick"}}},
                {.is = Member(&T::Estoque1), .name = "Estoque1", .parent = "PopupMenu1",
                 .caption = {"Est&oque", "Est&oque", "St&ock"}, .on = {{Click, "B_Pesquisa_PrincipalClick"}}},

                // The search panel.
                {.is = Member(&T::pnFiltros), .name = "pnFiltros", .at = {0, 0, 1024, 150}, .align = forms::alTop},
                {.is = Member(&T::lbEmpresa), .name = "lbEmpresa", .parent = "pnFiltros", .at = {8, 8, 48, 13},
                 .caption = {"Empresa", "Empresa", "Company"}},
                {.is = Member(&T::ComboEmpresa), .name = "ComboEmpresa", .parent = "pnFiltros",
                 .at = {8, 24, 330, 21}, .tab = 0,
                 .set = Set<forms::TDBLookupComboBox>([](forms::TDBLookupComboBox& c) {
                     // The value of the combo is this column, while the user sees the one below.
                     // Both must exist in the dataset behind the list; the setter names columns
                     // only, so the combo has no rows until a list source is attached.
                     c.KeyField = "CODIGO_EMPRESA";
                     // Display text only. Two companies with the same name still differ by key, so
                     // code that needs the company should read the key value and not this text.
                     c.ListField = "RAZAO_SOCIAL";
                 })},
                {.is = Member(&T::lbPeriodo), .name = "lbPeriodo", .parent = "pnFiltros", .at = {348, 8, 48, 13},
                 .caption = {"Período", "Período", "Period"}},
                {.is = Member(&T::ComboTipoData), .name = "ComboTipoData", .parent = "pnFiltros",
                 .at = {348, 24, 90, 21}, .tab = 1, .set = Lista(Itens(TIPOS_DATA), 0)},
                {.is = Member(&T::ComboPeriodo), .name = "ComboPeriodo", .parent = "pnFiltros",
                 .at = {442, 24, 150, 21}, .tab = 2, .on = {{Select, "ComboPeriodoCloseUp"}},
                 .set = Lista(Itens(PERIODOS_BUSCA), 0)},
                {.is = Member(&T::pnData), .name = "pnData", .parent = "pnFiltros", .at = {596, 20, 230, 28},
                 .visible = false},
                {.is = Member(&T::Data), .name = "Data", .parent = "pnData", .at = {4, 4, 100, 21}, .tab = 0},
                {.is = Member(&T::lb1), .name = "lb1", .parent = "pnData", .at = {108, 8, 12, 13},
                 .caption = {"a", "a", "to"}},
                {.is = Member(&T::DataFinal), .name = "DataFinal", .parent = "pnData", .at = {124, 4, 100, 21},
                 .tab = 1},
                {.is = Member(&T::pnl_aguardando_liberacao_preco), .name = "pnl_aguardando_liberacao_preco",
                 .parent = "pnFiltros", .at = {348, 52, 314, 24}, .visible = false},
                {.is = Member(&T::cb_somente_aguardando_liberacao), .name = "cb_somente_aguardando_liberacao",
                 .parent = "pnl_aguardando_liberacao_preco", .at = {4, 4, 306, 17},
                 .caption = {"Somente pedidos aguardando liberação de preço",
                             "Solo pedidos esperando liberación de precio", "Only orders awaiting price release"},
                 .on = {{Click, "cb_somente_aguardando_liberacaoClick"}}},

                {.is = Member(&T::gbSituacoes), .name = "gbSituacoes", .parent = "pnFiltros",
                 .at = {666, 48, 354, 98}, .caption = {"Situações", "Situaciones", "Situations"}},
                {.is = Member(&T::cbSituacoes), .name = "cbSituacoes", .parent = "gbSituacoes",
                 .at = {8, 16, 120, 17}, .caption = {"Todas Situações", "Todas Situaciones", "All Situations"},
                 .on = {{Click, "cbSituacoesClick"}},
                 .set = Set<forms::TCheckBox>([](forms::TCheckBox& c) { c.SetChecked(true); })},
                {.is = Member(&T::cbIncompletos), .name = "cbIncompletos", .parent = "gbSituacoes",
                 .at = {8, 36, 82, 17}, .caption = {"Incompletos", "Incompletos", "Incomplete"},
                 .on = {{Click, "cbIncompletosClick"}}, .set = Situacao(forms::clRed)},
                {.is = Member(&T::cbPendentes), .name = "cbPendentes", .parent = "gbSituacoes",
                 .at = {92, 36, 80, 17}, .caption = {"Pendentes", "Pendientes", "Pending"},
                 .on = {{Click, "cbPendentesClick"}}, .set = Situacao(forms::RGB(30, 144, 255))},
                {.is = Member(&T::cbExpedidos), .name = "cbExpedidos", .parent = "gbSituacoes",
                 .at = {174, 36, 78, 17}, .caption = {"Expedidos", "Expedidos", "Shipped"},
                 .on = {{Click, "cbExpedidosClick"}}, .set = Situacao(forms::clGreen)},
                {.is = Member(&T::cbEmExpedicao), .name = "cbEmExpedicao", .parent = "gbSituacoes",
                 .at = {254, 36, 94, 17}, .caption = {"Em Expedição", "En Expedición", "Shipping"},
                 .on = {{Click, "cbEmExpedicaoClick"}}, .set = Situacao(forms::RGB(0, 255, 128))},
                {.is = Member(&T::cbAprovados), .name = "cbAprovados", .parent = "gbSituacoes",
                 .at = {8, 56, 82, 17}, .caption = {"Aprovados", "Aprobados", "Approved"},
                 .on = {{Click, "cbAprovadosClick"}}, .set = Situacao(forms::clBlue)},
                {.is = Member(&T::cbCancelados), .name = "cbCancelados", .parent = "gbSituacoes",
                 .at = {92, 56, 80, 17}, .caption = {"Cancelados", "Cancelados", "Cancelled"},
                 .on = {{Click, "cbCanceladosClick"}}, .set = Situacao(forms::RGB(140, 0, 140))},
                {.is = Member(&T::cbFaturados), .name = "cbFaturados", .parent = "gbSituacoes",
                 .at = {174, 56, 78, 17}, .caption = {"Faturados", "Facturados", "Invoiced"},
                 .on = {{Click, "cbFaturadosClick"}}, .set = Situacao(forms::clGray)},
                {.is = Member(&T::cbReprovados), .name = "cbReprovados", .parent = "gbSituacoes",
                 .at = {254, 56, 94, 17}, .caption = {"Reprovados", "Reprobados", "Rejected"},
                 .on = {{Click, "cbReprovadosClick"}}, .set = Situacao(forms::RGB(255, 111, 40))},

                {.is = Member(&T::lbCampo), .name = "lbCampo", .parent = "pnFiltros", .at = {8, 56, 60, 13},
                 .caption = {"Pesquisar por", "Buscar por", "Search by"}},
                {.is = Member(&T::ComboCampo), .name = "ComboCampo", .parent = "pnFiltros", .at = {8, 72, 130, 21},
                 .tab = 3, .on = {{Select, "ComboCampoCloseUp"}}, .set = Lista(Itens(CAMPOS_BUSCA), 0)},
                {.is = Member(&T::ComboOperador), .name = "ComboOperador", .parent = "pnFiltros",
                 .at = {142, 72, 80, 21}, .tab = 4, .set = Lista(Itens(OPERADORES_BUSCA), 0)},
                {.is = Member(&T::Word_Search), .name = "Word_Search", .parent = "pnFiltros",
                 .at = {226, 72, 112, 21}, .tab = 5,
                 .on = {{Change, "Word_SearchChange"},
                        {Enter, "Word_SearchEnter"},
                        {Exit, "Word_SearchExit"},
                        {KeyDown, "Word_SearchKeyDown"}},
                 .set = Set<forms::TEdit>([](forms::TEdit& c) { c.CharCase = forms::ecUpperCase; })},
                {.is = Member(&T::pnPesquisaCliente), .name = "pnPesquisaCliente", .parent = "pnFiltros",
                 .at = {8, 98, 330, 24}, .visible = false},
                {.is = Member(&T::btnPesquisaCliente), .name = "btnPesquisaCliente", .parent = "pnPesquisaCliente",
                 .at = {1, 1, 23, 22}, .hint = {"Pesquisa cliente", "Busca cliente", "Look the customer up"},
                 .on = {{Click, "btnPesquisaClienteClick"}}},
                {.is = Member(&T::lbCliente), .name = "lbCliente", .parent = "pnPesquisaCliente",
                 .at = {28, 4, 300, 13}},
                {.is = Member(&T::pnPesquisaEquipeVendas), .name = "pnPesquisaEquipeVendas", .parent = "pnFiltros",
                 .at = {8, 98, 330, 24}, .visible = false},
                {.is = Member(&T::btnPesqEquipeVendas), .name = "btnPesqEquipeVendas",
                 .parent = "pnPesquisaEquipeVendas", .at = {1, 1, 23, 22},
                 .hint = {"Pesquisa equipe de venda", "Busca equipo de venta", "Look the sales team up"},
                 .on = {{Click, "btnPesqEquipeVendasClick"}}},
                {.is = Member(&T::lbEquipeVendas), .name = "lbEquipeVendas", .parent = "pnPesquisaEquipeVendas",
                 .at = {28, 4, 300, 13}},
                {.is = Member(&T::pnPesquisaRegiaoVenda), .name = "pnPesquisaRegiaoVenda", .parent = "pnFiltros",
                 .at = {8, 98, 330, 24}, .visible = false},
                {.is = Member(&T::btnPesqRegiaoVenda), .name = "btnPesqRegiaoVenda", .parent = "pnPesquisaRegiaoVenda",
                 .at = {1, 1, 23, 22},
                 .hint = {"Pesquisa região de venda", "Busca región de venta", "Look the sales region up"},
                 .on = {{Click, "btnPesqRegiaoVendaClick"}}},
                {.is = Member(&T::lbRegiaoVenda), .name = "lbRegiaoVenda", .parent = "pnPesquisaRegiaoVenda",
                 .at = {28, 4, 300, 13}},

                // The grid panel: marks, items, and the grid itself.
                {.is = Member(&T::pnGrade), .name = "pnGrade", .at = {0, 150, 1024, 28}, .align = forms::alTop},
                {.is = Member(&T::b_SelecionarTodos), .name = "b_SelecionarTodos", .parent = "pnGrade",
                 .at = {4, 3, 100, 22}, .caption = {"Selecionar Todos", "Seleccionar Todos", "Select All"},
                 .on = {{Click, "b_SelecionarTodosClick"}}},
                {.is = Member(&T::b_DesmarcarTodos), .name = "b_DesmarcarTodos", .parent = "pnGrade",
                 .at = {108, 3, 100, 22}, .caption = {"Desmarcar Todos", "Desmarcar Todos", "Clear All"},
                 .on = {{Click, "b_DesmarcarTodosClick"}}},
                {.is = Member(&T::b_InverterSelecao), .name = "b_InverterSelecao", .parent = "pnGrade",
                 .at = {212, 3, 100, 22}, .caption = {"Inverter Seleção", "Invertir Selección", "Invert Selection"},
                 .on = {{Click, "b_InverterSelecaoClick"}}},
                {.is = Member(&T::b_Expandir), .name = "b_Expandir", .parent = "pnGrade", .at = {316, 3, 80, 22},
                 .hint = {"Expandir Ítens", "Expandir Ítems", "Expand Items"}, .on = {{Click, "b_ExpandirClick"}}},
                {.is = Member(&T::b_Retrair), .name = "b_Retrair", .parent = "pnGrade", .at = {400, 3, 70, 22},
                 .hint = {"Retrair Ítens", "Contraer Ítems", "Collapse Items"}, .on = {{Click, "b_RetrairClick"}}},
                {.is = Member(&T::cxButton1), .name = "cxButton1", .parent = "pnGrade", .at = {474, 3, 75, 22},
                 .visible = false, .on = {{Click, "cxButton1Click"}}},
                {.is = Member(&T::lbCargaPedidos), .name = "lbCargaPedidos", .parent = "pnGrade",
                 .at = {556, 7, 400, 13}, .visible = false},
                {.is = Member(&T::tmCargaPedidos), .name = "tmCargaPedidos", .on = {{Timer, "tmCargaPedidosTimer"}}},
                {.is = Member(&T::grd_Pedido), .name = "grd_Pedido", .align = forms::alClient},
            },
        .translation = {.is = Member(&T::siLang_F_DigitacaoPedido), .name = "siLang_F_DigitacaoPedido"}};
    // The reference stays valid until the program ends and the caller does not own it. The
    // description is const and shared by every instance of the form, so a change made while the
    // form runs belongs on the component, not here.
    return tela;
}

// Resolves the handler names of the declaration to methods. Choosing a period, for instance,
// raises Select on ComboPeriodo, whose entry names "ComboPeriodoCloseUp", and the row of that name
// leads to the method. The compiler checks the member pointer but not the text, so a new handler
// needs the method, a row here and the same spelling in the entry's event list. A handler shared
// by several controls needs one row only.
const Methods<TF_DigitacaoPedido>& MetodosDigitacaoPedido() {
    // The rows hold pointers to members, not bound to an object, so one table built on the first
    // call serves every instance; the form is supplied when the method is called. Renaming a
    // method stops this table from compiling, but its quoted name and the declaration's must then
    // be changed by hand, together.
    static const Methods<T> metodos{
        {"FormCreate", &T::FormCreate},
        {"FormShow", &T::FormShow},
        {"FormDestroy", &T::FormDestroy},
        {"B_LocalizaClick", &T::B_LocalizaClick},
        {"ComboPeriodoCloseUp", &T::ComboPeriodoCloseUp},
        {"ComboCampoCloseUp", &T::ComboCampoCloseUp},
        {"Word_SearchChange", &T::Word_SearchChange},
        {"Word_SearchEnter", &T::Word_SearchEnter},
        {"Word_SearchExit", &T::Word_SearchExit},
        {"Word_SearchKeyDown", &T::Word_SearchKeyDown},
        {"btnPesquisaClienteClick", &T::btnPesquisaClienteClick},
        {"btnPesqEquipeVendasClick", &T::btnPesqEquipeVendasClick},
        {"btnPesqRegiaoVendaClick", &T::btnPesqRegiaoVendaClick},
        {"cbIncompletosClick", &T::cbIncompletosClick},
        {"cbPendentesClick", &T::cbPendentesClick},
        {"cbExpedidosClick", &T::cbExpedidosClick},
        {"cbEmExpedicaoClick", &T::cbEmExpedicaoClick},
        {"cbAprovadosClick", &T::cbAprovadosClick},
        {"cbCanceladosClick", &T::cbCanceladosClick},
        {"cbFaturadosClick", &T::cbFaturadosClick},
        {"cbReprovadosClick", &T::cbReprovadosClick},
        {"cbSituacoesClick", &T::cbSituacoesClick},
        {"cb_somente_aguardando_liberacaoClick", &T::cb_somente_aguardando_liberacaoClick},
        {"B_NovoClick", &T::B_NovoClick},
        {"B_AlteraClick", &T::B_AlteraClick},
        {"Altera1Click", &T::Altera1Click},
        {"B_PrintClick", &T::B_PrintClick},
        {"B_CancelaClick", &T::B_CancelaClick},
        {"B_MoverPedidoClick", &T::B_MoverPedidoClick},
        {"B_CarregamentoClick", &T::B_CarregamentoClick},
        {"B_Pesquisa_PrincipalClick", &T::B_Pesquisa_PrincipalClick},
        {"btnExportaExcelClick", &T::btnExportaExcelClick},
        {"b_SelecionarTodosClick", &T::b_SelecionarTodosClick},
        {"tmCargaPedidosTimer", &T::tmCargaPedidosTimer},
        {"b_DesmarcarTodosClick", &T::b_DesmarcarTodosClick},
        {"b_InverterSelecaoClick", &T::b_InverterSelecaoClick},
        {"b_ExpandirClick", &T::b_ExpandirClick},
        {"b_RetrairClick", &T::b_RetrairClick},
        {"cxButton1Click", &T::cxButton1Click},
    };
    // As with the declaration, callers get a reference to the single table, valid for the whole
    // run and not to be modified.
    return metodos;
}

}  // namespace pedidos
