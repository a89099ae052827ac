// The stock query's layout: the base's toolbar with the query's own buttons
// and menu items, the filter strip (warehouses, campaign, region or sector,
// base mode, automatic refresh), the date strip, and the product grid over
// the order grid. The grids' bands and columns are built in
// grade_consulta_estoque.cpp.
#include "core/forms/tela_declarada.hpp"
#include "stock_query/grade_consulta_estoque.hpp"
#include "stock_query/u_consulta_estoque_vendas.hpp"

namespace consulta_estoque {

namespace {

using namespace forms::layout;
using enum Event;
using T = TF_ConsultaEstoqueVendas;

// Makes the setup step for labels that show a looked-up or current value, such as the warehouse or
// region description: coloured and bold, to stand out from the plain captions. The result is
// stored in the screen's declaration and runs later, when the components are set up.
std::function<void(forms::TComponent&)> Destaque(forms::TColor cor) {
    // Set turns a function on a label into one on a general component, the form a declaration
    // entry takes, so this belongs on entries whose member is a TLabel. The colour is captured by
    // value because the function is called long after Destaque has returned.
    return Set<forms::TLabel>([cor](forms::TLabel& l) {
        l.Font.Color = cor;
        // Assigns the whole style set, so a style the label had before, such as italic, is
        // replaced and not added to.
        l.Font.Style = forms::TFontStyles{forms::fsBold};
    });
}

// Describes the screen as data: components are bound through pointers to members, parents are
// given by name and handlers by name. Nothing in it belongs to one particular form, so the same
// description serves any number of them. A parent's name has to match the name of another entry or
// of a component from the base, and parents here stand before their children. Texts with three
// versions are in the order Portuguese, Spanish, English.
const Screen& Declaracao() {
    // Built on the first call and then kept, so the returned reference stays valid. The positions
    // fit together: the filter strip is 110 high, the date strip starts at 110 and is 30 high, and
    // the product grid starts at 140, with the order grid taking the rest. Changing one height
    // means moving what follows. Tab numbers run from 0 on the warehouse memo to 8 on the order
    // grid, across the different panels, so a new input in between shifts the later ones.
    static const Screen tela{
        .form = {.name = "F_ConsultaEstoqueVendas",
                 .caption = {"Consulta de Estoque", "Consulta de Existencias", "Stock Query"},
                 .at = {0, 0, 1100, 720},
                 .on = {{Create, "FormCreate"}, {Show, "FormShow"}, {Close, "FormClose"}, {Destroy, "FormDestroy"}}},
        .items =
            {
                // The base's toolbar and menu.
                {.is = Inherited(), .name = "B_Localiza", .hint = {"Localizar Registros", "Localizar Registros",
                                                                    "Find Records"},
                 .on = {{Click, "B_LocalizaClick"}}},
                {.is = Inherited(), .name = "b_detalhe", .visible = false},
                {.is = Inherited(), .name = "b_imprime", .visible = false},
                {.is = Member(&T::ToolButton2), .name = "ToolButton2", .parent = "ToolBar1"},
                {.is = Member(&T::B_DetalhePedido), .name = "B_DetalhePedido", .parent = "ToolBar1",
                 .enabled = false, .caption = {"&Detalhes Pedido", "&Detalles Pedido", "Order &Details"},
                 .hint = {"Exibir detalhes do Pedido Selecionado", "Mostrar detalles del Pedido Seleccionado",
                          "Show the selected order's details"},
                 .on = {{Click, "B_DetalhePedidoClick"}}},
                {.is = Member(&T::b_AtualizarEstoque), .name = "b_AtualizarEstoque", .parent = "ToolBar1",
                 .caption = {"&Atualizar Estoque", "&Actualizar Existencias", "&Update Stock"},
                 .hint = {"Executa o processo de atualização do estoque",
                          "Ejecuta el proceso de actualización de las existencias", "Runs the stock update job"},
                 .on = {{Click, "b_AtualizarEstoqueClick"}}},
                {.is = Member(&T::ToolButton3), .name = "ToolButton3", .parent = "ToolBar1"},
                {.is = Member(&T::B_Imprimir), .name = "B_Imprimir", .parent = "ToolBar1",
                 .caption = {"&Imprimir", "&Imprimir", "&Print"},
                 .hint = {"Imprime Relatorio Estoque Vendas", "Imprime Informe Existencias Ventas",
                          "Prints the stock and sales report"},
                 .on = {{Click, "B_ImprimirClick"}}},
                {.is = Member(&T::N2), .name = "N2", .parent = "PopupMenu3", .caption = {"-"}},
                {.is = Member(&T::Localizar1), .name = "Localizar1", .parent = "PopupMenu3",
                 .caption = {"Localizar", "Localizar", "Find"}, .on = {{Click, "B_LocalizaClick"}}},
                {.is = Member(&T::N3), .name = "N3", .parent = "PopupMenu3", .caption = {"-"}},
                {.is = Member(&T::DetalhesPedido1), .name = "DetalhesPedido1", .parent = "PopupMenu3",
                 .caption = {"Detalhes Pedido", "Detalles Pedido", "Order Details"},
                 .on = {{Click, "B_DetalhePedidoClick"}}},
                {.is = Member(&T::N4), .name = "N4", .parent = "PopupMenu3", .caption = {"-"}},
                {.is = Member(&T::Imprimir1), .name = "Imprimir1", .parent = "PopupMenu3",
                 .caption = {"Imprimir", "Imprimir", "Print"}, .on = {{Click, "B_ImprimirClick"}}},

                // The filter strip.
                {.is = Member(&T::Panel1), .name = "Panel1", .at = {0, 0, 1100, 110}, .align = forms::alTop},
                {.is = Member(&T::Pnl_Almoxarifado), .name = "Pnl_Almoxarifado", .parent = "Panel1",
                 .at = {0, 0, 250, 110}, .align = forms::alLeft},
                {.is = Member(&T::Label1), .name = "Label1", .parent = "Pnl_Almoxarifado", .at = {8, 4, 170, 13},
                 .caption = {"Código Almoxarifado", "Código Almacén", "Warehouse Code"}},
                {.is = Member(&T::Memo1), .name = "Memo1", .parent = "Pnl_Almoxarifado", .at = {8, 20, 120, 80},
                 .tab = 0,
                 .hint = {"Selecione o Almoxarifado clicando na lupa ao lado ou teclando F3",
                          "Seleccione el Almacén pulsando la lupa al lado o la tecla F3",
                          "Pick the warehouse with the magnifier beside or F3"},
                 .on = {{KeyDown, "Memo1KeyDown"}, {Change, "Memo1Change"}},
                 .set = Set<forms::TMemo>([](forms::TMemo& m) { m.ScrollBars = forms::ssVertical; })},
                {.is = Member(&T::b_Almoxarifado), .name = "b_Almoxarifado", .parent = "Pnl_Almoxarifado",
                 .at = {130, 20, 23, 22}, .on = {{Click, "b_AlmoxarifadoClick"}}},
                {.is = Member(&T::LbAlmoxarifado), .name = "LbAlmoxarifado", .parent = "Pnl_Almoxarifado",
                 .at = {158, 24, 80, 13}, .caption = {"<Todos>", "<Todos>", "<All>"}, .set = Destaque(forms::clNavy)},
                {.is = Member(&T::Pn_Filtro), .name = "Pn_Filtro", .parent = "Panel1", .at = {250, 0, 420, 110},
                 .align = forms::alLeft, .visible = false},
                {.is = Member(&T::GroupBox1), .name = "GroupBox1", .parent = "Pn_Filtro", .align = forms::alClient,
                 .caption = {"Filtros", "Filtros", "Filters"}},
                {.is = Member(&T::Pnl_Campanha), .name = "Pnl_Campanha", .parent = "GroupBox1",
                 .at = {2, 15, 416, 44}, .align = forms::alTop},
                {.is = Member(&T::Label2), .name = "Label2", .parent = "Pnl_Campanha", .at = {8, 2, 100, 13},
                 .caption = {"Campanha FIFO", "Campaña FIFO", "FIFO Campaign"}},
                {.is = Member(&T::DBLkCB_Campanha), .name = "DBLkCB_Campanha", .parent = "Pnl_Campanha",
                 .at = {8, 18, 300, 21}, .tab = 1,
                 .set = Set<forms::TDBLookupComboBox>([](forms::TDBLookupComboBox& c) {
                     // The combo's value is the campaign's ID_CAMPANHA_FIFO, while the user
                     // chooses by the DESCRICAO set next. Both names must be fields of the dataset
                     // that supplies the list.
                     c.KeyField = "ID_CAMPANHA_FIFO";
                     c.ListField = "DESCRICAO";
                 })},
                {.is = Member(&T::Pnl_Regiao), .name = "Pnl_Regiao", .parent = "GroupBox1", .at = {2, 59, 416, 44},
                 .align = forms::alTop},
                {.is = Member(&T::Lbl_Regiao), .name = "Lbl_Regiao", .parent = "Pnl_Regiao", .at = {8, 2, 100, 13},
                 .caption = {"Região Venda", "Región Venta", "Sales Region"}},
                {.is = Member(&T::NumEdit1), .name = "NumEdit1", .parent = "Pnl_Regiao", .at = {8, 18, 80, 21},
                 .tab = 2, .on = {{Exit, "NumEdit1Exit"}},
                 .set = Set<formularios::TNumEdit>([](formularios::TNumEdit& e) {
                     // The region is entered as a whole number, so no decimals are offered.
                     e.SetDecimals(0);
                     e.SetShowSeparator(true);
                 })},
                {.is = Member(&T::SpeedButton1), .name = "SpeedButton1", .parent = "Pnl_Regiao",
                 .at = {90, 18, 23, 22}, .on = {{Click, "SpeedButton1Click"}}},
                {.is = Member(&T::l_DescVenda), .name = "l_DescVenda", .parent = "Pnl_Regiao",
                 .at = {118, 22, 280, 13}, .set = Destaque(forms::clNavy)},
                {.is = Member(&T::RG_BaseEstoque), .name = "RG_BaseEstoque", .parent = "Panel1",
                 .at = {700, 4, 180, 84}, .tab = 3,
                 .caption = {"Exibir detalhes com base em", "Mostrar detalles con base en", "Show details based on"},
                 .on = {{Click, "RG_BaseEstoqueClick"}}},
                {.is = Member(&T::GroupBox2), .name = "GroupBox2", .parent = "Panel1", .at = {890, 4, 180, 60},
                 .caption = {"Atualização Automática", "Actualización Automática", "Automatic Refresh"}},
                {.is = Member(&T::B_LigaTimer), .name = "B_LigaTimer", .parent = "GroupBox2", .at = {60, 16, 60, 20},
                 .tab = 4, .on = {{Click, "B_LigaTimerClick"}}},
                {.is = Member(&T::lblAtualizacaoAutomatica), .name = "lblAtualizacaoAutomatica",
                 .parent = "GroupBox2", .at = {8, 40, 164, 13},
                 .caption = {"Desativada", "Desactivada", "Off"},
                 .set = Set<forms::TLabel>([](forms::TLabel& l) {
                     // Red goes with the caption "Desativada" that the label starts with, and with
                     // the timer being left disabled when the screen is built.
                     l.Font.Color = forms::clRed;
                     l.Alignment = forms::taCenter;
                     // Centring depends on this: a label that sizes itself shrinks to its text,
                     // and there would be no room left to centre in. With a fixed size the text is
                     // centred in the 164 pixels given above, even when a longer or shorter one
                     // replaces it.
                     l.AutoSize = false;
                 })},

                // The date strip.
                {.is = Member(&T::PnlDataEntrega), .name = "PnlDataEntrega", .at = {0, 110, 1100, 30},
                 .align = forms::alTop},
                {.is = Member(&T::Label3), .name = "Label3", .parent = "PnlDataEntrega", .at = {8, 8, 150, 13},
                 .caption = {"Estoque Atualizado em ", "Existencias Actualizadas en ", "Stock Updated at "}},
                {.is = Member(&T::lbl_ultimaAtualizacaoJob), .name = "lbl_ultimaAtualizacaoJob",
                 .parent = "PnlDataEntrega", .at = {160, 8, 140, 13}, .caption = {""},
                 .set = Destaque(forms::clNavy)},
                {.is = Member(&T::Label4), .name = "Label4", .parent = "PnlDataEntrega", .at = {310, 8, 150, 13},
                 .caption = {"Entrega Programada até", "Entrega Programada hasta", "Delivery Scheduled up to"}},
                {.is = Member(&T::cxDataEntrega), .name = "cxDataEntrega", .parent = "PnlDataEntrega",
                 .at = {464, 4, 100, 21}, .tab = 5, .on = {{Exit, "cxDataEntregaExit"}}},
                {.is = Member(&T::ckbProducao_Disponivel), .name = "ckbProducao_Disponivel",
                 .parent = "PnlDataEntrega", .at = {584, 6, 280, 17}, .tab = 6,
                 .caption = {"Descontar Produção Dia do Disponível", "Descontar Producción Día del Disponible",
                             "Deduct the Day's Production from the Available"},
                 .on = {{Click, "ckbProducao_DisponivelClick"}}},

                // The grids.
                {.is = Member(&T::grdFamiliaGrupo), .name = "grdFamiliaGrupo", .at = {0, 140, 1100, 300},
                 .align = forms::alTop, .tab = 7, .on = {{KeyUp, "DBTVConsultaKeyUp"}}},
                {.is = Member(&T::grdPedidos), .name = "grdPedidos", .align = forms::alClient, .tab = 8},
                {.is = Member(&T::TimerAtualiacaoAuto), .name = "TimerAtualiacaoAuto",
                 .on = {{Timer, "TimerAtualiacaoAutoTimer"}}},
            },
        .translation = {.name = "siLang_F_ConsultaEstoqueVendas"}};
    return tela;
}

// Translates the handler names used in Declaracao into methods of the screen. The compiler checks
// the method on the right but not the text on the left, so a renamed handler has to be changed by
// hand both here and in the declaration. One entry can serve several components: B_LocalizaClick
// answers the toolbar button and the popup item alike. The handlers of the grid views are not
// listed, because MontaGradesConsulta attaches them directly to the views.
const Methods<T>& Metodos() {
    // Holds pointers to members and no object, so one table, built on first use, does for all
    // instances of the screen.
    static const Methods<T> metodos{
        {"FormCreate", &T::FormCreate},
        {"FormShow", &T::FormShow},
        {"FormClose", &T::FormClose},
        {"FormDestroy", &T::FormDestroy},
        {"B_LocalizaClick", &T::B_LocalizaClick},
        {"RG_BaseEstoqueClick", &T::RG_BaseEstoqueClick},
        {"ckbProducao_DisponivelClick", &T::ckbProducao_DisponivelClick},
        {"cxDataEntregaExit", &T::cxDataEntregaExit},
        {"SpeedButton1Click", &T::SpeedButton1Click},
        {"NumEdit1Exit", &T::NumEdit1Exit},
        {"DBTVConsultaKeyUp", &T::DBTVConsultaKeyUp},
        {"TimerAtualiacaoAutoTimer", &T::TimerAtualiacaoAutoTimer},
        {"B_LigaTimerClick", &T::B_LigaTimerClick},
        {"B_DetalhePedidoClick", &T::B_DetalhePedidoClick},
        {"B_ImprimirClick", &T::B_ImprimirClick},
        {"b_AtualizarEstoqueClick", &T::b_AtualizarEstoqueClick},
        {"b_AlmoxarifadoClick", &T::b_AlmoxarifadoClick},
        {"Memo1KeyDown", &T::Memo1KeyDown},
        {"Memo1Change", &T::Memo1Change},
    };
    return metodos;
}

}  // namespace

// Puts the screen together in a fixed order: first the declared components, then the grid views
// inside them, and last the settings that the declaration does not carry. The steps after the
// first work through the screen's component members, so they cannot be moved ahead of it.
void MontaTelaConsultaEstoque(TF_ConsultaEstoqueVendas& tela) {
    // Connects the description with the method table and gives the screen the components that the
    // lines below use.
    formularios::MontaTela(tela, Declaracao(), Metodos());
    // Needs grdFamiliaGrupo and grdPedidos in place, since it creates the banded views on them and
    // binds those to the screen's data sources.
    MontaGradesConsulta(tela);
    // The position is what identifies a choice: 0 is the physical stock and 1 the quota. Code that
    // reads the selected index depends on this order, so a new option should go at the end.
    tela.RG_BaseEstoque->SetItems({"Estoque Físico", "Cota de Estoque"});
    // The interval comes from the screen's class, so the period is changed in that constant and
    // not here.
    tela.TimerAtualiacaoAuto->Interval = TF_ConsultaEstoqueVendas::kIntervaloAtualizacao;
    // The timer is left stopped, in step with the label that says automatic refresh is off.
    // Enabling it here would let it tick while the label still shows "Desativada".
    tela.TimerAtualiacaoAuto->Enabled = false;
}

}  // namespace consulta_estoque
