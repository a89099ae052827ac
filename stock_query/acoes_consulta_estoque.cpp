// The stock query's actions besides searching: opening the focused order in
// the order entry (and refreshing what it changed), printing the physical
// figures, the stock-update job, the warehouse picker and the customer's
// contact details.
#include <exception>
#include <memory>
#include <vector>

#include "core/forms/u_preview.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/report/dataset_pipeline.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "stock_query/consultas_estoque.hpp"
#include "stock_query/relatorio_estoque_vendas.hpp"
#include "stock_query/u_consulta_estoque_vendas.hpp"
#include "stock_query/u_consulta_pedidos_detalhe_cliente.hpp"
#include "stock_query/u_pesquisa_global5_report.hpp"

namespace consulta_estoque {

namespace {

// Shown when the user lacks the right behind kSqlAlterarPedidos, before the order list is even
// created.
constexpr const char* kSemAlterarPedidos =
    "Este pedido não pode ser exibido. O Funcionário não tem permissão para Alterar Pedidos enviados para "
    "Expedição. Verifique as permissões no cadastro de Entidade - Funcionário";
constexpr const char* kSemVisualizarPedidos =
    "Este pedido não pode ser exibido. O Funcionário não tem permissão para visualizar pedidos. Verifique as "
    "permissões no cadastro de Entidade - Funcionário";

// The first column of the statement's first row (Null without a row).
rtl::Variant Primeiro(std::string_view sql, const std::function<void(data::TQuery&)>& vincula = {}) {
    // The value is taken out of the query before it is destroyed, so callers get a result that
    // needs no open query. The optional vincula runs between setting the text and opening, the
    // only point where parameters can be bound.
    data::TQuery q;
    DefineSql(q, sql);
    if (vincula) vincula(q);
    q.Open();
    return q.IsEmpty() ? rtl::Variant::Null() : q.Fields(0).Value();
}

// A missing row or a null right counts as refused, and so does 0; other numbers grant it.
bool Permite(const rtl::Variant& direito) { return !direito.is_clear() && direito.as_float() != 0; }

// A refusal told in the platform's warning box; the action then ends silently.
[[noreturn]] void Recusa(const std::string& texto) {
    forms::Application().MessageBox(texto, "Atenção", forms::MB_OK | forms::MB_ICONWARNING);
    // The exception unwinds the whole action, so code after a call to Recusa can rely on the
    // condition having been met.
    throw rtl::EAbort();
}

// A session without a company gives 0 instead of failing on the empty value.
std::int64_t EmpresaDaSessao() {
    const rtl::Variant empresa = U_ZAVRO::EmpresaAtual();
    return empresa.is_clear() ? 0 : static_cast<std::int64_t>(empresa.as_float());
}

}  // namespace

// ---------------------------------------------------------------- unit routines

std::string DataUltimaAtualizacaoEstoque() {
    // An empty text stands for no date at all, whether there is no row or the value is null. The
    // result goes straight into the caption of the last update.
    try {
        const rtl::Variant data = Primeiro(kSqlUltimaAtualizacaoEstoque);
        return data.is_clear() ? std::string() : rtl::DateTimeToStr(data.as_float());
    } catch (const data::EDBEngineError& e) {
        // No right to read the jobs reads as "never"; a lost connection does not.
        if (e.ConnectionLost()) throw;
        return {};
    }
}

// Tells whether the order items on screen are out of date: the same statement is run again with
// the same parameter values in a second query, and its rows are compared with those still held by
// consulta. The first difference ends the search.
bool ItensPedidoAlterados(data::TQuery& consulta) {
    data::TQuery nova;
    nova.SQL.SetText(consulta.SQL.Text());
    for (int i = 0; i < consulta.Params.Count() && i < nova.Params.Count(); ++i)
        nova.Params[i].Value(consulta.Params[i].Value());
    nova.Open();
    for (nova.First(); !nova.Eof(); nova.Next()) {
        // Order and product together identify a row. Locate also moves consulta to the match,
        // which is why the column comparison below can read its fields directly.
        if (!consulta.Locate("sequencial_pedido;sequencial_produto",
                             {nova.FieldByName("sequencial_pedido").Value(),
                              nova.FieldByName("sequencial_produto").Value()}))
            return true;
        for (int c = 0; c < nova.FieldCount(); ++c) {
            // Columns are matched by name, not by position, and a column the shown query does not
            // have counts as a change.
            const data::TField* campo = consulta.FindField(nova.Fields(c).FieldName());
            if (campo == nullptr || !(campo->Value() == nova.Fields(c).Value())) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- opening an order

void TF_ConsultaEstoqueVendas::B_DetalhePedidoClick(forms::TObject*) {
    // For companies of another line of business the button does nothing and gives no message.
    if (U_ZAVRO::RamoAtividadeEmpresa(static_cast<double>(EmpresaDaSessao())) != "FRIG") return;
    if (!Permite(Primeiro(kSqlAlterarPedidos))) Recusa(kSemAlterarPedidos);

    // The order's keys are copied from the focused row now, so what follows does not depend on
    // where the detail query stands later.
    const rtl::Variant empresa = Q_ConsultaDetalhe.FieldByName("codigo_empresa").Value();
    const rtl::Variant pedido = Q_ConsultaDetalhe.FieldByName("sequencial_pedido").Value();
    const rtl::TDateTime emissao = Q_ConsultaDetalhe.FieldByName("data_emissao").AsDateTime();
    const rtl::Variant equipe = Q_ConsultaDetalhe.FieldByName("id_equipe_venda").Value();

    // The shared pointer is set for as long as the list exists, then cleared below together with
    // its release.
    pedidos::F_DigitacaoPedido = forms::Create<pedidos::TF_DigitacaoPedido>(this);
    // From here on the list is released and the rows shown are checked
    // whatever happens; an error (a refusal's silent abort included) travels
    // on afterwards.
    std::exception_ptr erro;
    try {
        EditaPedido(*pedidos::F_DigitacaoPedido, empresa, pedido, emissao, equipe);
    } catch (...) {
        erro = std::current_exception();
    }
    {
        // Owned frees the list at the end of this block, before the items are compared, so the
        // order list is gone by the time the grid is refreshed.
        forms::Owned<pedidos::TF_DigitacaoPedido> lista(pedidos::F_DigitacaoPedido);
        pedidos::F_DigitacaoPedido = nullptr;
    }
    bool alterados = false;
    try {
        alterados = ItensPedidoAlterados(Q_ConsultaDetalhe);
    } catch (...) {
        if (erro) std::rethrow_exception(erro);  // the first failure is the one that travels
        throw;
    }
    // The refresh is made even when the edit ended in an error, because items may have been saved
    // before it happened.
    if (alterados) AtualizaAposEdicao();
    if (erro) std::rethrow_exception(erro);
}

// Narrows the order list to one order, explains why if the list comes out empty, then presses the
// list's own change button. Using that button keeps the order editing on the same path as in the
// list itself.
void TF_ConsultaEstoqueVendas::EditaPedido(pedidos::TF_DigitacaoPedido& lista, const rtl::Variant& empresa,
                                           const rtl::Variant& pedido, rtl::TDateTime emissao,
                                           const rtl::Variant& equipe) {
    lista.origem = "CA";
    lista.MainTable.Close();
    // The markers are replaced while the table is closed and before any value is bound, so the
    // parameters below belong to the final text.
    U_ZAVRO::SubstituiTextoSQL(lista.MainTable, kMarcadorFiltroData, kFiltroData);
    U_ZAVRO::SubstituiTextoSQL(lista.MainTable, kMarcadorFiltroPedido, kFiltroPedido);
    for (const char* zero : {"SOMENTE_AGUARDANDO_LIBERACAO", "REGIAO_VENDA", "CODIGO_EQUIPE_VENDA", "CONSULTA"})
        lista.MainTable.ParamByName(zero).AsInteger(0);
    lista.MainTable.ParamByName("CODIGO_EMPRESA").Value(empresa);
    lista.MainTable.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
    // The whole part of a TDateTime is the day and the fraction is the time: 45000.75, which is
    // 18:00, becomes 45000. Both ends of the period get this same day, the order's date of issue.
    const rtl::TDateTime dia = static_cast<double>(static_cast<long long>(emissao));
    lista.MainTable.ParamByName("DATA").AsDateTime(dia);
    lista.MainTable.ParamByName("DATA_FINAL").AsDateTime(dia);
    lista.MainTable.Open();

    // The list applies the user's visibility rules: an empty list says why.
    if (lista.MainTable.IsEmpty()) {
        // An order with a sales team is refused here with the team's code and name in the message.
        // The general permission below is therefore tested only for orders without a team.
        if (!equipe.is_clear()) {
            data::TQuery q;
            DefineSql(q, kSqlEquipeVenda);
            q.ParamByName("id_equipe_venda").Value(equipe);
            q.Open();
            Recusa(std::string("Este pedido não pode ser exibido. O Funcionário não pertence a Equipe de vendas ou "
                               "não tem permissão para visualizar os pedidos da equipe.") +
                   "\r" + "Verifique no cadastro da Equipe de Vendas " +
                   q.FieldByName("codigo_equipe_venda").AsString() + " - " + q.FieldByName("descricao").AsString() +
                   " na aba Usuários");
        }
        if (!Permite(Primeiro(kSqlVisualizarPedidos))) Recusa(kSemVisualizarPedidos);
    }

    // The parameters are loaded again for the order's company before the click, since the change
    // reads its settings from this list.
    lista.Q_Parametros.Close();
    lista.Q_Parametros.ParamByName("codigo_empresa").Value(empresa);
    lista.Q_Parametros.Open();
    // The list's change releases the order editor it opens, also when it fails.
    lista.B_Altera->Click();
}

// Brings the screen up to date after an order was changed: stock figures first where they are not
// kept on line, then the detail rows, then the product balance. The grid layouts are saved before
// the queries reopen and put back at the end, so the user keeps his place.
void TF_ConsultaEstoqueVendas::AtualizaAposEdicao() {
    LayoutConsulta = std::make_unique<TcxGridStatus>(*DBTVConsulta);
    LayoutDetalhe = std::make_unique<TcxGridStatus>(*DBTVConsultaDetalhe);
    const rtl::Variant on_line = U_ZAVRO::LeConfiguracao("estoque_on_line");
    // Only an explicit 0 starts the update here. A missing or null setting skips it, just as a
    // value of 1 does.
    if (!on_line.is_clear() && on_line.as_float() == 0) {
        try {
            Q_AtualizaEstoque.Close();
            Q_AtualizaEstoque.Open();
        } catch (...) {
            // The caption is brought up to date on failure as well, and the error then goes on, so
            // the detail rows are not reopened.
            lbl_ultimaAtualizacaoJob->SetCaption(DataUltimaAtualizacaoEstoque());
            throw;
        }
        Q_AtualizaEstoque.Close();
        lbl_ultimaAtualizacaoJob->SetCaption(DataUltimaAtualizacaoEstoque());
    }
    Q_ConsultaDetalhe.Close();
    Q_ConsultaDetalhe.Open();
    AtualizaSaldoProduto();
    LayoutConsulta->Restore(*DBTVConsulta);
    LayoutDetalhe->Restore(*DBTVConsultaDetalhe);
}

// ---------------------------------------------------------------- printing

void TF_ConsultaEstoqueVendas::B_ImprimirClick(forms::TObject*) {
    // List 99 carries the product codes for the report. It is emptied first so that codes of an
    // earlier printing do not remain, and it stays empty when the grid has no product code column.
    U_ZAVRO::LimpaClausulaIn(99);
    if (grid::Column* codigo = DBTVConsulta->column_by_field("codigo_produto")) {
        std::vector<rtl::Variant> produtos;
        for (int i = 0; i < DBTVConsulta->row_count(); ++i) {
            const int registro = DBTVConsulta->row(i).record_index;
            // A negative index marks a grid row with no record behind it, so there is no code to
            // read.
            if (registro < 0) continue;
            double numero = 0;
            // Codes are read as displayed, and a text that is not a number is left out without a
            // message.
            if (rtl::TryStrToFloat(rtl::Trim(DBTVConsulta->display_text(registro, *codigo)), numero))
                produtos.emplace_back(numero);
        }
        U_ZAVRO::InsereClausulaIn(99, produtos);
    }
    // The query is closed before binding so that it runs again with the check box and delivery
    // date as they stand now.
    Q_ConsultaRel.Close();
    VinculaConsultaRel(Q_ConsultaRel, ckbProducao_Disponivel->Checked(), DataEntrega());
    Q_ConsultaRel.Open();

    report::DataSetPipeline ppRelatorio(Q_ConsultaRel, "ppRelatorio");
    report::Report ppLayout;
    const ElementosRelatorioEstoque elementos = MontaRelatorioEstoqueVendas(ppLayout, ppRelatorio);
    // The callbacks keep a copy of elementos, whose pointers lead to items of ppLayout. Both live
    // until this method returns, so the report must not be used after that.
    ppLayout.BeforePrint = [this, elementos](report::Report&) {
        // The logo is read once per screen.
        if (elementos.ppLogotipo->visible && logotipo_carregado_ == 0) {
            // Marked as read before the attempt, so a logo that cannot be loaded is not asked for
            // again at each printing.
            logotipo_carregado_ = 1;
            logotipo_ = U_ZAVRO::LogotipoEmpresa();  // none when the company has no readable logo
        }
        elementos.ppLogotipo->picture = logotipo_;
    };
    ppLayout.pageHeader.BeforePrint = [this, elementos](report::Band&) {
        elementos.chkDescProdDiaRel->caption = CaixaMarcada(ckbProducao_Disponivel->Checked());
        std::string almoxarifados;
        for (const std::string& linha : Memo1->Lines()) {
            if (rtl::Trim(linha).empty()) continue;
            almoxarifados = rtl::Trim(almoxarifados);
            almoxarifados += (almoxarifados.empty() ? "" : ",") + linha;
        }
        elementos.ppLabelAlmoxarifado->caption = almoxarifados;
        elementos.ppLabelDataProgramada->caption = cxDataEntrega->Text();
    };
    forms::Owned<formularios::TF_Preview> preview(forms::Create<formularios::TF_Preview>(this));
    formularios::F_Preview = preview.get();
    // Declared after preview and therefore destroyed before it: the shared pointer is cleared
    // while the form still exists, also when Execute throws.
    struct Limpa {
        ~Limpa() { formularios::F_Preview = nullptr; }
    } limpa;
    preview->Execute(ppLayout);
}

// Weights get three fixed decimals and boxes at most one, so 12 boxes show no decimal part.
// FindField lets a result without one of these columns pass.
void TF_ConsultaEstoqueVendas::Q_ConsultaRelAfterOpen(data::TDataSet& DataSet) {
    for (const char* f : {"estoque_peso", "pedido_peso", "disponivel_peso"})
        if (data::TField* campo = DataSet.FindField(f)) campo->DisplayFormat = ",0.000";
    for (const char* f : {"estoque_caixa", "pedido_caixa", "disponivel_caixa"})
        if (data::TField* campo = DataSet.FindField(f)) campo->DisplayFormat = ",0.#";
    lbl_ultimaAtualizacaoJob->SetCaption(DataUltimaAtualizacaoEstoque());
}

// ---------------------------------------------------------------- stock job

void TF_ConsultaEstoqueVendas::b_AtualizarEstoqueClick(forms::TObject*) {
    if (forms::MessageDlg("Deseja executar o processo de atualização do estoque?", forms::mtConfirmation,
                          forms::mbYesNo) != forms::mrYes)
        return;
    try {
        // Opening the query is what runs the update; its rows are not read. Closing it first
        // matters, because opening a query that is already open would not run it again.
        Q_AtualizaEstoque.Close();
        Q_AtualizaEstoque.Open();
        Q_AtualizaEstoque.Close();
        forms::Application().MessageBox("Procedimento de atualização do Estoque concluído.", ".:: Advertência ::.",
                                        forms::MB_OK | forms::MB_ICONINFORMATION);
    } catch (const data::EDBEngineError& e) {
        // A lost connection goes to the caller and skips the caption below. Other database errors
        // end in the message box, and the caption is still refreshed.
        if (e.ConnectionLost()) throw;
        forms::Application().MessageBox("Ocorreu algum erro na atualização do Estoque.", ".:: Advertência ::.",
                                        forms::MB_OK | forms::MB_ICONERROR);
    }
    lbl_ultimaAtualizacaoJob->SetCaption(DataUltimaAtualizacaoEstoque());
}

// ---------------------------------------------------------------- warehouse picker

void TF_ConsultaEstoqueVendas::b_AlmoxarifadoClick(forms::TObject*) {
    // List 3 is rebuilt from the memo at each opening, so warehouses marked earlier and removed
    // since do not linger in it.
    U_ZAVRO::LimpaClausulaIn(3);
    std::vector<rtl::Variant> marcados;
    for (const std::string& linha : Memo1->Lines())
        if (!linha.empty()) marcados.emplace_back(rtl::StrToInt(rtl::Trim(linha)));
    U_ZAVRO::InsereClausulaIn(3, marcados);

    TF_PesquisaGlobal5Report& dialogo = *F_PesquisaGlobal5Report;
    dialogo.parametrosPesquisa.Sql = std::string(kSqlSeletorAlmoxarifados);
    // The dialog object is shared, so parameters left by a former search are removed before the
    // company is added.
    dialogo.parametrosPesquisa.Parametros.Clear();
    dialogo.parametrosPesquisa.Parametros.CreateParam("codigo_empresa").AsInteger(EmpresaDaSessao());
    dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::optional<std::vector<std::string>> escolhidos = dialogo.Open();
    // No result means the user left the picker without choosing, and the memo keeps its text.
    if (!escolhidos) return;
    const std::string atual = rtl::Trim(Memo1->Text());
    // A blank memo or a lone 0 is replaced by the choice, while existing codes are kept and added
    // to: 3 and 7 plus a chosen 9 give 3, 7, 9, but 0 plus 9 gives just 9.
    std::vector<std::string> linhas = atual.empty() || atual == "0" ? std::vector<std::string>{} : Memo1->Lines();
    for (const std::string& codigo : *escolhidos) linhas.push_back(codigo);
    Memo1->SetLines(linhas);
}

void TF_ConsultaEstoqueVendas::Memo1KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    // F3 goes through the button's Click, so key and mouse share one path.
    if (Key == forms::VK_F3) b_Almoxarifado->Click();
}

void TF_ConsultaEstoqueVendas::Memo1Change(forms::TObject*) {
    const std::string texto = rtl::Trim(Memo1->Text());
    // The caption beside the memo is cleared once something other than 0 is entered. An empty memo
    // or 0 leaves it untouched.
    if (!Memo1->Text().empty() && texto != "0") LbAlmoxarifado->SetCaption("");
}

// ---------------------------------------------------------------- customer details

void TF_ConsultaEstoqueVendas::DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick(grid::TableView& Sender,
                                                                                          int Record, grid::Column&,
                                                                                          bool&) {
    // The dialog has no owner form, so this variable alone frees it when the method ends.
    forms::Owned<TF_ConsultaPedidosDetalheCliente> dialogo(forms::Create<TF_ConsultaPedidosDetalheCliente>(nullptr));
    F_ConsultaPedidosDetalheCliente = dialogo.get();
    // Clears the shared pointer before the dialog is freed, whether the method ends normally or by
    // an error.
    struct Limpa {
        ~Limpa() { F_ConsultaPedidosDetalheCliente = nullptr; }
    } limpa;
    dialogo->Q_Cliente.Close();
    // The customer is taken from the record whose button was clicked, which need not be the row
    // the query stands on.
    dialogo->Q_Cliente.ParamByName("codigo_cliente").Value(Sender.value(Record, "CODIGO_CLIENTE"));
    dialogo->Q_Cliente.Open();
    dialogo->ShowModal();
    dialogo->Q_Cliente.Close();
}

}  // namespace consulta_estoque
