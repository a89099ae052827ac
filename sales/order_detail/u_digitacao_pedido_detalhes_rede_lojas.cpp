/*
 * Lets the user tick the stores that an order is distributed to, and writes only the differences
 * back. Opening the form loads the stores into a cached query and takes a starting count from it.
 * Each tick then changes that count in memory, a new one after passing the rule chain first.
 * Confirming compares the old and new tick of the loaded rows, calls a database routine for each
 * change and leaves the form. The order number comes from the order detail, so that form must be
 * open before this one is shown.
 */
#include "sales/order_detail/u_digitacao_pedido_detalhes_rede_lojas.hpp"

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "sales/order_detail/sql_distribuicao_rede.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/apoio_dialogos_pedido.hpp"

namespace pedidos {

TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas = nullptr;

namespace {

namespace sqlr = sql_distribuicao_rede;

// The handler names given here, such as "FormShow", are the keys that Metodos() pairs with member
// functions, so a name changed in one place has to change in the other. The static local is built
// on the first call and then shared.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DigitacaoPedidoDetalhesRedeLojas;
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoDetalhesRedeLojas",
                 .caption = {"Redes Lojas", "Redes Tiendas", "Chain Stores"},
                 .at = {0, 0, 760, 420},
                 .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::ToolButton1), .name = "ToolButton1", .parent = "ToolBar1", .at = {0, 0, 8, 26}},
            {.is = Member(&T::B_Adicionar), .name = "B_Adicionar", .parent = "ToolBar1",
             .caption = {"&Confirmar", "&Confirmar", "&Confirm"},
             .hint = {"Adicionar Lojas Selecionadas", "Añadir Tiendas Seleccionadas", "Add the Ticked Stores"},
             .on = {{Click, "B_AdicionarClick"}}},
            {.is = Inherited(), .name = "B_Sair", .caption = {"&Sair", "&Salir", "&Exit"}},
            {.is = Member(&T::cxGridRedesLojas), .name = "cxGridRedesLojas", .align = forms::alClient, .tab = 0},
        }};
    return tela;
}

const forms::layout::Methods<TF_DigitacaoPedidoDetalhesRedeLojas>& Metodos() {
    using T = TF_DigitacaoPedidoDetalhesRedeLojas;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"B_AdicionarClick", &T::B_AdicionarClick},
    };
    return metodos;
}

struct ColunaLoja {
    // Serves as the dataset field and also as the end of the column's name: "CGC" gives the column
    // cxGridRedesLojasDBTVCGC.
    const char* campo;
    const char* titulo;
    int largura;
    bool visivel;
};

// In display order; only the tick is edited.
constexpr ColunaLoja kColunas[] = {
    {"SELECIONADO", " ", 30, true},
    {"OLD_SELECAO", "", 30, false},
    {"COLUNA", "", 40, false},
    {"CODIGO_CLIENTE", "Código", 70, true},
    {"CGC", "CNPJ", 120, true},
    {"NOME_FANTAZIA", "Fantasia", 180, true},
    {"RAZAO_SOCIAL", "Razão Social", 240, true},
    {"SITUACAO_CLIENTE", "", 30, false},
    {"DESCRICAO_SIT_CLIENTE", "Situação", 90, true},
};

// The tick being given: refused for a blocked store and past 50 stores.
struct Marcacao {
    TF_DigitacaoPedidoDetalhesRedeLojas& tela;
    grid::TableView& visao;
};

// The follow-up step captures the view itself and not the Marcacao, which is a local of the
// handler and may be gone when the step runs.
forms::rules::Outcome Desfaz(Marcacao& m, const char* texto) {
    return forms::rules::Error(texto).Then([&visao = m.visao] { visao.cancel_edit(); });
}

// Reads the status from the query's current record, so that record has to be the row whose tick is
// being edited.
forms::rules::Outcome LojaDesbloqueada(Marcacao& m) {
    if (m.tela.Q_RedesLojas.FieldByName("SITUACAO_CLIENTE").AsString() != "B") return forms::rules::GoOn();
    return Desfaz(m, kLojaBloqueada);
}

// The count does not yet include the tick being judged. With 49 stores ticked, 49 + 1 = 50 still
// passes; with 50, the sum of 51 is refused.
forms::rules::Outcome CabeNaDistribuicao(Marcacao& m) {
    if (m.tela.QtdeAdicionada() + 1 <= kMaximoLojasDistribuicao) return forms::rules::GoOn();
    return Desfaz(m, kMaximoLojas);
}

const forms::rules::Chain<Marcacao> kMarcaLoja{"cxGridRedesLojasDBTVSELECIONADOPropertiesChange",
                                               {{"loja bloqueada", LojaDesbloqueada},
                                                {"máximo de lojas", CabeNaDistribuicao}}};

// A cleared value counts as not ticked and is tested first, so it never reaches the number
// conversion.
bool Marcada(const rtl::Variant& valor) { return !valor.is_clear() && valor.as_float() == 1; }

// One routine call; outside a transaction it commits by itself.
void Chama(const std::string& sql, std::initializer_list<std::pair<const char*, rtl::Variant>> parametros) {
    data::TQuery q;
    q.SQL.SetText(sql);
    // The names must match the parameters in the SQL text. A null value may be passed on purpose,
    // as when a column is emptied of its store.
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).Value(valor);
    q.ExecSQL();
}

}  // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(forms::TComponent* owner)
    : TF_Single_Form5(owner) {
    Q_RedesLojas.Name = "Q_RedesLojas";
    Q_RedesLojas.SQL.SetText(sqlr::Q_RedesLojas());
    Q_RedesLojas.UpdateObject = &UPD_RedesLojas;
    Q_RedesLojas.SetCachedUpdates(true);
    DS_RedesLojas.SetDataSet(&Q_RedesLojas);
    Q_LocalizaColuna.Name = "Q_LocalizaColuna";
    Q_LocalizaColuna.SQL.SetText(sqlr::Q_LocalizaColunaLoja());
    // This fills the control pointers, cxGridRedesLojas among them, which MontaGrade dereferences;
    // the two calls cannot change places.
    formularios::MontaTela(*this, Declaracao(), Metodos());
    MontaGrade();
}

TF_DigitacaoPedidoDetalhesRedeLojas::~TF_DigitacaoPedidoDetalhesRedeLojas() {
    // Clears the global only while it points to this instance, so a form created later keeps its
    // entry.
    if (F_DigitacaoPedidoDetalhesRedeLojas == this) F_DigitacaoPedidoDetalhesRedeLojas = nullptr;
    DS_RedesLojas.SetDataSet(nullptr);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::MontaGrade() {
    grid::TableView& visao = cxGridRedesLojas->CreateView("cxGridRedesLojasDBTV");
    cxGridRedesLojasDBTV = &visao;
    visao.options.column_auto_width = true;
    visao.options.group_by_box = false;
    visao.options.inserting = false;
    visao.options.deleting = false;
    for (const ColunaLoja& c : kColunas) {
        grid::Column& coluna = visao.add_column("cxGridRedesLojasDBTV" + std::string(c.campo), c.campo, c.titulo);
        coluna.width = c.largura;
        coluna.visible = c.visivel;
        // Columns start out read-only; the tick column alone is opened again after the loop.
        coluna.editing = false;
    }
    // Dereferenced without a test because kColunas holds SELECIONADO. Renaming that entry would
    // break this line.
    grid::Column& seleciona = *visao.find_column("cxGridRedesLojasDBTVSELECIONADO");
    cxGridRedesLojasDBTVSELECIONADO = &seleciona;
    seleciona.editing = true;
    seleciona.properties.kind = grid::EditorKind::CheckBox;
    // Marcada compares with 1, so the checked value and that test have to stay in step.
    seleciona.properties.value_checked = 1;
    seleciona.properties.value_unchecked = 0;
    seleciona.properties.immediate_post = true;
    seleciona.properties.OnEditValueChanged = [this](grid::Column&) {
        cxGridRedesLojasDBTVSELECIONADOPropertiesChange(cxGridRedesLojas);
    };
    visao.OnCustomDrawCell = [this](grid::TableView& v, grid::CustomDrawCell& c) {
        cxGridRedesLojasDBTVCustomDrawCell(v, c);
    };
    cxGridRedesLojas->AddLevel("cxGridRedesLojasLevel1", visao);
    cxGridRedesLojas->BindView(visao, DS_RedesLojas);
}

// The owner wins over the global form, even when its table is not set. Without a usable table it
// throws, so no routine runs without an order.
rtl::Variant TF_DigitacaoPedidoDetalhesRedeLojas::Pedido() const {
    const auto* detalhe = dynamic_cast<const TF_DigitacaoPedidoDetalhe*>(Owner());
    if (detalhe == nullptr) detalhe = F_DigitacaoPedidoDetalhe;
    if (detalhe == nullptr || detalhe->MainTable == nullptr)
        throw rtl::Exception("A tela do pedido não está aberta.");
    return detalhe->MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    OrdenaBarra(*ToolBar1, {ToolButton1, B_Adicionar, B_Sair});
    // Closing first lets the new order number take effect and drops ticks left in the cache by an
    // earlier showing.
    Q_RedesLojas.Close();
    Q_RedesLojas.ParamByName("SEQUENCIAL_PEDIDO").Value(Pedido());
    Q_RedesLojas.Open();
    // The total is read from the record the query opens on. An empty result has no record to read,
    // hence the separate 0.
    qtdeAdicionada =
        Q_RedesLojas.IsEmpty() ? 0 : static_cast<int>(Q_RedesLojas.FieldByName("QTDE_ADICIONADA").AsFloat());
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(forms::TObject*) {
    grid::TableView& visao = *cxGridRedesLojasDBTV;
    // The editor's value is used because the row itself still holds the old tick at this moment.
    if (Marcada(visao.edit_value())) {
        Marcacao marcacao{*this, visao};
        // The increment below relies on Run not returning after a refusal; otherwise a store that
        // was turned down would be counted.
        kMarcaLoja.Run(marcacao);
        ++qtdeAdicionada;
    } else {
        --qtdeAdicionada;
    }
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(grid::TableView&,
                                                                            grid::CustomDrawCell& Cell) {
    // The status is asked for by field name whatever column is being drawn, so a blocked store is
    // red across its whole line.
    const bool bloqueada = rtl::VarToStr(Cell.value("SITUACAO_CLIENTE")) == "B";
    Cell.appearance.text = bloqueada ? grid::colors::Red : grid::colors::Black;
    // Comes last so that selection overrides the red: a selected blocked store shows white on dark
    // blue.
    if (Cell.selected) {
        Cell.appearance.text = grid::colors::White;
        Cell.appearance.background = grid::rgb(10, 36, 106);
    }
}

// The exit comes after the writing, so an exception while saving leaves the form open.
void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(forms::TObject* Sender) {
    GravaLojasSelecionadas();
    B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::GravaLojasSelecionadas() {
    const rtl::Variant pedido = Pedido();
    // The running count decides here, not the rows, so it has to stay in step with the ticks.
    if (qtdeAdicionada <= 0) {
        Chama(sqlr::ExcluiLinhas(), {{"SEQUENCIAL_PEDIDO", pedido}});
        return;
    }
    // The distribution rows have to be in place before stores are given columns in them.
    Chama(sqlr::GeraLinhas(), {{"SEQUENCIAL_PEDIDO", pedido}});

    std::vector<rtl::Variant> tiradas, novas;
    {
        // The scan moves the query's cursor; the guard keeps the bound grid from following it
        // record by record.
        forms::ControlsDisabled quietos(Q_RedesLojas);
        for (Q_RedesLojas.First(); !Q_RedesLojas.Eof(); Q_RedesLojas.Next()) {
            const bool antes = Marcada(Q_RedesLojas.FieldByName("OLD_SELECAO").Value());
            const bool agora = Marcada(Q_RedesLojas.FieldByName("SELECIONADO").Value());
            // A store going from 0 to 1 lands in novas and one going from 1 to 0 in tiradas. One
            // ticked and then unticked again is equal on both sides and causes no write.
            if (antes == agora) continue;
            (agora ? novas : tiradas).push_back(Q_RedesLojas.FieldByName("CODIGO_CLIENTE").Value());
        }
    }
    // The stores taken off free their columns before the new ones look for
    // a free column: fifty stores stay possible when one replaces another.
    for (const rtl::Variant& loja : tiradas) {
        Q_LocalizaColuna.Close();
        Q_LocalizaColuna.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
        Q_LocalizaColuna.ParamByName("CODIGO_CLIENTE").Value(loja);
        Q_LocalizaColuna.Open();
        formularios::FechaAoSair fecha(Q_LocalizaColuna);
        // A store may hold more than one column, so each one found is emptied by writing a null
        // customer into it.
        for (; !Q_LocalizaColuna.Eof(); Q_LocalizaColuna.Next())
            Chama(sqlr::GravaColuna(), {{"SEQUENCIAL_PEDIDO", pedido},
                                        {"COLUNA", Q_LocalizaColuna.FieldByName("COLUNA").Value()},
                                        {"CODIGO_CLIENTE", rtl::Variant::Null()}});
    }
    for (const rtl::Variant& loja : novas)
        Chama(sqlr::AdicionaLoja(), {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_CLIENTE", loja}});
}

}  // namespace pedidos
