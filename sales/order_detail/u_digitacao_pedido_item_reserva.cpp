/*
 * Lets the user tick pallets or boxes in a grid and inserts a reservation for the item from the
 * ticks. The base class does the shared work of screen, query, search and mass ticking from a Tipo
 * record, while the two derived pickers supply the columns and the way of reserving. Saving calls
 * the virtual Reserva, which asks for confirmation, copies what it needs from Q_Selecao into
 * vectors and passes its inserts to GravaReservasEFecha. FormCreate has to run before the first
 * search, because it keeps the statement that searches are built from.
 */
#include "sales/order_detail/u_digitacao_pedido_item_reserva.hpp"

#include <map>

#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/keys.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/regras_criterios_item.hpp"
#include "sales/order_detail/sql_criterios_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

TF_DigitacaoPedidoDetalheReservaPallet* F_DigitacaoPedidoDetalheReservaPallet = nullptr;
TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa = nullptr;

namespace {

namespace sql = sql_criterios_item;
using T = TF_DigitacaoPedidoDetalheReserva;
using campos_item::Numero;

// Prefers the owner and falls back on the global item editor when the owner is null or of another
// type. Without an editor there is no product to list or item to reserve for, hence the exception.
TF_DigitacaoPedidoDetalheProduto& EditorDe(forms::TComponent* owner) {
    if (auto* editor = dynamic_cast<TF_DigitacaoPedidoDetalheProduto*>(owner)) return *editor;
    if (F_DigitacaoPedidoDetalheProduto != nullptr) return *F_DigitacaoPedidoDetalheProduto;
    throw rtl::Exception("A reserva precisa do item do pedido.");
}

// The form name, title and search caption come from tipo; the rest is common to both pickers. The
// inherited new-record button is hidden, since rows are chosen here and not created, and the
// inherited save button becomes the reserve button.
forms::layout::Screen MontaDeclaracao(const T::Tipo& tipo) {
    using namespace forms::layout;
    using enum Event;
    return Screen{
        .form = {.name = tipo.nome_form,
                 .caption = tipo.titulo,
                 .at = {0, 0, 760, 460},
                 .on = {{Create, "FormCreate"}, {KeyPress, "FormKeyPress"}}},
        .items =
            {
                {.is = Inherited(), .name = "B_Novo", .visible = false},
                {.is = Inherited(), .name = "B_Grava", .caption = {"&Reservar", "&Reservar", "&Reserve"},
                 .on = {{Click, "B_GravaClick"}}},
                {.is = Of<forms::TPanel>(), .name = "pnlPesquisa", .at = {0, 40, 760, 36}, .align = forms::alTop},
                {.is = Member(&T::Word_Search), .name = "Word_Search", .parent = "pnlPesquisa", .at = {8, 8, 200, 21},
                 .tab = 0, .on = {{KeyDown, "Word_SearchKeyDown"}}},
                {.is = Member(&T::B_Pesquisa), .name = "B_Pesquisa", .parent = "pnlPesquisa", .at = {212, 6, 120, 25},
                 .tab = 1,
                 .caption = tipo.pesquisar,
                 .on = {{Click, "B_PesquisaClick"}}},
                {.is = Member(&T::b_SelecionarTodos), .name = "b_SelecionarTodos", .parent = "pnlPesquisa",
                 .at = {440, 6, 140, 25}, .tab = 2,
                 .caption = {"Selecionar Todos", "Seleccionar Todos", "Tick All"},
                 .on = {{Click, "b_SelecionarTodosClick"}}},
                {.is = Member(&T::b_DesmarcarTodos), .name = "b_DesmarcarTodos", .parent = "pnlPesquisa",
                 .at = {584, 6, 140, 25}, .tab = 3,
                 .caption = {"Desmarcar Todos", "Desmarcar Todos", "Untick All"},
                 .on = {{Click, "b_DesmarcarTodosClick"}}},
                {.is = Member(&T::grd_Selecao), .name = "grd_Selecao", .align = forms::alClient},
            },
        .translation = {.name = "siLang_" + tipo.nome_form}};
}

// Keeps one screen per form name, built when that picker is first opened. Returning a reference is
// sound because a std::map does not move its elements when others are added, so the pallet screen
// stays valid after the box screen is stored.
const forms::layout::Screen& Declaracao(const T::Tipo& tipo) {
    static std::map<std::string, forms::layout::Screen> telas;
    auto it = telas.find(tipo.nome_form);
    if (it == telas.end()) it = telas.emplace(tipo.nome_form, MontaDeclaracao(tipo)).first;
    return it->second;
}

// The keys must match the handler names in MontaDeclaracao. One table serves both pickers, as the
// handlers belong to the base class and reach the differences through tipo_ and the virtual
// methods.
const forms::layout::Methods<T>& Metodos() {
    static const forms::layout::Methods<T> metodos{
        {"FormCreate", &T::FormCreate},
        {"FormKeyPress", &T::FormKeyPress},
        {"B_GravaClick", &T::B_GravaClick},
        {"B_PesquisaClick", &T::B_PesquisaClick},
        {"Word_SearchKeyDown", &T::Word_SearchKeyDown},
        {"b_SelecionarTodosClick", &T::b_SelecionarTodosClick},
        {"b_DesmarcarTodosClick", &T::b_DesmarcarTodosClick},
    };
    return metodos;
}

// Columns start out read-only; MontaGrade turns editing back on for the tick column through the
// returned reference. The column name is the prefix plus the field, so ENDERECO gives
// view_SelecaoENDERECO.
grid::Column& Coluna(grid::TableView& visao, const std::string& campo, const std::string& titulo, int largura) {
    grid::Column& coluna = visao.add_column("view_Selecao" + campo, campo, titulo);
    coluna.width = largura;
    coluna.editing = false;
    return coluna;
}

// Oldest production date first, and by address within the same date. The sort index advances only
// for a column that is found: without DATA_PRODUCAO, ENDERECO would take index 0 and become the
// main sort.
void Ordena(grid::TableView& visao) {
    int indice = 0;
    for (const char* campo : {"DATA_PRODUCAO", "ENDERECO"}) {
        if (grid::Column* c = visao.column_by_field(campo)) {
            c->sort_order = grid::SortOrder::Ascending;
            c->sort_index = indice++;
        }
    }
}

// Compares with the same 1 that the check box stores when ticked and that MarcaTodos(1) writes.
bool Selecionado(const data::TDataSet& selecao) { return Numero(selecao, "SELECIONADO") == 1; }

}  // namespace

// The argument has been moved into tipo_, so the body reads the member and not the parameter. The
// grid is left to the derived constructors, because MontaGrade calls a method that is still pure
// virtual at this point.
TF_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva(forms::TComponent* owner, Tipo tipo)
    : TF_DetailGrid5(owner), editor_(EditorDe(owner)), tipo_(std::move(tipo)) {
    Q_Selecao.Name = "Q_Selecao";
    Q_Selecao.SQL.SetText(tipo_.sql);
    Q_Selecao.UpdateObject = &Upd_Selecao;
    // With cached updates a posted tick changes the local copy of the row, while the reservations
    // themselves are written by the inserts in Reserva.
    Q_Selecao.SetCachedUpdates(true);
    DS_Selecao.SetDataSet(&Q_Selecao);
    formularios::MontaTela(*this, Declaracao(tipo_), Metodos());
}

// The members are destroyed before the base form, so the data source is detached from the query
// first and nothing bound to it reads a query that is going away.
TF_DigitacaoPedidoDetalheReserva::~TF_DigitacaoPedidoDetalheReserva() { DS_Selecao.SetDataSet(nullptr); }

// Must be called from the constructor of the concrete picker, where MontaColunas already
// dispatches to its override. The tick column is added first so that it stands at the left, and
// Ordena comes after MontaColunas because it looks up columns that must exist by then.
void TF_DigitacaoPedidoDetalheReserva::MontaGrade() {
    grid::TableView& visao = grd_Selecao->CreateView("view_Selecao");
    view_Selecao = &visao;
    visao.apply_style_sheet(grid::windows_standard_sheet());
    visao.options.group_by_box = false;
    visao.options.inserting = false;
    visao.options.deleting = false;
    // The grid identifies its records by the same field that MarcaTodos passes to Locate, which is
    // what lets a record key taken from the view find its row in the query.
    visao.key_field_names = tipo_.chave;
    grid::Column& marca = Coluna(visao, "SELECIONADO", " ", 30);
    marca.editing = true;
    marca.properties.kind = grid::EditorKind::CheckBox;
    marca.properties.value_checked = 1;
    marca.properties.value_unchecked = 0;
    // Posts the tick as soon as it is clicked, so Reserva finds it in the query even if the user
    // goes straight to the reserve button without leaving the row.
    marca.properties.immediate_post = true;
    MontaColunas(visao);
    Ordena(visao);
    grd_Selecao->AddLevel("grd_SelecaoLevel1", visao);
    grd_Selecao->BindView(visao, DS_Selecao);
}

void TF_DigitacaoPedidoDetalheReserva::FormCreate(forms::TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Keeps the statement without any search condition. It must be taken before B_PesquisaClick
    // first changes the text.
    SQL_Original = Q_Selecao.SQL.Text();
}

// Enter stays where it is: it searches in the search field and nothing else.
void TF_DigitacaoPedidoDetalheReserva::FormKeyPress(forms::TObject*, char32_t&) {}

// Takes the place of a record editor's save: there is no edited record to post, and the concrete
// picker decides what to insert.
void TF_DigitacaoPedidoDetalheReserva::B_GravaClick(forms::TObject*) { Reserva(); }

// The searched text is a bound parameter, never part of the statement.
void TF_DigitacaoPedidoDetalheReserva::B_PesquisaClick(forms::TObject*) {
    // The query is closed before its text changes, and the text restarts from the original so that
    // conditions of successive searches do not pile up. Reopening reads the list anew, so ticks
    // made before a search are not carried over to its result.
    Q_Selecao.Close();
    Q_Selecao.SQL.SetText(SQL_Original);
    const std::string texto = rtl::Trim(Word_Search->Text());
    // A blank search lists everything again. Otherwise the text matches anywhere in the number: 12
    // is bound as %12% and finds both 120 and 3120. The PESQUISA parameter exists only in the
    // extended statement, so it is set inside this branch.
    if (!texto.empty()) {
        Q_Selecao.SQL.SetText(SQL_Original + tipo_.condicao_busca);
        Q_Selecao.ParamByName("PESQUISA").AsString("%" + texto + "%");
    }
    // Bound again on each search, after the statement has been set, because the parameters belong
    // to the text just assigned.
    Q_Selecao.ParamByName("SEQUENCIAL_PRODUTO").AsFloat(Numero(*editor_.MainTable, "SEQUENCIAL_PRODUTO"));
    Q_Selecao.Open();
}

void TF_DigitacaoPedidoDetalheReserva::Word_SearchKeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    // Enter in the search field acts as a click on the search button.
    if (Key == forms::VK_RETURN) B_Pesquisa->Click();
}

void TF_DigitacaoPedidoDetalheReserva::b_SelecionarTodosClick(forms::TObject*) { MarcaTodos(1); }

void TF_DigitacaoPedidoDetalheReserva::b_DesmarcarTodosClick(forms::TObject*) { MarcaTodos(0); }

// Ticks through the query, not the grid, and touches the rows that pass the grid's filter. A row
// that the user has filtered out keeps the tick it had.
void TF_DigitacaoPedidoDetalheReserva::MarcaTodos(int Valor) {
    if (!Q_Selecao.Active()) return;
    Q_Selecao.First();
    std::vector<rtl::Variant> chaves;
    // The keys are collected before the first change, because posting a row can alter the set the
    // view shows, for instance when it is filtered on the tick itself.
    for (const int registro : view_Selecao->filtered_records()) chaves.push_back(view_Selecao->record_key(registro));
    // Stops the bound controls from following the cursor through the loop; they are enabled again
    // when this object leaves scope, also after an exception.
    forms::ControlsDisabled quietos(Q_Selecao);
    for (const rtl::Variant& chave : chaves) {
        // A key that no longer finds its row is skipped, so that the edit below cannot fall on
        // whichever row happens to be current.
        if (!Q_Selecao.Locate(tipo_.chave, chave)) continue;
        Q_Selecao.Edit();
        Q_Selecao.FieldByName("SELECIONADO").AsFloat(Valor);
        Q_Selecao.Post();
    }
}

// The inserts arrive as a function so that both pickers share the same ending.
void TF_DigitacaoPedidoDetalheReserva::GravaReservasEFecha(const std::function<void()>& insere) {
    try {
        insere();
    } catch (...) {
        Editor().AtualizaDadosReserva();
        Close();
        // Rethrows the exception of the insert unchanged, so the error still reaches the caller
        // after the refresh and the close.
        throw;
    }
    Editor().AtualizaDadosReserva();
    Close();
}

// ---------------------------------------------------------------- pallets

TF_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet(forms::TComponent* owner)
    : TF_DigitacaoPedidoDetalheReserva(owner, {.nome_form = "F_DigitacaoPedidoDetalheReservaPallet",
                                               .titulo = {"Detalhe - Seleção de Pallet", "Detalle - Selección de Pallet",
                                                          "Detail - Pallet Selection"},
                                               .pesquisar = {"&Pesquisar Pallet", "&Buscar Pallet", "&Search Pallet"},
                                               .sql = sql::SelecaoPallet(),
                                               .chave = "ID_PALLET",
                                               .condicao_busca = " WHERE CAST(TMP.ID_PALLET AS varchar) LIKE :PESQUISA"}) {
    MontaGrade();
}

TF_DigitacaoPedidoDetalheReservaPallet::~TF_DigitacaoPedidoDetalheReservaPallet() {
    if (F_DigitacaoPedidoDetalheReservaPallet == this) F_DigitacaoPedidoDetalheReservaPallet = nullptr;
}

// QUANTIDADE is shown here and is also the figure that Reserva hands to the distribution.
// DATA_PRODUCAO and ENDERECO are the columns Ordena looks for; removing one would drop it from the
// sort without an error.
void TF_DigitacaoPedidoDetalheReservaPallet::MontaColunas(grid::TableView& visao) {
    Coluna(visao, "ID_PALLET", "Pallet", 80);
    Coluna(visao, "CAMARA", "Câmara", 140);
    Coluna(visao, "ENDERECO", "Endereço", 140);
    Coluna(visao, "DATA_PRODUCAO", "Menor Data Produção", 120);
    Coluna(visao, "DATA_VALIDADE", "Menor Data Validade", 120);
    Coluna(visao, "QUANTIDADE", "Disponível", 80);
}

// Reserves pallets by quantity: the split is worked out for the whole list first and the inserts
// follow. Any answer other than yes returns with the picker still open and the ticks in place.
void TF_DigitacaoPedidoDetalheReservaPallet::Reserva() {
    if (forms::MessageDlg("Deseja incluir os Pallet's selecionados na reserva?", forms::mtConfirmation,
                          forms::mbYesNo) != forms::mrYes)
        return;
    TF_DigitacaoPedidoDetalheProduto& editor = Editor();
    const data::TDataSet& item = *editor.MainTable;
    std::vector<criterios_item::PalletSelecionado> linhas;
    std::vector<rtl::Variant> pallets;
    {
        // The inner block ends the disabling of the controls as soon as the rows are copied,
        // before anything is inserted or closed.
        forms::ControlsDisabled quietos(Q_Selecao);
        for (Q_Selecao.First(); !Q_Selecao.Eof(); Q_Selecao.Next()) {
            // Unticked rows are copied too, with their flag. Both vectors grow together, so index
            // i means the same pallet in linhas, in pallets and in the result of the distribution.
            linhas.push_back({.selecionado = Selecionado(Q_Selecao), .quantidade = Numero(Q_Selecao, "QUANTIDADE")});
            pallets.push_back(Q_Selecao.FieldByName("ID_PALLET").Value());
        }
    }
    // The distribution is given the item's quantity, the total already reserved and the rows in
    // query order, and answers with an optional quantity for a row.
    const auto reservas =
        criterios_item::DistribuiReservaPallet(Numero(item, "QUANTIDADE"), Numero(editor.Q_Reserva, "TOTAL_RESERVA"), linhas);
    // Capturing by reference is sound because the function runs before GravaReservasEFecha
    // returns, while the vectors and the item row are still there.
    GravaReservasEFecha([&] {
        for (std::size_t i = 0; i < reservas.size(); ++i) {
            // An empty entry means that nothing is to be reserved from this pallet, so no row is
            // written for it. The others carry the quantity bound below.
            if (!reservas[i]) continue;
            data::TQuery insere;
            insere.SQL.SetText(sql::InsereReservaPallet());
            insere.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(item, "SEQUENCIAL_ITEM_PEDIDO"));
            insere.ParamByName("ID_PALLET").Value(pallets[i]);
            insere.ParamByName("USUARIO_RESERVA").AsString(U_ZAVRO::UsuarioAtual());
            insere.ParamByName("QUANTIDADE_RESERVADA").AsFloat(*reservas[i]);
            insere.ExecSQL();
        }
    });
}

// ---------------------------------------------------------------- boxes

TF_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa(forms::TComponent* owner)
    : TF_DigitacaoPedidoDetalheReserva(owner, {.nome_form = "F_DigitacaoPedidoDetalheReservaCaixa",
                                               .titulo = {"Detalhe - Seleção de Caixas", "Detalle - Selección de Cajas",
                                                          "Detail - Box Selection"},
                                               .pesquisar = {"&Pesquisar Caixa", "&Buscar Caja", "&Search Box"},
                                               .sql = sql::SelecaoCaixa(),
                                               .chave = "ID_LOTE_ENTRADA",
                                               .condicao_busca = " WHERE CAST(T.NUMERO_CAIXA AS varchar) LIKE :PESQUISA"}) {
    MontaGrade();
}

TF_DigitacaoPedidoDetalheReservaCaixa::~TF_DigitacaoPedidoDetalheReservaCaixa() {
    if (F_DigitacaoPedidoDetalheReservaCaixa == this) F_DigitacaoPedidoDetalheReservaCaixa = nullptr;
}

// The row's key, ID_LOTE_ENTRADA, is not among these columns: the user sees and searches by
// NUMERO_CAIXA, while ticking and inserting work with the key.
void TF_DigitacaoPedidoDetalheReservaCaixa::MontaColunas(grid::TableView& visao) {
    Coluna(visao, "NUMERO_CAIXA", "Caixa", 80);
    Coluna(visao, "DATA_PRODUCAO", "Data Produção", 110);
    Coluna(visao, "DATA_VALIDADE", " Data Validade", 110);
    Coluna(visao, "CAMARA", "Câmara", 140);
    Coluna(visao, "ENDERECO", "Endereço", 140);
    Coluna(visao, "ID_PALLET", "Pallet", 80);
}

// Unlike the pallet picker, this one keeps just the keys of the ticked rows. A box is inserted
// without a quantity, so nothing is divided or compared with the item's quantity here.
void TF_DigitacaoPedidoDetalheReservaCaixa::Reserva() {
    if (forms::MessageDlg("Deseja incluir as Caixas selecionados na reserva?", forms::mtConfirmation,
                          forms::mbYesNo) != forms::mrYes)
        return;
    TF_DigitacaoPedidoDetalheProduto& editor = Editor();
    const data::TDataSet& item = *editor.MainTable;
    std::vector<rtl::Variant> lotes;
    {
        // Scans the whole query, not just what the grid shows, so a ticked box hidden by a grid
        // filter is reserved as well.
        forms::ControlsDisabled quietos(Q_Selecao);
        for (Q_Selecao.First(); !Q_Selecao.Eof(); Q_Selecao.Next())
            if (Selecionado(Q_Selecao)) lotes.push_back(Q_Selecao.FieldByName("ID_LOTE_ENTRADA").Value());
    }
    GravaReservasEFecha([&] {
        // With no box ticked the loop does nothing, yet the editor's figures are still refreshed
        // and the picker closes.
        for (const rtl::Variant& lote : lotes) {
            data::TQuery insere;
            insere.SQL.SetText(sql::InsereReservaCaixa());
            insere.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(item, "SEQUENCIAL_ITEM_PEDIDO"));
            insere.ParamByName("ID_LOTE_ENTRADA").Value(lote);
            insere.ParamByName("USUARIO_RESERVA").AsString(U_ZAVRO::UsuarioAtual());
            insere.ExecSQL();
        }
    });
}

}  // namespace pedidos
