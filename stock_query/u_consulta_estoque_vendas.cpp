/*
 * Drives the screen that searches sellable stock and the orders behind it, from creation to
 * closing. Creation wires the queries, builds the controls and loads the campaigns; showing reads
 * the user and company settings, sets the base mode and runs the first search. The base switch and
 * the refresh timer go through that same search, which stores the warehouse filter in a table,
 * reopens the product query and then the order query, and puts the grid states back.
 * RG_BaseEstoque is the shared state: it decides both the query parameters and the visible bands,
 * so it must be set before either is used.
 */
#include "stock_query/u_consulta_estoque_vendas.hpp"

#include <algorithm>
#include <exception>

#include "core/forms/u_pesquisa_global5.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"
#include "stock_query/consultas_estoque.hpp"
#include "stock_query/grade_consulta_estoque.hpp"

namespace consulta_estoque {

TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas = nullptr;

void MontaTelaConsultaEstoque(TF_ConsultaEstoqueVendas& tela);  // tela_consulta_estoque_vendas.cpp

namespace {

// Whether any FIFO campaign is registered at all (any company).
constexpr const char* kSqlExisteCampanha =
    " select 1  \n"
    "   from zavro_ven.campanha_fifo c \n"
    "  limit 1 ";

// Finds the row by the database session's user, so the choice is stored for whoever is connected
// and the statement needs no user parameter.
constexpr const char* kSqlGravaBaseEstoque =
    "update zavro_rh.funcionario \n"
    "   set base_estoque_comercial = :base_estoque_comercial \n"
    " where username = trim(session_user) ";

// Yields 0 when no current company is set, so callers can bind the result without testing for
// null.
std::int64_t Empresa() {
    const rtl::Variant empresa = U_ZAVRO::EmpresaAtual();
    return empresa.is_clear() ? 0 : static_cast<std::int64_t>(empresa.as_float());
}

// Reattaches the order query to the product source when the search leaves,
// whatever happened in it.
class LigacaoMestre {
public:
    // Holds references, so the query and the source must both outlive the guard. Detaching first
    // keeps the order query from following the product query while that one is closed and
    // reopened.
    LigacaoMestre(data::TQuery& detalhe, data::TDataSource& mestre) : detalhe_(detalhe), mestre_(mestre) {
        detalhe_.SetDataSource(nullptr);
    }
    // Runs on normal exit and on an exception alike, so a failed search does not leave the order
    // query without its master.
    ~LigacaoMestre() { detalhe_.SetDataSource(&mestre_); }
    LigacaoMestre(const LigacaoMestre&) = delete;
    LigacaoMestre& operator=(const LigacaoMestre&) = delete;

private:
    data::TQuery& detalhe_;
    data::TDataSource& mestre_;
};

}  // namespace

// Names, statements and event handlers are set on the queries before the controls are built, so a
// query opened later already finds its handlers in place.
TF_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas(forms::TComponent* owner) : TF_Consult_Form5(owner) {
    // Kept as a replaceable function; FormShow takes the default delivery date from it and not
    // from the local clock.
    DataHoraServidor = [] { return U_ZAVRO::DataHoraServidor(); };
    Q_Consulta.Name = "Q_Consulta";
    DefineSql(Q_Consulta, kSqlConsulta);
    Q_Consulta.SetCachedUpdates(true);
    Q_Consulta.UpdateObject = &UPD_Consulta;  // no statements: edits stay in the cache
    Q_Consulta.AfterOpen = [this](data::TDataSet& d) { Q_ConsultaAfterOpen(d); };
    DS_Consulta.SetDataSet(&Q_Consulta);
    Q_ConsultaDetalhe.Name = "Q_ConsultaDetalhe";
    DefineSql(Q_ConsultaDetalhe, kSqlConsultaDetalhe);
    Q_ConsultaDetalhe.AfterOpen = [this](data::TDataSet& d) { Q_ConsultaDetalheAfterOpen(d); };
    DS_ConsultaDetalhe.SetDataSet(&Q_ConsultaDetalhe);
    Q_AtualizaGrid.Name = "Q_AtualizaGrid";
    DefineSql(Q_AtualizaGrid, kSqlAtualizaGrid);
    QR_CampanhaFIFO.Name = "QR_CampanhaFIFO";
    DefineSql(QR_CampanhaFIFO, kSqlCampanhaFifo);
    QR_CampanhaFIFO.BeforeOpen = [this](data::TDataSet& d) { QR_CampanhaFIFOBeforeOpen(d); };
    DS_CampanhaFIFO.SetDataSet(&QR_CampanhaFIFO);
    Q_Funcionario.Name = "Q_Funcionario";
    DefineSql(Q_Funcionario, kSqlFuncionario);
    Q_ParametroVenda.Name = "Q_ParametroVenda";
    DefineSql(Q_ParametroVenda, kSqlParametroVenda);
    Q_ConsultaRel.Name = "Q_ConsultaRel";
    DefineSql(Q_ConsultaRel, kSqlConsultaRel);
    Q_ConsultaRel.AfterOpen = [this](data::TDataSet& d) { Q_ConsultaRelAfterOpen(d); };
    DS_ConsultaRel.SetDataSet(&Q_ConsultaRel);
    Q_AtualizaEstoque.Name = "Q_AtualizaEstoque";
    DefineSql(Q_AtualizaEstoque, kSqlAtualizaEstoque);

    // The control pointers are null until this call, so whatever touches a control has to come
    // after it, as the list source of the campaign combo does.
    MontaTelaConsultaEstoque(*this);
    DBLkCB_Campanha->SetListSource(&DS_CampanhaFIFO);
}

TF_ConsultaEstoqueVendas::~TF_ConsultaEstoqueVendas() = default;

// ---------------------------------------------------------------- settings

std::string TF_ConsultaEstoqueVendas::Segmentacao() const {
    // With no parameter row the result is empty, which callers treat as no segmentation: the
    // region panel stays hidden and neither sales filter is set.
    if (!Q_ParametroVenda.Active() || Q_ParametroVenda.IsEmpty()) return {};
    // Trims before cutting, so a stored " S " gives "S". A blank value gives an empty string,
    // since taking a substring at position 0 of an empty string is valid.
    return rtl::Trim(Q_ParametroVenda.FieldByName("COTA_ESTOQUE_SEGMENTAR").AsString()).substr(0, 1);
}

// Anything but the quota item counts as physical, including a radio group with nothing selected.
std::string TF_ConsultaEstoqueVendas::BaseEstoque() const {
    return RG_BaseEstoque->ItemIndex() == kCota ? "C" : "F";
}

std::optional<rtl::TDateTime> TF_ConsultaEstoqueVendas::DataEntrega() const {
    // An empty date edit means today, which the statements take from null.
    if (cxDataEntrega->Date() == 0) return std::nullopt;
    return cxDataEntrega->Date();
}

// Returns 0 when the combo holds no key. The campaign combo may be hidden and still supply a key,
// because FormCreate selects the first campaign whatever the panel shows.
std::int64_t TF_ConsultaEstoqueVendas::CampanhaEscolhida() const {
    const rtl::Variant chave = DBLkCB_Campanha->KeyValue();
    return chave.is_clear() ? 0 : static_cast<std::int64_t>(chave.as_float());
}

// ---------------------------------------------------------------- creation and show

void TF_ConsultaEstoqueVendas::FormCreate(forms::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    l_DescVenda->SetCaption("< Todas >");
    // Opening fires QR_CampanhaFIFOBeforeOpen, which binds the company and the delivery date; no
    // parameters are set here for that reason.
    QR_CampanhaFIFO.Open();
    if (!QR_CampanhaFIFO.IsEmpty()) {
        QR_CampanhaFIFO.First();
        DBLkCB_Campanha->SetKeyValue(QR_CampanhaFIFO.FieldByName("ID_CAMPANHA_FIFO").Value());
    }
}

// The order of steps matters. The settings queries open first because the segmentation, the base
// mode and the cuts band read them; the filter panels get their visibility before
// AplicaBaseEstoque, which reads it; the memo and the delivery date are filled before the search,
// which takes its filters from them.
void TF_ConsultaEstoqueVendas::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    Q_ParametroVenda.Close();
    VinculaEmpresa(Q_ParametroVenda, Empresa());
    Q_ParametroVenda.Open();

    // With a single campaign there is nothing to choose, and FormCreate has already selected it,
    // so the panel appears from two campaigns up.
    Pnl_Campanha->SetVisible(QR_CampanhaFIFO.Active() && QR_CampanhaFIFO.RecordCount() >= 2);
    const std::string segmentar = Segmentacao();
    if (segmentar == "R" || segmentar == "S") {
        Pnl_Regiao->SetVisible(true);
        Lbl_Regiao->SetCaption(segmentar == "R" ? "Região Venda" : "Setor Venda");
    } else {
        Pnl_Regiao->SetVisible(false);
    }

    // A user without an employee row, or with a value other than "C", starts in physical mode.
    const bool cota = !Q_Funcionario.IsEmpty() && Q_Funcionario.FieldByName("base_estoque_comercial").AsString() == "C";
    {
        // Selecting the item here must not store it nor search: the show does both its own way.
        auto clique = RG_BaseEstoque->OnClick;
        RG_BaseEstoque->OnClick = nullptr;
        RG_BaseEstoque->SetItemIndex(cota ? kCota : kFisico);
        RG_BaseEstoque->OnClick = clique;
    }
    AplicaBaseEstoque();
    PreencheMemoAlmoxarifados();
    // A TDateTime counts in days, so this proposes a delivery limit thirty days after the server's
    // current date.
    cxDataEntrega->SetDate(DataHoraServidor() + 30);
    B_LocalizaClick(B_Localiza);
    LeConfiguracaoEstoque();
    // Leaves 365 units for the rest of the form: a height of 800 gives the grid 435, and a height
    // of 300 gives 0 where the plain subtraction would give -65.
    grdFamiliaGrupo->SetHeight(std::max(0, Height() - 365));
    ConfiguraBandaCampanha();
}

// Prefers the company's default warehouse as the single line; when there is none, or it is null,
// lists the company's warehouses one per line. The search reads its warehouse filter back from
// this text.
void TF_ConsultaEstoqueVendas::PreencheMemoAlmoxarifados() {
    data::TQuery padrao;
    DefineSql(padrao, kSqlAlmoxarifadoPadrao);
    VinculaEmpresa(padrao, Empresa());
    padrao.Open();
    if (!padrao.IsEmpty() && !padrao.Fields(0).IsNull()) {
        Memo1->SetLines({padrao.Fields(0).AsString()});
        return;
    }
    data::TQuery todos;
    DefineSql(todos, kSqlAlmoxarifadosEmpresa);
    VinculaEmpresa(todos, Empresa());
    todos.Open();
    std::vector<std::string> linhas;
    for (todos.First(); !todos.Eof(); todos.Next()) linhas.push_back(todos.Fields(0).AsString());
    Memo1->SetLines(linhas);
}

void TF_ConsultaEstoqueVendas::LeConfiguracaoEstoque() {
    data::TQuery config;
    DefineSql(config, kSqlConfiguracao);
    config.Open();
    // A missing configuration row and a null column both read as 0, so either leaves the option
    // off.
    const auto valor = [&](const char* campo) {
        if (config.IsEmpty() || config.FieldByName(campo).IsNull()) return 0.0;
        return config.FieldByName(campo).AsFloat();
    };
    const bool automatico = valor("estoque_automatico") == 1;
    estoque_on_line_ = valor("estoque_on_line") == 1;
    // The manual update button needs the automatic-stock option and physical mode together; the
    // online option below overrides both.
    b_AtualizarEstoque->SetVisible(automatico && RG_BaseEstoque->ItemIndex() == kFisico);
    // With online stock the update button and the time of the last job are hidden together,
    // whatever the automatic option says.
    if (estoque_on_line_) {
        b_AtualizarEstoque->SetVisible(false);
        lbl_ultimaAtualizacaoJob->SetVisible(false);
        Label3->SetVisible(false);
    }
}

// Band 8 shows the quota reserved by campaigns: only in quota mode, and only
// when a campaign exists.
void TF_ConsultaEstoqueVendas::ConfiguraBandaCampanha() {
    data::TQuery campanha;
    campanha.SQL.SetText(kSqlExisteCampanha);
    campanha.Open();
    // Bands are first hidden by caption, then the one at bpCampanha is decided by index, so
    // another band with the same caption cannot remain visible. The order must stay: the loop may
    // also hide the band that the next statement shows.
    for (int i = 0; i < DBTVConsulta->band_count(); ++i)
        if (DBTVConsulta->band(i).caption == "Campanha Venda") DBTVConsulta->band(i).visible = false;
    DBTVConsulta->band(bpCampanha).visible = !campanha.IsEmpty() && RG_BaseEstoque->ItemIndex() == kCota;
    DBTVConsulta->invalidate();
}

// ---------------------------------------------------------------- base mode

void TF_ConsultaEstoqueVendas::AplicaBaseEstoque() {
    const bool cota = RG_BaseEstoque->ItemIndex() == kCota;
    auto banda = [&](int b, bool visivel) { DBTVConsulta->band(b).visible = visivel; };
    banda(bpProduto, true);
    banda(bpEstoqueFisico, !cota);
    banda(bpPedido, !cota);
    // The day's production shows in physical mode whichever mode the screen opened in.
    banda(bpProducaoDia, !cota);
    banda(bpBloqueado, !cota);
    // The two availability bands are alternatives. This starts with the one that includes
    // production, and ckbProducao_DisponivelClick swaps them.
    banda(bpDisponivel, false);
    banda(bpDisponivelProducao, !cota);
    // Relies on the quota band indexes being consecutive from bpCota to bpSaldoCota; a band
    // inserted between them would follow quota mode too.
    for (int b = bpCota; b <= bpSaldoCota; ++b) banda(b, cota);
    // The cuts band depends on a company parameter, so Q_ParametroVenda has to be open by now; a
    // closed or empty query hides the band. In quota mode its visibility is left as it was.
    if (!cota) {
        const bool cortes = Q_ParametroVenda.Active() && !Q_ParametroVenda.IsEmpty() &&
                            Q_ParametroVenda.FieldByName("CORTE_AUTOMATICO_PEDIDO").AsFloat() == 1;
        DBTVConsultaDetalhe->band(bdCortes).visible = cortes;
    }
    B_Imprimir->SetVisible(!cota);
    ToolButton3->SetVisible(!cota);
    PnlDataEntrega->SetVisible(!cota);
    if (grid::Column* usuario = DBTVConsultaDetalhe->find_column("DBTVConsultaDetalheUSUARIO_DIGITACAO"))
        usuario->visible = cota;
    if (cota) {
        // The filter area is shown when at least one of its two panels has something to offer,
        // which is why their visibility must be settled before this call.
        if (Pnl_Campanha->Visible() || Pnl_Regiao->Visible()) Pn_Filtro->SetVisible(true);
    } else {
        Pn_Filtro->SetVisible(false);
    }
    DBTVConsulta->invalidate();
    DBTVConsultaDetalhe->invalidate();
}

// Redraws for the new mode, stores it for the next time the screen is shown, then searches, since
// the base is also a query parameter and the rows on screen belong to the previous one.
void TF_ConsultaEstoqueVendas::RG_BaseEstoqueClick(forms::TObject*) {
    AplicaBaseEstoque();
    data::TQuery grava;
    grava.SQL.SetText(kSqlGravaBaseEstoque);
    grava.ParamByName("base_estoque_comercial").AsString(BaseEstoque());
    grava.ExecSQL();
    B_LocalizaClick(B_Localiza);
}

// In physical mode exactly one of the two availability bands is visible: checked shows
// bpDisponivel, unchecked shows bpDisponivelProducao. Quota mode hides both whatever the box says.
void TF_ConsultaEstoqueVendas::ckbProducao_DisponivelClick(forms::TObject*) {
    if (RG_BaseEstoque->ItemIndex() == kCota) {
        DBTVConsulta->band(bpDisponivel).visible = false;
        DBTVConsulta->band(bpDisponivelProducao).visible = false;
    } else {
        DBTVConsulta->band(bpDisponivel).visible = ckbProducao_Disponivel->Checked();
        DBTVConsulta->band(bpDisponivelProducao).visible = !ckbProducao_Disponivel->Checked();
    }
    DBTVConsulta->invalidate();
}

// ---------------------------------------------------------------- search

void TF_ConsultaEstoqueVendas::PreencheFiltroAlmoxarifado(std::int64_t chave) {
    // Clears what the previous search left under this key, so warehouses removed from the memo
    // stop filtering.
    U_ZAVRO::LimpaClausulaIn(chave);
    if (rtl::Trim(Memo1->Text()).empty()) {
        // A blank memo is passed on as the single code 0, so the key still has a row.
        U_ZAVRO::InsereClausulaIn(chave, rtl::Variant(std::int64_t{0}));
        return;
    }
    // Traced with key 1: the lines "10", "", " 10 " and "99", where 99 is no warehouse, insert one
    // row, 10. The blank line is skipped, the second 10 is found already stored, and 99 fails the
    // warehouse lookup.
    for (const std::string& linha : Memo1->Lines()) {
        const std::string texto = rtl::Trim(linha);
        if (texto.empty()) continue;
        const rtl::Variant codigo(rtl::StrToInt(texto));
        if (!U_ZAVRO::BuscaCampo("zavro.clausula_in", "numero", "numero", codigo, "chave = 1").is_clear()) continue;
        if (!U_ZAVRO::BuscaCampo("zavro_mat.almoxarifado", "codigo_almoxarifado", "codigo_almoxarifado", codigo)
                 .is_clear())
            U_ZAVRO::InsereClausulaIn(chave, codigo);
    }
}

// Rebuilds both result sets from the controls. The warehouse filter is stored first because it
// reaches the database through a table and not as a query parameter; the products are then
// reopened with the order query detached, and the orders last, once the link is back.
void TF_ConsultaEstoqueVendas::B_LocalizaClick(forms::TObject* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    PreencheFiltroAlmoxarifado(1);
    {
        LigacaoMestre desligada(Q_ConsultaDetalhe, DS_Consulta);
        // Drops any state left from an earlier search, so what is restored at the end was captured
        // in this one.
        LayoutConsulta.reset();
        LayoutDetalhe.reset();
        // Must happen before the query closes, while the grid still has rows. An empty grid saves
        // nothing, and the restore below is then skipped.
        if (Q_Consulta.Active() && !Q_Consulta.IsEmpty()) LayoutConsulta = std::make_unique<TcxGridStatus>(*DBTVConsulta);
        if (Q_ConsultaDetalhe.Active() && !Q_ConsultaDetalhe.IsEmpty())
            LayoutDetalhe = std::make_unique<TcxGridStatus>(*DBTVConsultaDetalhe);
        Q_Consulta.Close();
        ParametrosConsulta p;
        p.data_entrega = DataEntrega();
        p.base_estoque_comercial = BaseEstoque();
        p.id_campanha_fifo = CampanhaEscolhida();
        // The same number box serves as region or sector depending on the company's segmentation,
        // so at most one of the two parameters is set; with any other segmentation the number is
        // ignored.
        const std::string segmentar = Segmentacao();
        const auto valor = static_cast<std::int64_t>(NumEdit1->Value());
        if (segmentar == "R") p.sequencial_regiao_venda = valor;
        if (segmentar == "S") p.sequencial_setor_venda = valor;
        VinculaConsulta(Q_Consulta, p);
        Q_Consulta.Open();
    }
    // Placed after the block so that the order query is linked to DS_Consulta again, and the new
    // product rows are loaded, when it opens.
    Q_ConsultaDetalhe.Close();
    ParametrosPedidos pedidos;
    pedidos.data_entrega = DataEntrega();
    pedidos.base_estoque_comercial = BaseEstoque();
    pedidos.sequencial_pedido = 0;
    pedidos.id_campanha_fifo = CampanhaEscolhida();
    VinculaConsultaDetalhe(Q_ConsultaDetalhe, pedidos);
    Q_ConsultaDetalhe.Open();
    // Restoring needs the new rows, so it follows both opens. The expansion comes last so that a
    // group saved as collapsed does not hide its products.
    if (LayoutConsulta) LayoutConsulta->Restore(*DBTVConsulta);
    if (LayoutDetalhe) LayoutDetalhe->Restore(*DBTVConsultaDetalhe);
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    DBTVConsulta->full_expand();
}

void TF_ConsultaEstoqueVendas::Q_ConsultaAfterOpen(data::TDataSet& DataSet) {
    FormataConsulta(DataSet);
    // Read again on each opening of the product query, so the time shown goes with the figures
    // just loaded.
    lbl_ultimaAtualizacaoJob->SetCaption(DataUltimaAtualizacaoEstoque());
}

void TF_ConsultaEstoqueVendas::Q_ConsultaDetalheAfterOpen(data::TDataSet& DataSet) { FormataConsultaDetalhe(DataSet); }

// ---------------------------------------------------------------- filters

void TF_ConsultaEstoqueVendas::QR_CampanhaFIFOBeforeOpen(data::TDataSet&) {
    // Binding in this event covers both places that open the list, FormCreate and
    // cxDataEntregaExit, so neither has to set parameters.
    VinculaCampanhaFifo(QR_CampanhaFIFO, Empresa(), DataEntrega());
}

// The campaign list depends on the delivery date, so leaving the date box reloads it. The chosen
// key is saved first and put back afterwards, so that reloading does not lose the user's
// selection. With the filter area hidden nothing is reloaded.
void TF_ConsultaEstoqueVendas::cxDataEntregaExit(forms::TObject*) {
    if (!Pn_Filtro->Visible()) return;
    const rtl::Variant chave = DBLkCB_Campanha->KeyValue();
    QR_CampanhaFIFO.Close();
    QR_CampanhaFIFO.Open();
    DBLkCB_Campanha->SetKeyValue(chave);
}

void TF_ConsultaEstoqueVendas::SpeedButton1Click(forms::TObject*) {
    if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
    const std::string sql(Segmentacao() == "R" ? kSqlRegioesVenda : kSqlSetoresVenda);
    // A cleared result means nothing was picked; the current number and its description then stay.
    const rtl::Variant escolhido =
        formularios::F_PesquisaGlobal5->Open(sql, 1, 2, 1, formularios::pgWordSearch, "");
    if (escolhido.is_clear()) return;
    NumEdit1->SetValue(escolhido.as_float());
    // Setting the value in code does not leave the box, so the exit handler is called directly to
    // look up and show the name.
    NumEdit1Exit(NumEdit1);
}

void TF_ConsultaEstoqueVendas::NumEdit1Exit(forms::TObject*) {
    const double valor = NumEdit1->Value();
    // Zero stands for no filter, so it gets its own caption and is not looked up.
    if (valor == 0) {
        l_DescVenda->SetCaption("< Todas >");
        return;
    }
    const bool regiao = Segmentacao() == "R";
    const rtl::Variant nome =
        regiao ? U_ZAVRO::BuscaCampo("ZAVRO_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", rtl::Variant(valor))
               : U_ZAVRO::BuscaCampo("ZAVRO_FIN.SETOR_VENDA", "NOME", "SEQUENCIAL_SETOR_VENDA", rtl::Variant(valor));
    // A known code shows its name and ends here; an unknown one gets the message, a blank
    // description and the focus back in the box.
    if (!nome.is_clear()) {
        l_DescVenda->SetCaption(rtl::VarToStr(nome));
        return;
    }
    forms::MessageDlg(regiao ? "Região de Venda Inválida !" : "Setor de Venda Inválido !", forms::mtInformation,
                      {forms::mbOK});
    l_DescVenda->SetCaption("");
    if (NumEdit1->CanFocus()) NumEdit1->SetFocus();
}

// ---------------------------------------------------------------- grids

void TF_ConsultaEstoqueVendas::AtualizaSaldoProduto() {
    if (!Q_ConsultaDetalhe.Active() || Q_ConsultaDetalhe.IsEmpty()) return;
    if (!Q_Consulta.Active() || Q_Consulta.IsEmpty()) return;
    // Both pairs must match to skip the read. With 12 boxes on both sides and weights of 30.5 and
    // 30.5 it returns; with 12 against 15 boxes it goes on, even if the weights agree.
    if (Q_Consulta.FieldByName("pedido_caixa").AsFloat() ==
            Q_ConsultaDetalhe.FieldByName("QUANTIDADE_PEDIDO_CAIXA_TOTAL").AsFloat() &&
        Q_Consulta.FieldByName("pedido_peso").AsFloat() ==
            Q_ConsultaDetalhe.FieldByName("QUANTIDADE_PEDIDO_PESO_TOTAL").AsFloat())
        return;
    // These names must exist in both Q_Consulta and Q_AtualizaGrid, because the copy loop uses one
    // name for reading and writing.
    static const char* const kFiguras[] = {"estoque_peso",         "estoque_caixa",          "pedido_peso",
                                           "pedido_caixa",         "producao_dia_peso",      "producao_dia_caixa",
                                           "disponivel_peso",      "disponivel_caixa",       "quantidade_bloqueada",
                                           "peso_bloqueado",       "disponivel_peso_producao", "disponivel_caixa_producao"};
    try {
        Q_AtualizaGrid.Close();
        VinculaAtualizaGrid(Q_AtualizaGrid, Q_Consulta.FieldByName("codigo_material").AsFloat(), DataEntrega());
        // Read before Edit, so a statement that fails leaves the product row out of edit mode and
        // there is nothing to undo.
        Q_AtualizaGrid.Open();
        Q_Consulta.Edit();
        for (const char* f : kFiguras) Q_Consulta.FieldByName(f).Value(Q_AtualizaGrid.FieldByName(f).Value());
        Q_Consulta.Post();
    } catch (const data::EDBEngineError& e) {
        // A refresh that cannot be read keeps the figures shown; a lost connection is no such case.
        if (e.ConnectionLost()) throw;
        // A failure during the copy can leave the row half changed; cancelling brings back the
        // figures it had before Edit.
        if (data::IsEditing(Q_Consulta.State())) Q_Consulta.Cancel();
    } catch (const data::EDatabaseError&) {
        if (data::IsEditing(Q_Consulta.State())) Q_Consulta.Cancel();
    }
    Q_AtualizaGrid.Close();
}

// Refreshes after the key is released, when the keyboard has already moved the focus to the new
// product.
void TF_ConsultaEstoqueVendas::DBTVConsultaKeyUp(forms::TObject*, forms::Word&, forms::TShiftState) {
    AtualizaSaldoProduto();
}

// Together with its counterpart on the order grid, this makes the order button follow the grid
// where a record was last focused. Both return true, so neither blocks the move.
bool TF_ConsultaEstoqueVendas::DBTVConsultaCanFocusRecord(grid::TableView&, int) {
    B_DetalhePedido->SetEnabled(false);
    return true;
}

bool TF_ConsultaEstoqueVendas::DBTVConsultaDetalheCanFocusRecord(grid::TableView&, int) {
    B_DetalhePedido->SetEnabled(true);
    return true;
}

void TF_ConsultaEstoqueVendas::DBTVConsultaStylesGetContentStyle(grid::TableView& Sender, const grid::ViewRow& Row,
                                                                 const grid::Column& Column,
                                                                 const grid::Style*& Style) {
    // A group row has no record of its own to take a cell value from.
    if (Row.is_group()) return;
    switch (EstiloDaCelula(Column.field_name, Sender.value(Row.record_index, Column))) {
        case EstiloCelula::Vermelho: Style = StyleVermelho; break;
        case EstiloCelula::Preto: Style = StylePreto; break;
        case EstiloCelula::Branco: Style = StyleBranco; break;
        // Leaves Style as the grid passed it in, so the cell keeps its own look.
        case EstiloCelula::Proprio: break;
    }
}

// ---------------------------------------------------------------- automatic refresh

void TF_ConsultaEstoqueVendas::B_LigaTimerClick(forms::TObject*) {
    const bool ligado = B_LigaTimer->Checked();
    TimerAtualiacaoAuto->Enabled = ligado;
    lblAtualizacaoAutomatica->SetCaption(ligado ? "Ativada de 1 em 1 minuto" : "Desativada");
    lblAtualizacaoAutomatica->Font.Color = ligado ? forms::clGreen : forms::clRed;
}

void TF_ConsultaEstoqueVendas::TimerAtualiacaoAutoTimer(forms::TObject*) {
    // A tick repeats the search only while products are listed. After an empty result the timer
    // keeps running but does nothing until another search brings rows.
    if (Q_Consulta.Active() && Q_Consulta.RecordCount() > 0) B_LocalizaClick(B_Localiza);
}

// ---------------------------------------------------------------- closing

void TF_ConsultaEstoqueVendas::FormClose(forms::TObject*, forms::TCloseAction&) {
    Q_Consulta.Close();
    Q_ConsultaDetalhe.Close();
}

void TF_ConsultaEstoqueVendas::FormDestroy(forms::TObject* Sender) {
    LayoutConsulta.reset();
    LayoutDetalhe.reset();
    TF_Single_Form5::FormDestroy(Sender);
}

}  // namespace consulta_estoque
