/*
 * Runs the screen that moves orders from a candidate list (Q_Pedidos, left grid) onto a load list
 * (Q_Pedido_Romaneio, right grid). The constructor prepares the statements and builds the
 * controls; FormShow chooses the team or region statement and opens the candidates.
 * sequencial_romaneio holds the key of the current load list as text: GeraNovoRomaneio and
 * b_RomaneioClick set it, and reloading, ordering and sending read it. Company, period and user
 * rights come from the order list through Lista(). Refusals end in rtl::Abort, so the checks stand
 * before the changes they protect.
 */
#include "sales/orders/montagem_romaneio.hpp"

#include <cmath>
#include <optional>

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/ordenacao_titulo.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/u_expedicao_novo_consulta_cliente_sefaz.hpp"
#include "sales/orders/apoio_dialogos_pedido.hpp"
#include "sales/orders/regras_montagem_romaneio.hpp"
#include "sales/orders/sql_montagem_romaneio.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "sales/orders/u_digitacao_pedido_seleciona_romaneio.hpp"

namespace pedidos {

namespace {

namespace sql = sql_montagem_romaneio;
namespace regras = montagem_romaneio;

constexpr const char* kCaptionRomaneio = "Romaneio";
constexpr const char* kCaptionNumero = " Romaneio Número - ";
constexpr const char* kFormatoValor = ",0.00";
constexpr const char* kFormatoPeso = "###,###0.000";
constexpr const char* kFormatoPesoTotal = "###,###,##0.000";
// Counted from 0. rdgNomeSocialRazaoSocialPropertiesChange rewrites whatever column stands here,
// so the customer name must keep this place in both column lists of Declaracao; a column inserted
// before it in one grid needs this constant changed.
constexpr int kColunaNome = 5;  // the sixth column of both grids

// Shared by both lists' AfterOpen handlers. FindField is used so that a statement without one of
// the columns is simply left unformatted.
void Formata(data::TDataSet& ds) {
    if (data::TField* f = ds.FindField("VALOR_TOTAL")) f->DisplayFormat = kFormatoValor;
    if (data::TField* f = ds.FindField("PESO_TOTAL_PEDIDO")) f->DisplayFormat = kFormatoPeso;
}

// Shows the message and then throws through Abort, so code after a call to it does not run and no
// caller needs a return.
[[noreturn]] void Recusa(const std::string& texto, forms::TMsgDlgType tipo) {
    forms::MessageDlg(texto, tipo, {forms::mbOK});
    rtl::Abort();
}

// Gives a query its name, database and text without opening it; the parameters are filled just
// before each use.
void Prepara(data::TQuery& q, const char* nome, const std::string& texto) {
    q.Name = nome;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(texto);
}

// The screen declaration names its handlers by text, and this table ties each text to a method. A
// handler renamed in one place has to be renamed in the other.
forms::layout::Methods<TF_MontagemRomaneio> Metodos() {
    using T = TF_MontagemRomaneio;
    return {
        {"FormCreate", &T::FormCreate},
        {"FormShow", &T::FormShow},
        {"FormClose", &T::FormClose},
        {"CliqueTitulo", &T::CliqueTitulo},
        {"rdgNomeSocialRazaoSocialPropertiesChange", &T::rdgNomeSocialRazaoSocialPropertiesChange},
        {"chkMeusPedidosClick", &T::chkMeusPedidosClick},
        {"CHK_FiltroDataClick", &T::CHK_FiltroDataClick},
        {"B_FiltrarClick", &T::B_FiltrarClick},
        {"b_RomaneioClick", &T::b_RomaneioClick},
        {"b_SobeClick", &T::b_SobeClick},
        {"b_DesceClick", &T::b_DesceClick},
        {"b_EnviarClick", &T::b_EnviarClick},
        {"b_AdicionaClick", &T::b_AdicionaClick},
        {"b_Adiciona_TodosClick", &T::b_Adiciona_TodosClick},
        {"b_RemoveClick", &T::b_RemoveClick},
        {"b_Remove_TodosClick", &T::b_Remove_TodosClick},
    };
}

// Describes the whole form as data: controls, places, captions in three languages and handler
// names. It creates nothing itself; the constructor passes the result to MontaTela. Only the name
// and the Portuguese title vary with the caller.
forms::layout::Screen Declaracao(std::string_view nome, std::string_view titulo) {
    using namespace forms::layout;
    using enum Event;
    using T = TF_MontagemRomaneio;
    // Both grids share the same behaviour and differ in columns. Whole rows are selected, several
    // at a time, which is what the add and remove buttons for selected orders count on.
    const auto grade = [](bool candidatos) {
        return Set<forms::TDBGrid>([candidatos](forms::TDBGrid& g) {
            g.ReadOnly = true;
            g.Options = forms::TDBGridOptions{forms::TDBGridOption::dgTitles, forms::TDBGridOption::dgIndicator,
                                              forms::TDBGridOption::dgColumnResize, forms::TDBGridOption::dgColLines,
                                              forms::TDBGridOption::dgRowLines, forms::TDBGridOption::dgRowSelect,
                                              forms::TDBGridOption::dgAlwaysShowSelection,
                                              forms::TDBGridOption::dgMultiSelect};
            if (candidatos) {
                g.AddColumn("NUMERO_PEDIDO", "Pedido").Width = 50;
                g.AddColumn("DATA_EMISSAO", "Emissão").Width = 110;
                g.AddColumn("DATA_ENTREGA", "Entrega").Width = 110;
                g.AddColumn("VALOR_TOTAL", "Valor").Width = 70;
                g.AddColumn("CODIGO_CLIENTE", "Código").Width = 50;
                g.AddColumn("FANTASIA", "Nome Fantasia Cliente").Width = 160;
                g.AddColumn("LOCAL_ENTREGA", "Local de Entrega").Width = 260;
                g.AddColumn("CODIGO_MODALIDADE_FRETE", "Frete").Width = 40;
                g.AddColumn("CEP", "CEP").Width = 70;
                g.AddColumn("CIDADE", "Cidade").Width = 110;
                g.AddColumn("UF", "UF").Width = 30;
                g.AddColumn("BAIRRO", "Bairro").Width = 100;
                g.AddColumn("DESCRICAO_COMPOSICAO", "Tipo Comissão").Width = 80;
                g.AddColumn("DATA_ENTREGA", "Previsão Embarque").Width = 110;
                g.AddColumn("PESO_TOTAL_PEDIDO", "Peso Pedido").Width = 80;
            } else {
                // The loading position comes first here and has no counterpart among the
                // candidates; the delivery date moves further right to make up for it, so the
                // customer name is the sixth column in both grids.
                g.AddColumn("ORDEM_CARREGAMENTO", "Ord.").Width = 30;
                g.AddColumn("NUMERO_PEDIDO", "Pedido").Width = 50;
                g.AddColumn("DATA_EMISSAO", "Emissão").Width = 110;
                g.AddColumn("VALOR_TOTAL", "Valor").Width = 70;
                g.AddColumn("CODIGO_CLIENTE", "Código").Width = 50;
                g.AddColumn("FANTASIA", "Nome Fantasia Cliente").Width = 160;
                g.AddColumn("LOCAL_ENTREGA", "Local de Entrega").Width = 260;
                g.AddColumn("CODIGO_MODALIDADE_FRETE", "Frete").Width = 40;
                g.AddColumn("DATA_ENTREGA", "Previsão Embarque").Width = 110;
                g.AddColumn("CIDADE", "Cidade").Width = 110;
                g.AddColumn("UF", "UF").Width = 30;
                g.AddColumn("BAIRRO", "Bairro").Width = 100;
                g.AddColumn("PESO_TOTAL_PEDIDO", "Peso Pedido").Width = 80;
            }
        });
    };
    const Texts selecione{regras::kMsgSelecione,
                          "Seleccione el(los) pedido(s) manteniendo la tecla CTRL presionada y haciendo clic en la "
                          "línea deseada !",
                          "Select the order(s) holding the CTRL key down and clicking the desired line !"};
    // Controls that depend on data start disabled: sending and removing need a load list,
    // b_Romaneio needs an unsent one to open, and the date fields need their box ticked. The open
    // and scroll handlers and FormShow turn them on. A double click on a candidate runs the same
    // handler as the ">" button.
    return Screen{
        .form = {.name = std::string(nome),
                 .caption = {std::string(titulo), "Agrega Pedido al Romaneio", "Add Order to Load List"},
                 .at = {0, 0, 1000, 620},
                 .on = {{Create, "FormCreate"}, {Show, "FormShow"}, {Close, "FormClose"}}},
        .items = {
            {.is = Member(&T::b_enviar), .name = "b_enviar", .parent = "ToolBar1", .enabled = false,
             .caption = {"&Enviar Expedição", "&Enviar a Expedición", "&Send to Dispatch"},
             .hint = {"Enviar o romaneio para a expedição", "Enviar el romaneio a la expedición",
                      "Send the load list to dispatch"},
             .on = {{Click, "b_EnviarClick"}}},
            {.is = Member(&T::b_Romaneio), .name = "b_Romaneio", .parent = "ToolBar1", .enabled = false,
             .caption = {"Romaneio", "Romaneio", "Load List"},
             .hint = {"Abrir um romaneio ainda não enviado", "Abrir un romaneio aún no enviado",
                      "Open a load list not sent yet"},
             .on = {{Click, "b_RomaneioClick"}}},
            {.is = Member(&T::pnlFiltros), .name = "pnlFiltros", .at = {0, 0, 1000, 92}, .align = forms::alTop},
            {.is = Member(&T::chkMeusPedidos), .name = "chkMeusPedidos", .parent = "pnlFiltros",
             .at = {8, 8, 260, 17},
             .caption = {"Visualizar Somente  meus Pedidos", "Ver Solamente mis Pedidos", "Show Only my Orders"},
             .on = {{Click, "chkMeusPedidosClick"}}},
            {.is = Member(&T::lblIdentificar), .name = "lblIdentificar", .parent = "pnlFiltros",
             .at = {8, 38, 140, 13},
             .caption = {"Identificar clientes por", "Identificar clientes por", "Identify customers by"}},
            {.is = Member(&T::rdgNomeSocialRazaoSocial), .name = "rdgNomeSocialRazaoSocial", .parent = "pnlFiltros",
             .at = {150, 26, 260, 40},
             .on = {{Click, "rdgNomeSocialRazaoSocialPropertiesChange"}},
             .set = Set<forms::TRadioGroup>([](forms::TRadioGroup& r) {
                 r.Columns = 2;
                 // The order matters: index 1 is read as the corporate name when the grids' name
                 // column is switched.
                 r.SetItems({"Nome Fantasia", "Razão Social"});
                 r.SetItemIndex(0);
             })},
            {.is = Member(&T::CHK_FiltroData), .name = "CHK_FiltroData", .parent = "pnlFiltros",
             .at = {430, 8, 110, 17}, .caption = {"Data Entrega", "Fecha Entrega", "Delivery Date"},
             .on = {{Click, "CHK_FiltroDataClick"}}},
            {.is = Member(&T::EDT_DataInicial), .name = "EDT_DataInicial", .parent = "pnlFiltros",
             .at = {430, 32, 100, 21}, .enabled = false},
            {.is = Member(&T::EDT_DataFinal), .name = "EDT_DataFinal", .parent = "pnlFiltros",
             .at = {536, 32, 100, 21}, .enabled = false},
            {.is = Member(&T::B_Filtrar), .name = "B_Filtrar", .parent = "pnlFiltros", .at = {642, 30, 70, 25},
             .enabled = false, .caption = {"Filtrar", "Filtrar", "Filter"}, .on = {{Click, "B_FiltrarClick"}}},
            {.is = Member(&T::Label1), .name = "Label1", .parent = "pnlFiltros", .at = {500, 70, 80, 13},
             .caption = {"Observações", "Observaciones", "Remarks"}},
            {.is = Member(&T::Edit1), .name = "Edit1", .parent = "pnlFiltros", .at = {582, 66, 370, 21},
             .anchors = forms::TAnchors{forms::akLeft, forms::akTop, forms::akRight}},
            {.is = Member(&T::pnlRodape), .name = "pnlRodape", .at = {0, 590, 1000, 30}, .align = forms::alBottom},
            {.is = Member(&T::Label2), .name = "Label2", .parent = "pnlRodape", .at = {8, 8, 130, 13},
             .caption = {"Quantidade Pedidos", "Cantidad Pedidos", "Orders"}},
            {.is = Member(&T::Label4), .name = "Label4", .parent = "pnlRodape", .at = {140, 8, 50, 13},
             .caption = {"0"}},
            {.is = Member(&T::Label3), .name = "Label3", .parent = "pnlRodape", .at = {210, 8, 40, 13},
             .caption = {"Peso", "Peso", "Weight"}},
            {.is = Member(&T::Label5), .name = "Label5", .parent = "pnlRodape", .at = {254, 8, 160, 13},
             .caption = {"0.000"}},
            {.is = Member(&T::GroupBox1), .name = "GroupBox1", .at = {0, 92, 450, 498}, .align = forms::alLeft,
             .caption = {"Pedidos", "Pedidos", "Orders"}},
            {.is = Member(&T::DBGrid1), .name = "DBGrid1", .parent = "GroupBox1", .align = forms::alClient, .tab = 0,
             .hint = selecione, .source = "DS_Pedidos", .on = {{TitleClick, "CliqueTitulo"}, {DblClick, "b_AdicionaClick"}},
             .set = grade(true)},
            {.is = Member(&T::pnlMover), .name = "pnlMover", .at = {450, 92, 50, 498}, .align = forms::alLeft},
            {.is = Member(&T::b_Adiciona_Todos), .name = "b_Adiciona_Todos", .parent = "pnlMover",
             .at = {8, 150, 34, 25}, .caption = {">>"},
             .hint = {"Adicionar todos os pedidos", "Agregar todos los pedidos", "Add every order"},
             .on = {{Click, "b_Adiciona_TodosClick"}}},
            {.is = Member(&T::b_Adiciona), .name = "b_Adiciona", .parent = "pnlMover", .at = {8, 180, 34, 25},
             .caption = {">"},
             .hint = {"Adicionar os pedidos selecionados", "Agregar los pedidos seleccionados",
                      "Add the selected orders"},
             .on = {{Click, "b_AdicionaClick"}}},
            {.is = Member(&T::b_Remove_Todos), .name = "b_Remove_Todos", .parent = "pnlMover",
             .at = {8, 230, 34, 25}, .enabled = false, .caption = {"<<"},
             .hint = {"Retirar todos os pedidos", "Retirar todos los pedidos", "Take every order off"},
             .on = {{Click, "b_Remove_TodosClick"}}},
            {.is = Member(&T::b_Remove), .name = "b_Remove", .parent = "pnlMover", .at = {8, 260, 34, 25},
             .enabled = false, .caption = {"<"},
             .hint = {"Retirar os pedidos selecionados", "Retirar los pedidos seleccionados",
                      "Take the selected orders off"},
             .on = {{Click, "b_RemoveClick"}}},
            {.is = Member(&T::pnlOrdem), .name = "pnlOrdem", .at = {960, 92, 40, 498}, .align = forms::alRight},
            {.is = Member(&T::b_Sobe), .name = "b_Sobe", .parent = "pnlOrdem", .at = {4, 180, 32, 25},
             .caption = {"▲"},
             .hint = {"Carregar o pedido antes", "Cargar el pedido antes", "Load the order earlier"},
             .on = {{Click, "b_SobeClick"}}},
            {.is = Member(&T::b_Desce), .name = "b_Desce", .parent = "pnlOrdem", .at = {4, 210, 32, 25},
             .caption = {"▼"},
             .hint = {"Carregar o pedido depois", "Cargar el pedido después", "Load the order later"},
             .on = {{Click, "b_DesceClick"}}},
            {.is = Member(&T::GroupBox2), .name = "GroupBox2", .at = {500, 92, 460, 498}, .align = forms::alClient,
             .caption = {kCaptionRomaneio, "Romaneio", "Load List"}},
            {.is = Member(&T::DBGrid2), .name = "DBGrid2", .parent = "GroupBox2", .align = forms::alClient, .tab = 1,
             .hint = selecione, .source = "DS_Pedido_Romaneio", .set = grade(false)},
        }};
}

}  // namespace

// ---------------------------------------------------------------- creation

TF_MontagemRomaneio::TF_MontagemRomaneio(forms::TComponent* owner, Variante variante)
    : formularios::TF_Single_Form5(owner) {
    // These four queries act as templates: their texts are copied into Q_Pedidos, which is the one
    // the grid shows. They differ by team or region and by whether they filter on a delivery
    // period.
    Prepara(Q_PedidosEquipe, "Q_PedidosEquipe", sql::Candidatos(sql::Grupo::Equipe, false, variante.filtroPedidos));
    Prepara(Q_PedidosRegiao, "Q_PedidosRegiao", sql::Candidatos(sql::Grupo::Regiao, false, variante.filtroPedidos));
    Prepara(Q_PedidoEquipeFiltroData, "Q_PedidoEquipeFiltroData", sql::Candidatos(sql::Grupo::Equipe, true));
    Prepara(Q_PedidoRegiaoFiltroData, "Q_PedidoRegiaoFiltroData", sql::Candidatos(sql::Grupo::Regiao, true));
    // Its text comes from a template at show.
    Prepara(Q_Pedidos, "Q_Pedidos", Q_PedidosEquipe.SQL.Text());
    Prepara(Q_Pedido_Romaneio, "Q_Pedido_Romaneio", sql::PedidosRomaneio());
    Prepara(Q_OrdemCarregamento, "Q_OrdemCarregamento", sql::kOrdemCarregamento);
    Prepara(Q_Marchant, "Q_Marchant", sql::kMarchant);
    Prepara(Q_Inverte_Ordem, "Q_Inverte_Ordem", sql::kInverteOrdem);
    Prepara(Q_VerificaRoteirizacao, "Q_VerificaRoteirizacao", sql::kVerificaRoteirizacao);
    DS_Pedidos.SetDataSet(&Q_Pedidos);
    DS_Pedido_Romaneio.SetDataSet(&Q_Pedido_Romaneio);
    // Hooked before anything opens, so that the first opening already gets its parameter, formats
    // and button states.
    Q_Pedidos.BeforeOpen = [this](data::TDataSet& ds) { Q_PedidosBeforeOpen(ds); };
    Q_Pedidos.AfterOpen = [this](data::TDataSet& ds) { Q_PedidosAfterOpen(ds); };
    Q_Pedido_Romaneio.AfterOpen = [this](data::TDataSet& ds) { Q_Pedido_RomaneioAfterOpen(ds); };
    Q_Pedido_Romaneio.AfterScroll = [this](data::TDataSet& ds) { Q_Pedido_RomaneioAfterScroll(ds); };

    // The handler table is the same for all instances and is built once; the declaration depends
    // on variante and is built for each form.
    static const forms::layout::Methods<TF_MontagemRomaneio> metodos = Metodos();
    const forms::layout::Screen tela = Declaracao(variante.nome, variante.titulo);
    formularios::MontaTela(*this, tela, metodos,
                           {{"DS_Pedidos", &DS_Pedidos}, {"DS_Pedido_Romaneio", &DS_Pedido_Romaneio}});
    // The size arguments are left alone: the event serves only to lay the panels out again.
    OnCanResize = [this](forms::TObject*, int&, int&, bool&) { AjustaPaineis(); };
}

TF_MontagemRomaneio::~TF_MontagemRomaneio() {
    // The handlers capture this and touch buttons and other queries. They are detached first so
    // that nothing the datasets do while being destroyed calls back into a form that is partly
    // gone.
    Q_Pedidos.BeforeOpen = nullptr;
    Q_Pedidos.AfterOpen = nullptr;
    Q_Pedido_Romaneio.AfterOpen = nullptr;
    Q_Pedido_Romaneio.AfterScroll = nullptr;
}

void TF_MontagemRomaneio::FormCreate(forms::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    WindowState = forms::wsMaximized;
}

// ---------------------------------------------------------------- what the order list gives

double TF_MontagemRomaneio::Numero(const data::TDataSet& ds, const char* campo) {
    // A closed or empty dataset, an unknown field and a null all read as 0, so callers can test a
    // right or a count without checking each case. Where null and 0 must differ, the field itself
    // has to be read.
    const data::TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(campo) : nullptr;
    return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}

std::string TF_MontagemRomaneio::Texto(const data::TDataSet& ds, const char* campo) {
    const data::TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(campo) : nullptr;
    // Same rule as Numero, with the empty string in place of 0.
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

TF_DigitacaoPedido& TF_MontagemRomaneio::Lista() const { return ListaDePedidos(); }

rtl::Variant TF_MontagemRomaneio::Empresa() const { return Lista().ComboEmpresa->KeyValue(); }

double TF_MontagemRomaneio::Romaneio() const {
    // 0 stands for no load list. The key is kept as text, so text that is not a number would make
    // stod throw.
    return sequencial_romaneio.empty() ? 0 : std::stod(sequencial_romaneio);
}

void TF_MontagemRomaneio::AtribuiGrupo() {
    // The flags set by FormShow win over the filter received from outside; the filter counts only
    // while both are still false. Team is tested before region.
    const std::string filtro = FIsEquipe ? "E" : FIsRegiao ? "R" : vFiltro_digitacao_pedido;
    const regras::ParametroGrupo grupo = regras::ParametroDoGrupo(filtro, Lista().EqpVenda(), Lista().RegVenda());
    // Team and region statements use different parameter names, so the value is set only if the
    // current text has that parameter.
    if (Q_Pedidos.HasParam(grupo.nome)) Q_Pedidos.ParamByName(grupo.nome).Value(grupo.valor);
}

void TF_MontagemRomaneio::AtribuiParametrosPedidos() {
    // Works on whatever text Q_Pedidos holds now, so the text has to be set before this is called.
    AtribuiGrupo();
    Q_Pedidos.ParamByName("CODIGO_EMPRESA").Value(Empresa());
    AtribuiPeriodo();
}

void TF_MontagemRomaneio::AtribuiPeriodo() {
    const data::TQuery& principal = Lista().MainTable;
    // The parameters bear the same names as MainTable's fields, so one name serves for both. The
    // period is taken from the row MainTable stands on; with the table closed or empty, or the
    // field absent, the parameter is cleared to null instead of keeping the value of an earlier
    // opening.
    const auto periodo = [&](const char* campo) {
        const data::TField* f = principal.Active() ? principal.FindField(campo) : nullptr;
        if (f == nullptr || principal.IsEmpty()) Q_Pedidos.ParamByName(campo).Clear();
        else Q_Pedidos.ParamByName(campo).Value(f->Value());
    };
    periodo("DATA");
    periodo("DATA_FINAL");
}

void TF_MontagemRomaneio::AbreCandidatos(std::string_view texto) {
    // The order is fixed: close, replace the text, fill the parameters the new text declares,
    // open. The own-orders parameter is not set here, since Q_PedidosBeforeOpen supplies it at
    // each opening. The selection is cleared because it belonged to the rows of the previous
    // result.
    Q_Pedidos.Close();
    Q_Pedidos.SQL.SetText(texto);
    AtribuiParametrosPedidos();
    if (Q_Pedidos.HasParam("FILTRAR_DATA")) Q_Pedidos.ParamByName("FILTRAR_DATA").AsFloat(filtrarData_);
    Q_Pedidos.Open();
    DBGrid1->ClearSelection();
}

// ---------------------------------------------------------------- show and close

void TF_MontagemRomaneio::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // A form can be shown more than once, so the state of an earlier showing is reset before the
    // group is chosen again.
    existe_romaneio = false;
    FIsRegiao = false;
    FIsEquipe = false;
    {
        data::TQuery chave2;
        chave2.SQL.SetText(sql::kFiltrarPorPedido);
        chave2.Open();
        // The sense is reversed: a setting of 1 gives FILTRAR_DATA 0, and anything else, a missing
        // row or null included, gives 1.
        filtrarData_ = Numero(chave2, "filtrar_por_pedido") == 1 ? 0 : 1;
    }
    // Anything but "R" means team, an empty filter included, so after this exactly one of the two
    // flags is true.
    if (vFiltro_digitacao_pedido != "R") FIsEquipe = true;
    else FIsRegiao = true;
    // Kept so that B_FiltrarClick can return to this list when the date box is not ticked.
    FSQLRomaneio = (FIsEquipe ? Q_PedidosEquipe : Q_PedidosRegiao).SQL.Text();
    AbreCandidatos(FSQLRomaneio);
    HabilitaBotaoRomaneio();
    if (!Lista().Q_VerificaPermissao.Active()) Lista().BuscaPermissaoUsuario();
    // A user limited to his own orders gets the box ticked and locked; for others it starts
    // unticked and free.
    if (Numero(Lista().Q_VerificaPermissao, "VISUALIZA_PEDIDOS_USUARIO") == 1) {
        chkMeusPedidos->SetChecked(true);
        chkMeusPedidos->SetEnabled(false);
    } else {
        chkMeusPedidos->SetChecked(false);
        chkMeusPedidos->SetEnabled(true);
    }
    const bool filtro = CHK_FiltroData->Checked();
    EDT_DataInicial->SetEnabled(filtro);
    EDT_DataFinal->SetEnabled(filtro);
    B_Filtrar->SetEnabled(filtro);
    // Brings the name column of both grids in line with the radio group, which may hold a choice
    // from before.
    rdgNomeSocialRazaoSocialPropertiesChange(Sender);
    AjustaPaineis();
}

void TF_MontagemRomaneio::FormClose(forms::TObject*, forms::TCloseAction& Action) {
    // With no load list shown, or an empty one, there is nothing to settle and the form closes
    // without a question.
    if (!RomaneioMostrado() || Q_Pedido_Romaneio.IsEmpty()) return;
    // Yes sends the list and No takes all its orders off, so a filled list is not left half done.
    // Both can stop with an exception, the silent Abort among them; then the form stays open, and
    // the exception goes on so that its message still reaches the user.
    try {
        if (forms::MessageDlg("Deseja enviar o romaneio gerado para expedição ?", forms::mtConfirmation,
                              forms::mbYesNo) == forms::mrYes)
            b_EnviarClick(this);
        else
            b_Remove_TodosClick(this);
    } catch (...) {
        Action = forms::caNone;
        throw;
    }
}

void TF_MontagemRomaneio::AjustaPaineis() {
    // Shares the width between the grids after taking off the two button strips. At a width of
    // 1000 with strips of 40 and 50, 910 remain; half is 455 and GroupBox1 gets 460. GroupBox2
    // fills what is left.
    const int livre = Width() - pnlOrdem->Width() - pnlMover->Width();
    const int metade = static_cast<int>(std::lround(livre / 2.0));
    // A window narrower than the strips would give a half of zero or less; the old width is kept
    // then.
    GroupBox1->SetWidth(metade > 0 ? metade + 5 : GroupBox1->Width());
    // The observation edit stands over the load list.
    const int esquerda = GroupBox1->Width() + pnlMover->Width();
    Label1->Left = esquerda;
    Edit1->Left = esquerda + Label1->Width() + 2;
    // Continuing that example, the label starts at 510; if it is 80 wide, the edit starts at 592
    // and gets 368. A width that is not positive is skipped.
    const int largura = Width() - esquerda - pnlOrdem->Width() - Label1->Width() - 2;
    if (largura > 0) Edit1->SetWidth(largura);
}

// ---------------------------------------------------------------- candidates

void TF_MontagemRomaneio::Q_PedidosBeforeOpen(data::TDataSet&) {
    // Runs at each opening of the candidates, whichever method started it, so the box for own
    // orders is honoured without each caller passing it on. The rights are read here too if the
    // order list has not read them yet.
    if (!Lista().Q_VerificaPermissao.Active()) Lista().BuscaPermissaoUsuario();
    if (Q_Pedidos.HasParam("VISUALIZA_PEDIDOS_USUARIO"))
        Q_Pedidos.ParamByName("VISUALIZA_PEDIDOS_USUARIO").AsFloat(chkMeusPedidos->Checked() ? 1 : 0);
}

void TF_MontagemRomaneio::Q_PedidosAfterOpen(data::TDataSet& DataSet) {
    Formata(DataSet);
    // With no candidates there is nothing to add, so both add buttons follow the result.
    const bool tem = !DataSet.IsEmpty();
    b_Adiciona->SetEnabled(tem);
    b_Adiciona_Todos->SetEnabled(tem);
}

void TF_MontagemRomaneio::chkMeusPedidosClick(forms::TObject*) {
    // Reopening is all that is needed: the new state of the box reaches the statement in
    // Q_PedidosBeforeOpen. The choice of text follows the group fixed in FormShow.
    AbreCandidatos((FIsRegiao ? Q_PedidosRegiao : Q_PedidosEquipe).SQL.Text());
    HabilitaBotaoRomaneio();
}

void TF_MontagemRomaneio::CHK_FiltroDataClick(forms::TObject*) {
    // Prepares the date fields only; the candidates are not read again until B_Filtrar is clicked.
    const bool marcado = CHK_FiltroData->Checked();
    // Uses the order list's clock when one is set, else the server's. floor drops the time of day:
    // 45000.75 becomes 45000, so both ends start on today's date at midnight. Unticking sets the
    // dates to 0.
    const rtl::TDateTime hoje =
        Lista().DataHoraServidor ? std::floor(Lista().DataHoraServidor()) : std::floor(U_ZAVRO::DataHoraServidor());
    EDT_DataInicial->SetDate(marcado ? hoje : 0);
    EDT_DataFinal->SetDate(marcado ? hoje : 0);
    EDT_DataInicial->SetEnabled(marcado);
    EDT_DataFinal->SetEnabled(marcado);
    B_Filtrar->SetEnabled(marcado);
}

void TF_MontagemRomaneio::B_FiltrarClick(forms::TObject*) {
    // Keeps the bound controls quiet while the query closes and reopens; the guard ends with the
    // method, on the early return and on an exception as well.
    forms::ControlsDisabled quieto(Q_Pedidos);
    if (!CHK_FiltroData->Checked()) {
        // Unticked: back to the candidate list of the show.
        AbreCandidatos(FSQLRomaneio);
        return;
    }
    Q_Pedidos.Close();
    // The text goes in before any parameter, because the two DATA_..._FILTRO parameters belong to
    // these filtered statements. They carry the dates typed here, while DATA and DATA_FINAL still
    // come from the order list through AtribuiParametrosPedidos.
    Q_Pedidos.SQL.SetText((FIsRegiao ? Q_PedidoRegiaoFiltroData : Q_PedidoEquipeFiltroData).SQL.Text());
    AtribuiParametrosPedidos();
    Q_Pedidos.ParamByName("DATA_INICIAL_FILTRO").AsDateTime(EDT_DataInicial->Date());
    Q_Pedidos.ParamByName("DATA_FINAL_FILTRO").AsDateTime(EDT_DataFinal->Date());
    Q_Pedidos.Open();
    DBGrid1->ClearSelection();
}

void TF_MontagemRomaneio::rdgNomeSocialRazaoSocialPropertiesChange(forms::TObject*) {
    const bool razao = rdgNomeSocialRazaoSocial->ItemIndex() == 1;
    for (forms::TDBGrid* g : {DBGrid1, DBGrid2}) {
        // A copy of the column is changed and written back with SetColumn, so width and other
        // settings stay as they are. Both grids change together, and both statements must return
        // the two name fields.
        forms::TColumn coluna = g->Columns().at(kColunaNome);
        coluna.FieldName = razao ? "RAZAO_SOCIAL_CLIENTE" : "FANTASIA";
        coluna.Title = razao ? "Razão Social" : "Nome Fantasia";
        g->SetColumn(kColunaNome, coluna);
    }
}

void TF_MontagemRomaneio::CliqueTitulo(forms::TObject* Sender, const forms::TColumn& Column) {
    formularios::OrdenaPeloTitulo(Sender, Column);
}

void TF_MontagemRomaneio::RecarregaCandidatos(bool dataFinalDoEditor) {
    // Unlike AbreCandidatos this keeps the current text, so a list filtered by date is read again
    // with the filtered statement.
    Q_Pedidos.Close();
    AtribuiParametrosPedidos();
    // Has to come after AtribuiParametrosPedidos, which has just written DATA_FINAL from the order
    // list's focused row; here the date in that list's editor takes its place.
    if (dataFinalDoEditor) Q_Pedidos.ParamByName("DATA_FINAL").AsDateTime(Lista().DataFinal->Date());
    Q_Pedidos.Open();
    DBGrid1->ClearSelection();
}

bool TF_MontagemRomaneio::Marchant() const {
    // Judges the candidate the cursor stands on, so the caller must be on the right row first.
    // With no candidates it passes an empty text and 0.
    return regras::CandidatoMarchant(Texto(Q_Pedidos, "COMPOSICAO"), Numero(Q_Pedidos, "QTDE_MARCHANT"));
}

// ---------------------------------------------------------------- the load list

void TF_MontagemRomaneio::RecarregaRomaneio() {
    // Reads the load list named by sequencial_romaneio afresh. Without a key the parameter is
    // null, not 0. The cursor does not keep its place, so a caller that needs a given order must
    // locate it afterwards, as MoveNaSequencia does.
    Q_Pedido_Romaneio.Close();
    Q_Pedido_Romaneio.ParamByName("CODIGO_EMPRESA").Value(Empresa());
    if (sequencial_romaneio.empty()) Q_Pedido_Romaneio.ParamByName("ROMANEIO").Clear();
    else Q_Pedido_Romaneio.ParamByName("ROMANEIO").AsFloat(Romaneio());
    Q_Pedido_Romaneio.Open();
    DBGrid2->ClearSelection();
    // The count is a column of the result itself, read from the row the cursor is on after
    // opening, so no second statement is needed. An empty list shows no text.
    Label4->SetCaption(Q_Pedido_Romaneio.IsEmpty() ? std::string()
                                                   : regras::TextoChave(Numero(Q_Pedido_Romaneio,
                                                                               "QUANTIDADE_REGISTROS")));
}

void TF_MontagemRomaneio::TotalizaPeso() {
    std::vector<double> chaves;
    {
        // The walk moves the dataset's cursor row by row; without the guard the grid would follow
        // it. The inner block ends the guard before the weight is queried, and the cursor is left
        // on the first order.
        forms::ControlsDisabled quieto(Q_Pedido_Romaneio);
        for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next())
            chaves.push_back(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        Q_Pedido_Romaneio.First();
    }
    // The keys are also kept in the clausula_in member. With no keys there is nothing to weigh,
    // and the statement is not run.
    clausula_in = regras::JuntaChaves(chaves);
    if (clausula_in.empty()) return;
    data::TQuery peso;
    peso.SQL.SetText(sql::kPesoPedidos);
    // The joined keys travel as a single text parameter, so kPesoPedidos has to take them apart
    // itself; they are not spliced into the statement.
    peso.ParamByName("chaves").AsString(clausula_in);
    peso.Open();
    Label5->SetCaption(rtl::FormatFloat(kFormatoPesoTotal, Numero(peso, "PESO")) + " KG");
}

void TF_MontagemRomaneio::RenumeraPelaPosicao() {
    // All rows are read before the first update. POSICAO comes from the query being walked, so
    // writing during the walk would mix reading the old order with storing the new one.
    struct Posicao {
        int posicao;
        double pedido;
        double romaneio;
    };
    std::vector<Posicao> posicoes;
    for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next())
        posicoes.push_back({static_cast<int>(Numero(Q_Pedido_Romaneio, "POSICAO")),
                            Numero(Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO"),
                            Numero(Q_Pedido_Romaneio, "SEQUENCIAL_ROMANEIO")});
    // Each order's stored sequence becomes the position it had in the query, which closes gaps:
    // orders stored as 1, 3, 7 that stand in places 1, 2, 3 end up as 1, 2, 3.
    for (const Posicao& p : posicoes) AtualizaOrdemCarregamento(p.posicao, p.pedido, p.romaneio);
}

int TF_MontagemRomaneio::MaiorOrdemCarregamento() {
    // Reopened on each call so that it sees orders added since. A load list without orders gives
    // 0.
    Q_OrdemCarregamento.Close();
    Q_OrdemCarregamento.ParamByName("sequencial_romaneio").AsFloat(Romaneio());
    Q_OrdemCarregamento.Open();
    return static_cast<int>(Numero(Q_OrdemCarregamento, "ORDEM"));
}

void TF_MontagemRomaneio::Q_Pedido_RomaneioAfterOpen(data::TDataSet& DataSet) {
    Formata(DataSet);
    // Sets the remove buttons for the list as a whole; Q_Pedido_RomaneioAfterScroll refines them
    // for the focused order.
    const bool tem = !DataSet.IsEmpty();
    b_Remove->SetEnabled(tem);
    b_Remove_Todos->SetEnabled(tem);
}

void TF_MontagemRomaneio::Q_Pedido_RomaneioAfterScroll(data::TDataSet& DataSet) {
    // An order with a dispatched quantity above 0 may not be taken off. The bulk button follows
    // the focused order too.
    const bool semLotes = Numero(DataSet, "QDTE_EXPEDIDO") <= 0;
    b_Remove->SetEnabled(semLotes);
    b_Remove_Todos->SetEnabled(semLotes);
    // The first order cannot go earlier and the one with the greatest sequence cannot go later.
    // With a greatest of 3, position 1 allows only down, 2 allows both and 3 allows only up. The
    // greatest is queried at each move of the cursor, because the list can change between moves.
    const double posicao = Numero(DataSet, "ORDEM_CARREGAMENTO");
    b_Sobe->SetEnabled(posicao != 1);
    data::TQuery maior;
    maior.SQL.SetText(sql::kMaiorOrdem);
    maior.ParamByName("romaneio").AsFloat(Numero(DataSet, "SEQUENCIAL_ROMANEIO"));
    maior.Open();
    b_Desce->SetEnabled(posicao != Numero(maior, "ordem"));
}

void TF_MontagemRomaneio::VoltaSemRomaneio() {
    // Returns the screen to the state without a load list and lets the user leave again. Only the
    // dataset, captions and buttons are reset; sequencial_romaneio keeps its value.
    Q_Pedido_Romaneio.Close();
    Label4->SetCaption("0");
    Label5->SetCaption("0.000");
    GroupBox2->SetCaption(kCaptionRomaneio);
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    b_Romaneio->SetEnabled(false);
    b_Romaneio->SetVisible(false);
    b_Remove->SetEnabled(false);
    b_Remove_Todos->SetEnabled(false);
}

// ---------------------------------------------------------------- routines

void TF_MontagemRomaneio::HabilitaBotaoRomaneio() {
    // Shows the button that opens an unsent load list only when one exists. Run at show, after
    // switching the own-orders box and after sending, as each is a moment when the answer may have
    // changed.
    data::TQuery q;
    q.SQL.SetText(sql::kRomaneioNaoEnviado);
    q.Open();
    const bool tem = !q.IsEmpty();
    b_Romaneio->SetVisible(tem);
    b_Romaneio->SetEnabled(tem);
}

std::string TF_MontagemRomaneio::BuscaObjetoCustoPedido(double pedido) {
    data::TQuery q;
    q.SQL.SetText(sql::kObjetoCustoPedido);
    q.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
    q.Open();
    // An order without a row or without a cost object gives the empty string.
    return Texto(q, "CODIGO_OBJETO_CUSTO");
}

double TF_MontagemRomaneio::UsuarioPermiteAlterarIntegrado() {
    data::TQuery q;
    q.SQL.SetText(sql::kPermiteAlterarIntegrado);
    q.Open();
    // A user without a row reads as 0, which the callers take as not permitted.
    return Numero(q, "PERMITE_ALTERAR_ROM_INTEGRADO");
}

void TF_MontagemRomaneio::VerificaPermissaoRoteirizacao(double romaneio) {
    // Guard to call before changing a load list: it returns quietly or throws through Recusa. The
    // user's right is looked up only when the list has been integrated, since && stops at the
    // first false part. The name of the routing system in the message comes from the same row.
    Q_VerificaRoteirizacao.Close();
    Q_VerificaRoteirizacao.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(romaneio);
    Q_VerificaRoteirizacao.Open();
    if (Numero(Q_VerificaRoteirizacao, "POSSUI_ROTEIRIZACAO") == 1 && UsuarioPermiteAlterarIntegrado() != 1)
        Recusa("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no " +
                   Texto(Q_VerificaRoteirizacao, "ROTEIRIZADOR") + "! Verifique!",
               forms::mtWarning);
}

void TF_MontagemRomaneio::HabilitaBotoesRoteirizacao(double romaneio) {
    Q_VerificaRoteirizacao.Close();
    Q_VerificaRoteirizacao.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(romaneio);
    Q_VerificaRoteirizacao.Open();
    // Same condition as VerificaPermissaoRoteirizacao, but it disables the buttons instead of
    // refusing. It sets all six, so it has to run after RecarregaRomaneio, whose open handler sets
    // some of the same ones.
    const bool travado =
        Numero(Q_VerificaRoteirizacao, "POSSUI_ROTEIRIZACAO") == 1 && UsuarioPermiteAlterarIntegrado() != 1;
    for (forms::TButton* b : {b_Adiciona_Todos, b_Adiciona, b_Remove_Todos, b_Remove, b_Sobe, b_Desce})
        b->SetEnabled(!travado);
}

void TF_MontagemRomaneio::GeraNovoRomaneio() {
    // Leaves sequencial_romaneio naming the list the orders will go onto, either an existing one
    // or a new one. Q_Pedidos must stand on a candidate, as its row supplies the values of the new
    // list. The freight mode comes from that row; if null, from the company's default, and "0" if
    // the company has no such setting row.
    std::string frete;
    if (const data::TField* f = Q_Pedidos.FindField("CODIGO_MODALIDADE_FRETE"); f && !f->IsNull()) {
        frete = regras::TextoChave(f->AsFloat());
    } else {
        data::TQuery padrao;
        padrao.SQL.SetText(sql::kFretePadrao);
        padrao.ParamByName("CODIGO_EMPRESA").AsFloat(Numero(Q_Pedidos, "CODIGO_EMPRESA"));
        padrao.Open();
        frete = padrao.IsEmpty() ? std::string("0") : Texto(padrao, "FRETE_PADRAO");
    }

    if (!Lista().Q_VerificaPermissao.Active()) Lista().BuscaPermissaoUsuario();
    // Only users with ALTERAR_PEDIDOS at 1 are asked; the others go straight to a new load list.
    // Answering No opens the dialog for choosing an existing one.
    if (Numero(Lista().Q_VerificaPermissao, "ALTERAR_PEDIDOS") == 1 &&
        forms::MessageDlg("Deseja gerar um novo romaneio? ", forms::mtConfirmation, forms::mbYesNo) != forms::mrYes) {
        forms::Owned<TF_DigitacaoPedidoSelecionaRomaneio> picker =
            forms::CreateOwned<TF_DigitacaoPedidoSelecionaRomaneio>(this);
        F_DigitacaoPedidoSelecionaRomaneio = picker.get();
        // The global pointer is valid only while the dialog lives. This local object clears it on
        // each way out, an Abort included, and being declared after picker it is destroyed first,
        // so the pointer is not left pointing at a deleted form.
        struct Esquece {
            ~Esquece() { F_DigitacaoPedidoSelecionaRomaneio = nullptr; }
        } esquece;
        picker->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        picker->ShowModal();
        if (picker->cancela) rtl::Abort();
        // Checked after the dialog, when the list is known. The order of the checks matters little
        // to the data, as nothing has been written yet, but both must pass before the return hands
        // the list to the caller.
        VerificaPermissaoRoteirizacao(Romaneio());
        Q_Marchant.Close();
        Q_Marchant.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(Romaneio());
        Q_Marchant.Open();
        // A list that already holds one such order accepts no further ones.
        if (Numero(Q_Marchant, "QTDE") >= 1) Recusa(regras::kMsgUmRomaneioPorMarchant, forms::mtError);
        return;
    }

    // The number is drawn first because the insert needs it and the caller goes on to use it
    // through sequencial_romaneio.
    const double numero = U_ZAVRO::ProximoSequencial("Zavro_Ven.SQ_Romaneio");
    sequencial_romaneio = regras::TextoChave(numero);
    data::TQuery insere;
    insere.SQL.SetText(sql::kInsereRomaneio);
    insere.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(numero);
    // Copied as variants, not through Numero, which would turn a null region or date into 0.
    insere.ParamByName("CODIGO_EMPRESA").Value(Q_Pedidos.FieldByName("CODIGO_EMPRESA").Value());
    insere.ParamByName("DATA_SAIDA").Value(Q_Pedidos.FieldByName("DATA_EMISSAO").Value());
    insere.ParamByName("SEQUENCIAL_REGIAO_VENDA").Value(Q_Pedidos.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
    insere.ParamByName("USUARIO_VISTO").AsString(U_ZAVRO::UsuarioAtual());
    insere.ParamByName("CODIGO_OBJETO_CUSTO").AsString(
        BuscaObjetoCustoPedido(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    insere.ParamByName("CODIGO_MODALIDADE_FRETE").AsString(frete);
    insere.ExecSQL();
}

void TF_MontagemRomaneio::AtualizaOrdemCarregamento(int posicao, double pedido, double romaneio) {
    // Stores the position of one order on one load list; it does not shift the others, so the
    // caller is responsible for avoiding duplicates.
    data::TQuery q;
    q.SQL.SetText(sql::kAtualizaOrdem);
    q.ParamByName("ordem_carregamento").AsFloat(posicao);
    q.ParamByName("sequencial_pedido").AsFloat(pedido);
    q.ParamByName("sequencial_romaneio").AsFloat(romaneio);
    q.ExecSQL();
}

void TF_MontagemRomaneio::IncluiPedidosRomaneio(int quantos, const std::vector<double>& chaves,
                                                const std::string& romaneio, const std::string&) {
    // The last parameter is not used; the positions come from the posicoesIncluir member, matched
    // to chaves by index.
    PoeCandidatosNoRomaneio(quantos, chaves, romaneio, posicoesIncluir);
}

void TF_MontagemRomaneio::PoeCandidatosNoRomaneio(int quantos, const std::vector<double>& chaves,
                                                  const std::string& romaneio,
                                                  const std::vector<std::optional<int>>& posicoes) {
    TF_DigitacaoPedido& lista = Lista();
    // Stops at the shorter of quantos and the number of keys, so a quantos that is too large does
    // no harm. Orders that fail a check are skipped one by one and the rest still go on.
    for (int i = 0; i < quantos && i < static_cast<int>(chaves.size()); ++i) {
        // An order another screen took meanwhile is no candidate any more.
        if (!Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(chaves[i]), 0)) continue;
        // Relies on the Locate above having moved Q_Pedidos to this order. A customer refused for
        // unpaid debts leaves the order among the candidates.
        if (!lista.validaClienteInadimplenteRomaneio(Q_Pedidos.FieldByName("CODIGO_CLIENTE").AsFloat(),
                                                     Q_Pedidos.FieldByName("CODIGO_EMPRESA").AsFloat()))
            continue;
        // A missing position, or a vector shorter than chaves, selects the statement without one.
        // With keys 10, 20, 30 and positions {1, none}, order 10 is put at 1, while 20 and 30 go
        // in through kIncluiPedido.
        const std::optional<int> posicao = i < static_cast<int>(posicoes.size()) ? posicoes[i] : std::nullopt;
        data::TQuery inclui;
        inclui.SQL.SetText(posicao ? sql::kIncluiPedidoNaPosicao : sql::kIncluiPedido);
        // romaneio must hold a number; stod throws on empty text.
        inclui.ParamByName("sequencial_romaneio").AsFloat(std::stod(romaneio));
        inclui.ParamByName("usuario_inclusao_romaneio").AsString(lista.usuarioInclusaoRomaneio);
        inclui.ParamByName("data_inclusao_romaneio").AsDateTime(lista.dataInclusaoRomaneio);
        if (posicao) inclui.ParamByName("ordem_carregamento").AsFloat(*posicao);
        inclui.ParamByName("sequencial_pedido").AsFloat(chaves[i]);
        // No row changed means the order could not be taken, as it went onto another list in the
        // meantime. It is noted for AvisaPedidosEmOutroRomaneio instead of stopping the batch.
        if (inclui.ExecSQL() == 0) pedidosEmOutroRomaneio.push_back(chaves[i]);
    }
}

void TF_MontagemRomaneio::AvisaPedidosEmOutroRomaneio() {
    if (pedidosEmOutroRomaneio.empty()) return;
    // The text is built and the list cleared before the dialog opens, so the same orders are not
    // announced twice and the next batch starts empty.
    const std::string texto = regras::MsgPedidosEmOutroRomaneio(pedidosEmOutroRomaneio);
    pedidosEmOutroRomaneio.clear();
    forms::MessageDlg(texto, forms::mtWarning, {forms::mbOK});
}

// ---------------------------------------------------------------- open an unsent list

void TF_MontagemRomaneio::b_RomaneioClick(forms::TObject*) {
    const rtl::Variant escolhido = formularios::PesquisaGlobal5()({.statement = {sql::kRomaneiosNaoEnviados},
                                                                   .result_column = 1,
                                                                   .search_column = 1,
                                                                   .search_operator = 1,
                                                                   .word_search = true});
    // Nothing chosen in the search: the screen stays as it was.
    if (escolhido.is_clear() || escolhido.is_null()) return;
    const double numero = escolhido.as_float();
    // Comes before any change because it can abort; a refused list then leaves the present one on
    // screen.
    VerificaPermissaoRoteirizacao(numero);
    RomaneioEscolhido();
    // The key goes in before the reload, which reads it, and the buttons are set after it.
    sequencial_romaneio = regras::TextoChave(numero);
    RecarregaRomaneio();
    GroupBox2->SetCaption(kCaptionNumero + sequencial_romaneio);
    HabilitaBotoesRoteirizacao(numero);
    // Leaving is blocked while a load list is open; b_EnviarClick and VoltaSemRomaneio allow it
    // again.
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
}

// ---------------------------------------------------------------- loading sequence

void TF_MontagemRomaneio::b_SobeClick(forms::TObject*) { MoveNaSequencia(sql::kAdiantaOrdem); }

// Same path as moving up; only the statement differs.
void TF_MontagemRomaneio::b_DesceClick(forms::TObject*) { MoveNaSequencia(sql::kRetardaOrdem); }

void TF_MontagemRomaneio::MoveNaSequencia(const char* bloco) {
    if (!RomaneioMostrado() || Q_Pedido_Romaneio.IsEmpty()) return;
    // Saved before the reload, which loses the cursor's place. Locating it again lets repeated
    // clicks keep moving the same order.
    const double pedido = Numero(Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO");
    data::TQuery move;
    move.SQL.SetText(bloco);
    move.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat(Numero(Q_Pedido_Romaneio, "SEQUENCIAL_ROMANEIO"));
    move.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(pedido);
    move.Open();
    // ReposicionaRegistro: back on the order that moved.
    RecarregaRomaneio();
    Q_Pedido_Romaneio.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(pedido), 0);
}

// ---------------------------------------------------------------- release

void TF_MontagemRomaneio::AntesDeEnviar() {
    // Called inside the transaction of b_EnviarClick, so a refusal here leaves it before the
    // commit.
    data::TQuery parametros;
    parametros.SQL.SetText(sql::kUtilizaOrdemEntrega);
    parametros.ParamByName("CODIGO_EMPRESA").Value(Empresa());
    parametros.Open();
    // A missing settings row is refused instead of read as 0, since the loading order would then
    // be decided without anyone having configured it.
    if (parametros.IsEmpty())
        Recusa("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ",
               forms::mtWarning);
    // With 1 the loading sequence is inverted before release; any other value leaves it as
    // arranged on the screen.
    if (Numero(parametros, "UTILIZA_ORDEM_ENTREGA") == 1) {
        Q_Inverte_Ordem.ParamByName("p_sequencial_romaneio").AsFloat(Romaneio());
        Q_Inverte_Ordem.ExecSQL();
    }
}

void TF_MontagemRomaneio::b_EnviarClick(forms::TObject*) {
    Q_Inverte_Ordem.Close();
    TF_DigitacaoPedido& lista = Lista();
    // The checks run from here on before anything is written: freight type first, then the
    // customers. Each ends in an abort when it fails, leaving the list unsent and the screen as it
    // was.
    if (!lista.ValidaTipoFretePedidoRomaneio(Romaneio())) rtl::Abort();

    {
        // Prefers the key in the list on screen and falls back on sequencial_romaneio when none is
        // shown or it is empty.
        const double romaneio =
            RomaneioMostrado() && !Q_Pedido_Romaneio.IsEmpty() ? Numero(Q_Pedido_Romaneio, "SEQUENCIAL_ROMANEIO")
                                                               : Romaneio();
        forms::Owned<aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz> verificacao =
            forms::CreateOwned<aprovacoes::TF_ExpedicaoNovoConsultaClienteSefaz>(this);
        verificacao->gerenciaConsultaClienteSefaz(romaneio);
        if (verificacao->bloqueado)
            Recusa("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + regras::TextoChave(romaneio) +
                       ") possui Cliente(s) Bloqueado(s). \r" + verificacao->sMsg,
                   forms::mtError);
        // Orders that could not be consulted do not block by themselves: the user may go on, but
        // validarPedidosSemConsulta has to agree as well. Declining, or a refusal there, aborts.
        if (verificacao->qtdeNaoConsultado > 0) {
            if (forms::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o "
                                  "Romaneio para Expedição?",
                                  forms::mtConfirmation, forms::mbYesNo) != forms::mrYes)
                rtl::Abort();
            if (!verificacao->validarPedidosSemConsulta()) rtl::Abort();
        }
    }

    {
        // Inverting the sequence and marking the list as sent belong together. The commit is
        // reached only if both ran, so an exception in between does not commit an inverted list
        // that was never sent.
        data::TransactionScope transacao(lista.MainTable.Database(), data::CallerTransaction::TakeOver);
        AntesDeEnviar();
        data::TQuery envia;
        envia.SQL.SetText(sql::kEnviaRomaneio);
        envia.ParamByName("observacoes").AsString(Edit1->Text());
        envia.ParamByName("sequencial_romaneio").AsFloat(Romaneio());
        envia.ExecSQL();
        transacao.Commit();
    }

    // The screen is reset only after the commit, so a failed sending keeps the list, its remarks
    // and the send button for another try. HabilitaBotaoRomaneio then checks whether other unsent
    // lists remain.
    GroupBox2->SetCaption(kCaptionRomaneio);
    B_Sair->SetEnabled(true);
    b_enviar->SetEnabled(false);
    HabilitaBotaoRomaneio();
    Q_Pedido_Romaneio.Close();
    Edit1->SetText("");
}

}  // namespace pedidos
