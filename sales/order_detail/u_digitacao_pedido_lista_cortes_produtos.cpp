/*
 * Builds the list of product cuts for one customer and carries out the discarding or reclaiming of
 * the ticked ones. The constructor wires two queries to two grids, and each opening of a query
 * takes its parameters from the order detail's header row and the filter radio group. Ticks are
 * posted to the FLAG field of the cached pending query, which both actions then walk to collect
 * item keys. The keys go into the shared IN-clause list before the SQL statement runs, so that
 * order must hold. Afterwards the lists are read again, or the form closes with mrOk.
 */
#include "sales/order_detail/u_digitacao_pedido_lista_cortes_produtos.hpp"

#include <string>
#include <vector>

#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/grid/style.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/order_detail/limites_valor_pendente.hpp"
#include "sales/order_detail/sql_cortes_produto.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/apoio_dialogos_pedido.hpp"

namespace pedidos {

// Null while no list is open; the destructor resets it only if it still points to the instance
// being destroyed.
TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos = nullptr;

namespace {

namespace sqlc = sql_cortes_produto;

// Runs in the constructor's initialiser list, because detalhe_ is a reference and must be bound at
// once. A null owner, or one of another class, fails the cast and falls back to the global detail.
// With neither present the exception stops the construction, so a built form always has a detail,
// which must outlive it.
TF_DigitacaoPedidoDetalhe& DetalheDaLista(forms::TComponent* owner) {
    if (auto* detalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(owner)) return *detalhe;
    if (F_DigitacaoPedidoDetalhe != nullptr) return *F_DigitacaoPedidoDetalhe;
    throw rtl::Exception("A tela do pedido não está aberta.");
}

// The static is built on the first call and shared by later instances, so nothing belonging to one
// form may go into it. Controls are tied to the form through member pointers and handlers through
// names, which have to match the entries in Metodos().
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DigitacaoPedidoListaCortesProdutos;
    // Makes the three tick buttons alike. In the panel of width 140, a left of 8 and a width of
    // 124 leave 8 on the right as well; tops of 8, 38 and 68 with a height of 25 leave gaps of 5.
    const auto botao = [](auto membro, const char* nome, int top, Texts texto, const char* clique) {
        return Item{.is = Member(membro), .name = nome, .parent = "pnlBotoes", .at = {8, top, 124, 25},
                    .caption = std::move(texto), .on = {{Click, clique}}};
    };
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoListaCortesProdutos",
                 .caption = {"Lista de Cortes de Produtos", "Lista de Cortes de Productos", "Product Cuts"},
                 .at = {0, 0, 1000, 540},
                 .icons = forms::TBorderIcons{forms::biSystemMenu, forms::biMinimize, forms::biMaximize},
                 .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::btnRecuperar), .name = "btnRecuperar", .parent = "ToolBar1",
             .caption = {"&Recuperar", "&Recuperar", "&Reclaim"},
             .hint = {"Recuperar Produto", "Recuperar Producto", "Reclaim Product"},
             .on = {{Click, "btnRecuperarClick"}}},
            {.is = Member(&T::btnDescartar), .name = "btnDescartar", .parent = "ToolBar1",
             .caption = {"&Descartar", "&Descartar", "&Discard"},
             .hint = {"Descartar Produto", "Descartar Producto", "Discard Product"},
             .on = {{Click, "btnDescartarClick"}}},
            {.is = Inherited(), .name = "B_Sair", .caption = {"&Sair", "&Salir", "&Exit"}},
            {.is = Member(&T::Recuperar1), .name = "Recuperar1", .parent = "PopupMenu3",
             .caption = {"Recuperar", "Recuperar", "Reclaim"}, .on = {{Click, "btnRecuperarClick"}}},
            {.is = Member(&T::Descartar1), .name = "Descartar1", .parent = "PopupMenu3",
             .caption = {"Descartar", "Descartar", "Discard"}, .on = {{Click, "btnDescartarClick"}}},
            {.is = Member(&T::rdgTipoFiltro), .name = "rdgTipoFiltro", .at = {0, 0, 1000, 54}, .align = forms::alTop,
             .tab = 0, .caption = {"Filtro", "Filtro", "Filter"}, .on = {{Click, "rdgTipoFiltroClick"}},
             .set = Set<forms::TRadioGroup>([](forms::TRadioGroup& g) {
                 g.Columns = 2;
                 // The order of these texts is the filter's meaning: position 0 must stay
                 // kFiltroTodos and position 1 kFiltroMeuPedido, since DefineParametros compares
                 // the index alone.
                 g.SetItems({"Todos", "Meu Pedido"});
                 // Set after the items, as an index can only select an entry that exists.
                 g.SetItemIndex(kFiltroTodos);
             })},
            {.is = Member(&T::pgCtlListaCortesProdutos), .name = "pgCtlListaCortesProdutos", .at = {0, 48, 1000, 430},
             .align = forms::alClient,
             .tab = 1},
            {.is = Member(&T::tabPendentes), .name = "tabPendentes", .parent = "pgCtlListaCortesProdutos",
             .at = {0, 0, 992, 400}, .caption = {"Pendentes", "Pendientes", "Pending"}},
            {.is = Member(&T::pnlBotoes), .name = "pnlBotoes", .parent = "tabPendentes", .at = {0, 0, 140, 400},
             .align = forms::alRight},
            botao(&T::btnSelecionarTodos, "btnSelecionarTodos", 8,
                  {"Selecionar Todos", "Seleccionar Todos", "Tick All"}, "btnSelecionarTodosClick"),
            botao(&T::btnDesmarcarTodos, "btnDesmarcarTodos", 38, {"Desmarcar Todos", "Desmarcar Todos", "Untick All"},
                  "btnDesmarcarTodosClick"),
            botao(&T::btnInverterSelecao, "btnInverterSelecao", 68,
                  {"Inverter Seleção", "Invertir Selección", "Invert the Ticks"}, "btnInverterSelecaoClick"),
            {.is = Member(&T::cxGridPendentes), .name = "cxGridPendentes", .parent = "tabPendentes",
             .align = forms::alClient},
            {.is = Member(&T::tabDescartados), .name = "tabDescartados", .parent = "pgCtlListaCortesProdutos",
             .at = {0, 0, 992, 400}, .caption = {"Descartados", "Descartados", "Discarded"}},
            {.is = Member(&T::cxGridDescartados), .name = "cxGridDescartados", .parent = "tabDescartados",
             .align = forms::alClient},
        }};
    return tela;
}

// Maps the handler names used in Declaracao() to methods. The toolbar buttons and their popup menu
// twins share a name, so either way in runs the same method.
const forms::layout::Methods<TF_DigitacaoPedidoListaCortesProdutos>& Metodos() {
    using T = TF_DigitacaoPedidoListaCortesProdutos;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"rdgTipoFiltroClick", &T::rdgTipoFiltroClick},
        {"btnSelecionarTodosClick", &T::btnSelecionarTodosClick},
        {"btnDesmarcarTodosClick", &T::btnDesmarcarTodosClick},
        {"btnInverterSelecaoClick", &T::btnInverterSelecaoClick},
        {"btnDescartarClick", &T::btnDescartarClick},
        {"btnRecuperarClick", &T::btnRecuperarClick},
    };
    return metodos;
}

// One grid column as plain data, which MontaVisao turns into a real column. The arrays below are
// in display order.
struct ColunaCorte {
    // Names the dataset field and also ends the column's component name, so renaming it changes
    // what find_column has to look for.
    const char* campo;
    const char* titulo;
    // Zero-based position in the band list handed to MontaVisao; that list must be long enough for
    // the highest value used.
    int banda;
    int largura;
    const char* formato;  // "" keeps the field's own
};

// Band 0: the tick and the item; "Corte"; unit and values; "Estoque
// Diponível"; who cut it and why.
constexpr ColunaCorte kColunasPendentes[] = {
    {"FLAG", "...", 0, 30, ""},
    {"CODIGO_PRODUTO", "Código", 0, 60, ""},
    {"DESCRICAO_PRODUTO", "Descrição", 0, 200, ""},
    {"NUMERO_PEDIDO", "Pedido", 0, 60, ""},
    {"QTDE_CORTE", "Qtde", 1, 60, ""},
    {"PESO_CORTE", "KG", 1, 80, "###,##0.000"},
    {"CODIGO_UNIDADE_MEDIDO", "Unid.", 2, 40, ""},
    {"VALOR_UNITARIO", "Vlr. Unit.", 2, 80, "###,##0.0000"},
    {"VALOR_TOTAL_ITEM", "Vlr. Total Item", 2, 90, "###,##0.00"},
    {"DISPONIVEL_CAIXA", "Qtde", 3, 60, ""},
    {"DISPONIVEL_PESO", "KG", 3, 80, "###,##0.000"},
    {"DATA_CORTE", "Data Corte", 4, 110, ""},
    {"USUARIO_CORTE", "Usuário Corte", 4, 150, ""},
    {"SEQUENCIAL_ITEM_PEDIDO", "", 4, 60, ""},
    {"JUSTIFICATIVA_CORTE", "Justificativa Corte", 4, 250, ""},
};

// Three bands here, 0 to 2: the item, the cut quantities, then the unit, the price and who
// discarded it. There is no FLAG column, so nothing in this grid can be ticked.
constexpr ColunaCorte kColunasDescartados[] = {
    {"CODIGO_PRODUTO", "Código", 0, 60, ""},
    {"DESCRICAO_PRODUTO", "Descrição", 0, 200, ""},
    {"NUMERO_PEDIDO", "Pedido", 0, 60, ""},
    {"QTDE_CORTE", "Qtde", 1, 60, ""},
    {"PESO_CORTE", "KG", 1, 80, "###,##0.000"},
    {"CODIGO_UNIDADE_MEDIDO", "Unid.", 2, 40, ""},
    {"VALOR_UNITARIO", "Vlr. Unit.", 2, 80, "###,##0.0000"},
    {"DATA_DESCARTE", "Data Descarte", 2, 110, ""},
    {"USUARIO_DESCARTE", "Usuário Descarte", 2, 150, ""},
};

// Sets up either grid from its column table. Bands are added before columns because band_index
// refers to them by position. Columns are named prefix plus field, so "cxGridPendentesDBBTV" and
// "FLAG" give "cxGridPendentesDBBTVFLAG", the name MontaGrades looks up.
template <std::size_t N>
void MontaVisao(grid::BandedTableView& visao, const std::string& prefixo, const ColunaCorte (&colunas)[N],
                std::initializer_list<const char*> bandas, std::initializer_list<const char*> somas) {
    visao.apply_style_sheet(grid::windows_standard_sheet());
    visao.options.group_by_box = false;
    visao.options.inserting = false;
    visao.options.deleting = false;
    visao.options.footer = true;
    // The item key identifies a record in both grids, even in the discarded one, which has no
    // column for it.
    visao.key_field_names = "SEQUENCIAL_ITEM_PEDIDO";
    for (const char* banda : bandas) visao.add_band(banda);
    for (const ColunaCorte& c : colunas) {
        grid::Column& coluna = visao.add_column(prefixo + c.campo, c.campo, c.titulo);
        coluna.band_index = c.banda;
        coluna.width = c.largura;
        // Read-only is the rule for both grids; MontaGrades opens the tick column again
        // afterwards.
        coluna.editing = false;
        // The key column stays in the view but hidden, as MarcaLinhas reads its value from there.
        // Going through std::string compares the text; comparing two const char pointers would
        // compare addresses.
        coluna.visible = std::string(c.campo) != "SEQUENCIAL_ITEM_PEDIDO";
        if (*c.formato != '\0') coluna.properties.display_format = c.formato;
    }
    for (const char* campo : somas) {
        grid::SummaryItem soma;
        soma.column_name = prefixo + campo;
        soma.field_name = campo;
        soma.kind = grid::SummaryKind::Sum;
        const std::string nome(campo);
        // Weights are summed to three decimals and box counts as whole numbers: a total of 1234.5
        // shows as 1,234.500 under KG, given a comma as thousands separator.
        soma.format = nome == "PESO_CORTE" || nome == "DISPONIVEL_PESO" ? "###,##0.000" : "###,##0";
        visao.footer_summaries.push_back(soma);
    }
}

// Puts the formats on the dataset's fields. It serves both queries, so a field that one of them
// lacks is skipped instead of being an error.
void FormataCampos(data::TDataSet& dados) {
    const auto formata = [&dados](const char* campo, const char* formato) {
        if (data::TField* f = dados.FindField(campo)) f->DisplayFormat = formato;
    };
    formata("VALOR_UNITARIO", "###,##0.0000");
    formata("VALOR_TOTAL_ITEM", "###,##0.00");
    formata("PESO_CORTE", "###,##0.000");
    formata("DISPONIVEL_PESO", "###,##0.000");
}

// Reads NULL as zero, which the callers rely on: a NULL tick is unticked, a NULL stock counts as
// none, and a NULL total adds nothing.
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

bool Marcado(const data::TDataSet& dados) { return Numero(dados.FieldByName("FLAG")) == 1; }

// The pending cuts walked from the first, the current one kept.
template <class Fn>
void PercorrePendentes(data::TQuery& pendentes, Fn&& fn) {
    // Keeps the grid from following the cursor row by row; the guard's destructor switches the
    // controls back on, also when fn throws.
    forms::ControlsDisabled quietos(pendentes);
    // The row is remembered by key because the walk ends at Eof. On an empty query the variant
    // stays clear, which skips the Locate below.
    const rtl::Variant atual =
        pendentes.IsEmpty() ? rtl::Variant() : pendentes.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
    // fn takes no argument and reads the current row of the query itself, so it must not move the
    // cursor, or rows would be skipped or seen twice.
    for (pendentes.First(); !pendentes.Eof(); pendentes.Next()) fn();
    if (!atual.is_clear()) pendentes.Locate("SEQUENCIAL_ITEM_PEDIDO", atual);
}

// Runs one statement on a query of its own, leaving the two list queries alone. The order
// parameter is bound only if a value is given: the discard passes none, the reclaim passes the
// open order. The chosen items are not parameters; they must already be in the IN-clause list.
void Executa(const std::string& sql, const rtl::Variant& pedido = rtl::Variant()) {
    data::TQuery q;
    q.SQL.SetText(sql);
    if (!pedido.is_clear()) q.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
    q.ExecSQL();
}

}  // namespace

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(forms::TComponent* owner)
    : TF_Single_Form5(owner), detalhe_(DetalheDaLista(owner)) {
    Q_Pendentes.Name = "Q_Pendentes";
    Q_Pendentes.SQL.SetText(sqlc::Q_Pendentes());
    Q_Pendentes.UpdateObject = &UPD_Pendentes;
    // With cached updates a Post stays in memory, so ticking a row writes nothing to the database.
    Q_Pendentes.SetCachedUpdates(true);
    // The handlers are set before anything can open the queries, since BeforeOpen is what fills
    // their parameters.
    Q_Pendentes.BeforeOpen = [this](data::TDataSet& d) { Q_PendentesBeforeOpen(d); };
    Q_Pendentes.AfterOpen = [this](data::TDataSet& d) { Q_PendentesAfterOpen(d); };
    DS_Pendentes.SetDataSet(&Q_Pendentes);
    Q_Descartados.Name = "Q_Descartados";
    Q_Descartados.SQL.SetText(sqlc::Q_Descartados());
    Q_Descartados.SetCachedUpdates(true);
    Q_Descartados.BeforeOpen = [this](data::TDataSet& d) { Q_DescartadosBeforeOpen(d); };
    Q_Descartados.AfterOpen = [this](data::TDataSet& d) { Q_DescartadosAfterOpen(d); };
    DS_Descartados.SetDataSet(&Q_Descartados);
    // The controls must exist before MontaGrades, which dereferences both grid pointers that this
    // call fills in.
    formularios::MontaTela(*this, Declaracao(), Metodos());
    MontaGrades();
}

TF_DigitacaoPedidoListaCortesProdutos::~TF_DigitacaoPedidoListaCortesProdutos() {
    if (F_DigitacaoPedidoListaCortesProdutos == this) F_DigitacaoPedidoListaCortesProdutos = nullptr;
    // The data sources let go of the queries while both are still alive, as the members are
    // destroyed right after this body.
    DS_Pendentes.SetDataSet(nullptr);
    DS_Descartados.SetDataSet(nullptr);
}

void TF_DigitacaoPedidoListaCortesProdutos::MontaGrades() {
    grid::BandedTableView& pendentes = cxGridPendentes->CreateBandedView("cxGridPendentesDBBTV");
    cxGridPendentesDBBTV = &pendentes;
    MontaVisao(pendentes, "cxGridPendentesDBBTV", kColunasPendentes, {"", "Corte", "", "Estoque Diponível", ""},
               {"QTDE_CORTE", "PESO_CORTE", "DISPONIVEL_CAIXA", "DISPONIVEL_PESO"});
    // The lookup is dereferenced unchecked, so the FLAG row must stay in kColunasPendentes.
    grid::Column& flag = *pendentes.find_column("cxGridPendentesDBBTVFLAG");
    cxGridPendentesDBBTVFLAG = &flag;
    flag.editing = true;
    flag.properties.kind = grid::EditorKind::CheckBox;
    // The same 1 and 0 that MarcaLinhas writes and Marcado tests; all three have to change
    // together.
    flag.properties.value_checked = 1;
    flag.properties.value_unchecked = 0;
    flag.properties.immediate_post = true;
    cxGridPendentes->AddLevel("cxGridPendentesLevel1", pendentes);
    cxGridPendentes->BindView(pendentes, DS_Pendentes);

    grid::BandedTableView& descartados = cxGridDescartados->CreateBandedView("cxGridDescartadosDBBTV");
    cxGridDescartadosDBBTV = &descartados;
    MontaVisao(descartados, "cxGridDescartadosDBBTV", kColunasDescartados, {"", "Corte", ""},
               {"QTDE_CORTE", "PESO_CORTE"});
    cxGridDescartados->AddLevel("cxGridDescartadosLevel1", descartados);
    cxGridDescartados->BindView(descartados, DS_Descartados);
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    OrdenaBarra(*ToolBar1, {btnRecuperar, btnDescartar, B_Sair});
    pgCtlListaCortesProdutos->SetActivePage(tabPendentes);
    ReabreListas();
}

// Closing first is what makes Open run the query again with fresh parameters. Ticks not yet acted
// on are lost with the cached rows.
void TF_DigitacaoPedidoListaCortesProdutos::ReabreListas() {
    Q_Pendentes.Close();
    Q_Pendentes.Open();
    Q_Descartados.Close();
    Q_Descartados.Open();
}

// Both queries declare the same three parameters, so one method serves them. Called from
// BeforeOpen, it picks up the header row and filter as they stand at each opening; "Meu Pedido"
// sends 1 in LISTA_PEDIDOS, otherwise 0.
void TF_DigitacaoPedidoListaCortesProdutos::DefineParametros(data::TQuery& consulta) {
    data::TDataSet& cabecalho = *detalhe_.MainTable;
    consulta.ParamByName("CODIGO_CLIENTE").Value(cabecalho.FieldByName("CODIGO_CLIENTE").Value());
    consulta.ParamByName("SEQUENCIAL_PEDIDO").Value(cabecalho.FieldByName("SEQUENCIAL_PEDIDO").Value());
    consulta.ParamByName("LISTA_PEDIDOS").AsInteger(rdgTipoFiltro->ItemIndex() == kFiltroMeuPedido ? 1 : 0);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesBeforeOpen(data::TDataSet&) { DefineParametros(Q_Pendentes); }

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen(data::TDataSet& DataSet) {
    // With no pending cut there is nothing to act on, so buttons, menu items and the tick panel
    // are switched off together, and on again once a reopening finds rows.
    const bool ha = !DataSet.IsEmpty();
    btnRecuperar->SetEnabled(ha);
    btnDescartar->SetEnabled(ha);
    Recuperar1->Enabled = ha;
    Descartar1->Enabled = ha;
    U_ZAVRO::HabilitaControles(*pnlBotoes, ha);
    FormataCampos(DataSet);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosBeforeOpen(data::TDataSet&) {
    DefineParametros(Q_Descartados);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen(data::TDataSet& DataSet) { FormataCampos(DataSet); }

// The filter is applied by the queries, not by the grids, so a change means reading both lists
// again.
void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick(forms::TObject*) {
    if (!Q_Pendentes.Active() && !Q_Descartados.Active()) return;  // still being built
    ReabreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::MarcaLinhas(Marca marca) {
    if (!Q_Pendentes.Active()) return;
    grid::TableView& visao = *cxGridPendentesDBBTV;
    std::vector<rtl::Variant> chaves;
    // The rows come from the view, so the ticks follow what the grid lists. Keys are collected
    // first because Locate and Post below move and change the dataset under the view.
    for (int r = 0; r < visao.row_count(); ++r)
        chaves.push_back(visao.value(visao.row(r).record_index, "SEQUENCIAL_ITEM_PEDIDO"));
    forms::ControlsDisabled quietos(Q_Pendentes);
    for (const rtl::Variant& chave : chaves) {
        if (!Q_Pendentes.Locate("SEQUENCIAL_ITEM_PEDIDO", chave)) continue;
        const bool marcado = Marcado(Q_Pendentes);
        const bool fica = marca == Marca::Todos ? true : marca == Marca::Nenhum ? false : !marcado;
        // Rows already in the wanted state are not edited, which spares a needless Post for each.
        if (fica == marcado) continue;
        Q_Pendentes.Edit();
        Q_Pendentes.FieldByName("FLAG").AsFloat(fica ? 1 : 0);
        Q_Pendentes.Post();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick(forms::TObject*) { MarcaLinhas(Marca::Todos); }
void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick(forms::TObject*) { MarcaLinhas(Marca::Nenhum); }
void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick(forms::TObject*) { MarcaLinhas(Marca::Inverte); }

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(forms::TObject*) {
    if (!btnDescartar->Enabled()) return;
    std::vector<rtl::Variant> escolhidos;
    PercorrePendentes(Q_Pendentes, [&] {
        if (Marcado(Q_Pendentes))
            escolhidos.emplace_back(Q_Pendentes.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat());
    });
    // The list is cleared even if nothing was ticked, so keys from an earlier action cannot be
    // taken along.
    U_ZAVRO::LimpaClausulaIn(sqlc::CHAVE_ITENS_CORTE);
    if (!escolhidos.empty()) U_ZAVRO::InsereClausulaIn(sqlc::CHAVE_ITENS_CORTE, escolhidos);
    if (escolhidos.empty())
        forms::rules::Enforce(forms::rules::Warning(kSemItensDescarte), "btnDescartarClick", "itens selecionados");
    if (forms::MessageDlg(kConfirmaDescarte, forms::mtConfirmation, {forms::mbYes, forms::mbNo}) != forms::mrYes)
        return;
    Executa(sqlc::DescartaCortes());
    // Both lists are read again, as a discarded cut leaves the first and belongs in the second.
    ReabreListas();
}

// Collects the ticked cuts that can be served and their total value. With ticked cuts worth 100,
// 50 and 30, the second having no boxes in stock, marcados is 3, two keys are kept and
// valorPendente is 130.
void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(forms::TObject*) {
    if (!btnRecuperar->Enabled()) return;
    std::vector<rtl::Variant> comEstoque;
    double valorPendente = 0;
    int marcados = 0;
    PercorrePendentes(Q_Pendentes, [&] {
        if (!Marcado(Q_Pendentes)) return;
        ++marcados;
        // Weight and boxes must both be above zero; one of them missing is enough to leave the cut
        // out of the keys and of the value.
        if (Numero(Q_Pendentes.FieldByName("DISPONIVEL_PESO")) <= 0 ||
            Numero(Q_Pendentes.FieldByName("DISPONIVEL_CAIXA")) <= 0)
            return;
        comEstoque.emplace_back(Q_Pendentes.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat());
        valorPendente += Numero(Q_Pendentes.FieldByName("VALOR_TOTAL_ITEM"));
    });
    U_ZAVRO::LimpaClausulaIn(sqlc::CHAVE_ITENS_CORTE);
    if (!comEstoque.empty()) U_ZAVRO::InsereClausulaIn(sqlc::CHAVE_ITENS_CORTE, comEstoque);

    // Comes before the statement, so the limits are checked while the order is still unchanged.
    VerificaLimitesValorPendente(detalhe_, valorPendente, "btnRecuperarClick");
    // Counts ticks, not served cuts: this warning is about an empty selection and does not appear
    // when the ticked items merely lack stock.
    if (marcados == 0)
        forms::rules::Enforce(forms::rules::Warning(kSemItensRecuperar), "btnRecuperarClick", "itens selecionados");

    Executa(sqlc::ResgataCortes(), detalhe_.MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Pendentes.Close();
    Q_Pendentes.Open();
    // Ends the modal showing and tells the caller that the order's items may have changed.
    SetModalResult(forms::mrOk);
}

}  // namespace pedidos
