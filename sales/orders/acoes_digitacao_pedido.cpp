// The order list's actions: new and change through the order detail,
// cancel, move, load lists, print hand-off, the other buttons and the print
// marks, with the button states of the focused order.
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/forms/c_detailgrid5.hpp"
#include "core/forms/libera_ao_sair.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/grid/dataset_binding.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/orders/campos_digitacao_pedido.hpp"
#include "sales/orders/dialogos_pedido.hpp"
#include "sales/orders/estado_botoes_pedido.hpp"
#include "sales/orders/sql_digitacao_pedido.hpp"
#include "sales/orders/sql_impressao_pedidos.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio.hpp"
#include "sales/orders/u_adiciona_pedido_romaneio_carregamento.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "sales/orders/u_digitacao_pedido_cancelamento.hpp"
#include "sales/orders/u_digitacao_pedido_consulta_saldo.hpp"
#include "sales/orders/u_digitacao_pedido_mover.hpp"
#include "sales/orders/u_digitacao_pedido_parametro_relatorio.hpp"

namespace pedidos {

namespace {

namespace sql = sql_digitacao_pedido;
using campos::Numero;
using campos::Texto;

// The condition the load-list forms take for their marker: the order is one
// the list wrote into key 2. The print dialog's statements carry their own
// marker and condition (sql_impressao_pedidos).
constexpr const char* kPedidoNaChave2 =
    " AND PEDIDO.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM ZAVRO.CLAUSULA_IN CI WHERE CI.CHAVE = 2) ";
// To SQL this marker is a plain comment, so a statement in which it is not replaced still runs,
// without the restriction to key 2.
constexpr std::string_view kFiltroPedidos = "/*FILTRO_PEDIDOS*/";

void Avisa(const std::string& texto) { DialogoDaTela({TipoDialogo::Aviso, texto, {}}); }

}  // namespace

// ---------------------------------------------------------------- helpers of the actions

bool TF_DigitacaoPedido::TemPedido() const { return MainTable.Active() && !MainTable.IsEmpty(); }

double TF_DigitacaoPedido::PedidoAtual() const { return Numero(MainTable, "SEQUENCIAL_PEDIDO"); }

// Returns the order keys of the grid's filtered records in the view's order, without nulls or
// repeats. Records with the keys 10, 12, 10 and null give 10 and 12. With the table closed or
// empty the result is empty.
std::vector<double> TF_DigitacaoPedido::LinhasDaGrade() {
    std::vector<double> chaves;
    if (!TemPedido()) return chaves;
    // This has to come before the view is read, because the keys are taken from the records the
    // view holds at that moment.
    TodosOsPedidos();
    const grid::TableView& visao = *view_Pedido;
    std::set<double> vistas;
    for (int registro : visao.filtered_records()) {
        const rtl::Variant chave = visao.value(registro, "SEQUENCIAL_PEDIDO");
        if (!chave.is_clear() && vistas.insert(chave.as_float()).second) chaves.push_back(chave.as_float());
    }
    return chaves;
}

// Works out the button states of the focused order and applies them. The rights already read are
// reused when the query is open and either no new reading is asked for or the list is still
// incomplete, so a request to reread has no effect while the list is incomplete. A closed query
// leads to the other function whatever releDireitos says.
void TF_DigitacaoPedido::AplicaEstadoBotoes(bool releDireitos) {
    const bool jaLidos = Q_VerificaPermissao.Active() && (!releDireitos || ListaIncompleta());
    const EstadoBotoesPedido estado = jaLidos ? EstadoBotoesComDireitos(MainTable, Q_VerificaPermissao)
                                              : EstadoBotoesDoPedidoFocado(MainTable, Q_VerificaPermissao);
    B_Carregamento->SetEnabled(estado.B_Carregamento);
    B_Cancela->SetEnabled(estado.B_Cancela);
    B_Altera->SetEnabled(estado.B_Altera);
    // The menu item takes the state of B_Altera, so both ways into a change open and close
    // together.
    Altera1->Enabled = estado.B_Altera;
}

bool TF_DigitacaoPedido::PedidoDeContrato() const {
    return TemPedido() && !MainTable.FieldByName("ID_CONTRATO").IsNull();
}

// Makes the detail through the installed hook and passes its ownership to the caller. With no hook
// set it raises, so callers open the detail before they touch novo and altera.
std::unique_ptr<DetalhePedidoAberto> TF_DigitacaoPedido::AbreDetalhe() {
    const AbreDetalhePedido& abre = DetalhePedido();
    if (!abre) throw rtl::Exception("A tela de detalhe do pedido não está disponível.");
    return abre(*this);
}

// Runs the search with ChamadaTelaDetalhe raised for just the length of the click. The flag is
// lowered on failure too; left raised, the user's next search would pass for one of these calls.
void TF_DigitacaoPedido::BuscaComoChamada() {
    ChamadaTelaDetalhe = true;
    try {
        B_Localiza->Click();
    } catch (...) {
        ChamadaTelaDetalhe = false;
        throw;
    }
    ChamadaTelaDetalhe = false;
}

void TF_DigitacaoPedido::AtualizaAposDetalhe() {
    // The key is read before the search, since the search replaces the records and the current row
    // with them. With nothing listed it stays null and no order is looked for afterwards.
    const rtl::Variant pedido = TemPedido() ? MainTable.FieldValues("SEQUENCIAL_PEDIDO") : rtl::Variant::Null();
    BuscaComoChamada();
    if (!pedido.is_clear()) MainTable.Locate("SEQUENCIAL_PEDIDO", pedido);
}

// Returns the refusal text for a change, or an empty string when the change is allowed. The
// shipped rule is tested first and decides alone: an order with MODO_EMBARQUE 2 that is also
// approved needs only ALTERAR_PEDIDOS at 1, even with ALTERA_PEDIDO_APROVADO at 0.
std::string TF_DigitacaoPedido::RecusaAlteracao() const {
    const auto texto = [this](const char* campo) { return Texto(MainTable, campo); };
    if (texto("CONDICAO_PEDIDO") == "EXPEDIDO" || Numero(MainTable, "MODO_EMBARQUE") > 0) {
        if (Numero(Q_VerificaPermissao, "ALTERAR_PEDIDOS") == 1) return {};
        return "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
               "funcionário!";
    }
    // All three must hold before the approval right matters; an approved order whose category
    // needs no approval passes without it.
    if (texto("CATG_NECESSITA_APROVACAO") == "S" && texto("SITUACAO") == "A" && texto("SITUACAO_PED") == "Aprovado") {
        if (Numero(Q_VerificaPermissao, "ALTERA_PEDIDO_APROVADO") == 1) return {};
        return "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do "
               "funcionário!";
    }
    return {};
}

// The audit text of an order opened for change; nothing stores it.
std::string TF_DigitacaoPedido::MontaLog() const {
    const auto campo = [this](const char* nome) { return Texto(MainTable, nome); };
    // The values come from MainTable's current record, so the text describes the order as it
    // stands when this is called. The date comes from DataHoraServidor with the time of day cut
    // off.
    return "(Alteração): Pedido: " + campo("NUMERO_PEDIDO") + " - Usuário: " + U_ZAVRO::UsuarioAtual() +
           "; Data: " + rtl::DateToStr(rtl::DateOf(DataHoraServidor())) + "; Cliente: " + campo("CODIGO_CLIENTE") +
           "-" + campo("NOME_FANTASIA_CLIENTE") + "; Agente: " + campo("CODIGO_REPRESENTANTE") + "-" +
           campo("NOME_FANTASIA_REPRESENTANTE") + "; Valor: " + campo("VALOR_TOTAL") +
           "; Cond Pagto: " + campo("CODIGO_CONDICAO_PAGAMENTO") + "-" + campo("DESCRICAO_CONDICAO_PAGAMENTO") +
           "; Peso: " + campo("PESO") + "; Qtde Itens: " + campo("QUANTIA_ITENS") +
           "; Categoria Pedido: " + campo("SEQUENCIAL_CATEGORIA_PEDIDO");
}

// Packs the two lookups of the cancel decision as functions, so each query runs only if the
// decision asks for it. They capture this screen and a copy of the order number, and must
// therefore not be called after the screen is gone.
FontesCancelamento TF_DigitacaoPedido::FontesCancelamentoDaLista(double sequencialPedido) {
    FontesCancelamento fontes;
    fontes.boletim = [this, sequencialPedido]() -> std::optional<double> {
        Q_VerificaBoletimOcorrencia.Close();
        Q_VerificaBoletimOcorrencia.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
        Q_VerificaBoletimOcorrencia.Open();
        // Closes the query on both returns; the number is read into the result before that
        // happens. An order without a report gives nullopt rather than zero.
        formularios::FechaAoSair fecha(Q_VerificaBoletimOcorrencia);
        if (Q_VerificaBoletimOcorrencia.IsEmpty()) return std::nullopt;
        return Q_VerificaBoletimOcorrencia.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsFloat();
    };
    fontes.notasSaida = [this, sequencialPedido] {
        Q_Nota_Saida.Close();
        Q_Nota_Saida.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
        Q_Nota_Saida.Open();
        formularios::FechaAoSair fecha(Q_Nota_Saida);
        return Q_Nota_Saida.FieldByName("QTDE").AsFloat();
    };
    return fontes;
}

// Lowering the flag first makes GravaChave2 write the list's orders again instead of taking key 2
// as already filled. It is needed after another set of orders has been put there.
void TF_DigitacaoPedido::RegravaPedidosListados() {
    chave2_gravada_ = false;
    GravaChave2();
}

// ---------------------------------------------------------------- new and change

void TF_DigitacaoPedido::B_NovoClick(forms::TObject*) {
    // The detail goes when the click ends, also when a step failed.
    const std::unique_ptr<DetalhePedidoAberto> detalhe = AbreDetalhe();
    // The flags are set only once the detail exists, so a missing detail leaves them as they were.
    novo = true;
    altera = false;
    detalhe->Editor().NovoRegistro(MainTable);
    AtualizaAposDetalhe();
}

void TF_DigitacaoPedido::B_AlteraClick(forms::TObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    // With nothing listed a change would turn into an insert.
    if (!TemPedido()) return;
    // Taken before the detail opens, so the text holds the values from before the change.
    Log = MontaLog();
    // The rights are fetched again at this point because RecusaAlteracao weighs them a few steps
    // below.
    BuscaPermissaoUsuario();
    const std::unique_ptr<DetalhePedidoAberto> detalhe = AbreDetalhe();
    // With any origem other than CA the order opens without the refusal test, and novo and altera
    // keep their values.
    if (origem != "CA") {
        detalhe->Editor().AlteraRegistro(MainTable);
    } else if (const std::string recusa = RecusaAlteracao(); !recusa.empty()) {
        Avisa(recusa);
        // The detail has been created by now but is never opened; it is released when the click
        // ends. The list is still searched again below, as after a change.
        B_Altera->SetEnabled(false);
    } else {
        altera = true;
        novo = false;
        detalhe->Editor().AlteraRegistro(MainTable);
    }
    AtualizaAposDetalhe();
}

void TF_DigitacaoPedido::Altera1Click(forms::TObject*) {
    // Going through the button gives the menu the same handler and the same condition as the
    // button itself.
    if (B_Altera->Enabled()) B_Altera->Click();
}

// ---------------------------------------------------------------- cancel

void TF_DigitacaoPedido::B_CancelaClick(forms::TObject*) {
    if (!TemPedido()) return;
    // The number is kept in a local so that the decision, its lookups and the cancellation all
    // work on the same order.
    const double pedido = PedidoAtual();
    if (DecideCancelaClick(pedido, MainTable.FieldByName("CONDICAO_PEDIDO").AsString(),
                           FontesCancelamentoDaLista(pedido))) {
        // Reached only when the decision says yes. The reload comes after the dialog has closed,
        // so the list shows the order's new condition.
        Cancela_Pedido(pedido);
        RecarregaMantendoPosicao();
    }
}

// Cancels one order through the cancellation dialog, after the route-planner check. The check's
// outcome is not tested here: whatever stops the cancellation at that step has to raise, otherwise
// the dialog opens.
void TF_DigitacaoPedido::Cancela_Pedido(double pedido) {
    // The company is read from MainTable, so the order must still be the current record. Its
    // number is rounded to the nearest integer: 1233.9999 becomes 1234, where a plain cast would
    // give 1233.
    ConfirmaCancelamentoRoteirizador(verificaPedidoTemRoteirizador(static_cast<int>(Numero(MainTable, "CODIGO_EMPRESA")),
                                                                   static_cast<int>(std::lround(pedido))));
    // Created without an owner, so the guard on the next line is what frees it, also when the
    // dialog raises.
    F_DigitacaoPedidoCancelamento = forms::Create<TF_DigitacaoPedidoCancelamento>(nullptr);
    formularios::LiberaAoSair libera(F_DigitacaoPedidoCancelamento);
    // The dialog must know its order before it is shown, because ShowModal returns only when it is
    // closed.
    F_DigitacaoPedidoCancelamento->pedido = pedido;
    F_DigitacaoPedidoCancelamento->ShowModal();
}

TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido) {
    // The namespace is needed: inside the class the method's own name hides the free function that
    // does the work.
    return pedidos::verificaPedidoTemRoteirizador(MainTable.Database(), codigoEmpresa, pedido);
}

// Closing and opening fetches the rows again, and the cursor then returns to the marked row. With
// nothing listed the bookmark is null and the cursor stays where opening left it.
void TF_DigitacaoPedido::RecarregaMantendoPosicao() {
    const data::TBookmark marca = TemPedido() ? MainTable.GetBookmark() : data::TBookmark{};
    MainTable.Close();
    MainTable.Open();
    // The row may be missing from the new result, so the bookmark is tested before it is used.
    if (!marca.IsNull() && MainTable.BookmarkValid(marca)) MainTable.GotoBookmark(marca);
}

// ---------------------------------------------------------------- move

void TF_DigitacaoPedido::B_MoverPedidoClick(forms::TObject*) {
    // Only the first condition that holds is reported: a cancelled order on load list 57 gets the
    // load-list message. The dialog opens only for an order on no load list, not cancelled and
    // with FECHADO other than 0.
    if (Numero(MainTable, "SEQUENCIAL_ROMANEIO") > 0) {
        Avisa("Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio " +
              rtl::FloatToStr(Numero(MainTable, "SEQUENCIAL_ROMANEIO")) + "! Por favor verifique.");
    } else if (Texto(MainTable, "CONDICAO_PEDIDO") == "CANCELADO") {
        Avisa("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique.");
    } else if (Numero(MainTable, "FECHADO") == 0) {
        Avisa("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique.");
    } else {
        forms::Owned<TF_DigitacaoPedidoMover> mover = forms::CreateOwned<TF_DigitacaoPedidoMover>(this);
        mover->ShowModal();
    }
}

// ---------------------------------------------------------------- load lists

template <class T>
void TF_DigitacaoPedido::AbreFormularioRomaneio(T*& variavel, bool pedidosGravados) {
    // The variable is passed by reference, so the form's global variable is set before the form is
    // shown, and the guard releases the form when this method ends.
    variavel = forms::Create<T>(&forms::Application());
    formularios::LiberaAoSair libera(variavel);
    variavel->vFiltro_digitacao_pedido = vFiltro_digitacao_pedido;
    // Both statements are narrowed before the form is shown. When no order was written to key 2
    // the markers stay, and the form opens without that limit.
    if (pedidosGravados) {
        U_ZAVRO::SubstituiTextoSQL(variavel->Q_PedidosRegiao, kFiltroPedidos, kPedidoNaChave2);
        U_ZAVRO::SubstituiTextoSQL(variavel->Q_PedidosEquipe, kFiltroPedidos, kPedidoNaChave2);
    }
    variavel->ShowModal();
}

void TF_DigitacaoPedido::B_CarregamentoClick(forms::TObject*) {
    // A call made from code does not pass through the button, so its state is tested here too.
    if (!B_Carregamento->Enabled()) return;
    data::TQuery direito(MainTable.Database());
    // This right is read from the employee's row at each click, apart from the rights in
    // Q_VerificaPermissao.
    direito.SQL.SetText("SELECT PERMITE_GERAR_ROM_TELA_PEDIDO FROM ZAVRO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
    direito.ParamByName("USUARIO").AsString(U_ZAVRO::UsuarioAtual());
    direito.Open();
    // No return follows the refusal, so RecusaComAviso has to leave by raising; coming back would
    // let the load list open.
    if (Numero(direito, "PERMITE_GERAR_ROM_TELA_PEDIDO") != 1)
        RecusaComAviso(DialogoDaTela, "Atenção! Usuário sem permissão para gerar romaneio! Verifique!");

    // Every order the grid shows after its column filters, marked or not.
    std::vector<double> pedidos;
    if (TemPedido()) {
        // The grid stays still while keys are collected and the cursor moves. EndUpdate must match
        // this call on both ways out, or the grid would stay frozen.
        grd_Pedido->BeginUpdate();
        try {
            pedidos = LinhasDaGrade();
            sql::GravaPedidosListados(MainTable.Database(), pedidos);
            // Key 2 now holds the orders shown in the grid, so the list may no longer count on its
            // own set being there.
            chave2_gravada_ = false;
            MainTable.First();
        } catch (...) {
            grd_Pedido->EndUpdate();
            throw;
        }
        grd_Pedido->EndUpdate();
    } else {
        // Writing an empty set clears key 2, so no orders of an earlier action are left in it.
        sql::GravaPedidosListados(MainTable.Database(), {});
    }
    // False with nothing listed, and also when the column filters hide every order.
    const bool gravados = !pedidos.empty();

    if (Numero(Q_Parametros, "utiliza_ordem_carregamento") != 0)
        AbreFormularioRomaneio(F_AdicionaPedidoRomaneioCarregamento, gravados);
    else
        AbreFormularioRomaneio(F_AdicionaPedidoRomaneio, gravados);
    // Orders may have gone to a load list meanwhile, so the list is searched again. Unlike after
    // the detail, no order is located afterwards.
    BuscaComoChamada();
}

// ---------------------------------------------------------------- print

void TF_DigitacaoPedido::B_PrintClick(forms::TObject* Sender) {
    // This screen names no grid for the base's listing: it prints nothing.
    TF_EntryGrid5::B_PrintClick(Sender);
    // What is printed is read before MainTable takes the grid's filter: the
    // view's rows are MainTable's records as it lists them now.
    const std::vector<double> imprimir =
        TemPedido() ? marcas.PedidosParaImprimir(LinhasDaGrade(), PedidoAtual()) : std::vector<double>{};

    // Optional, so that the controls are disabled only when there is a list, and can be enabled
    // again inside desfaz rather than at the end of the method.
    std::optional<forms::ControlsDisabled> quieto;
    const bool listados = TemPedido();
    // Filtering moves MainTable's cursor: the list comes back where it was.
    const data::TBookmark posicao = listados ? MainTable.GetBookmark() : data::TBookmark{};
    // Undoes the steps in a fixed order. The filter is lifted first because it could hide the
    // bookmarked row; then the cursor returns, and only then are the controls enabled, so the grid
    // redraws at the old place. Key 2 gets the list's own orders back last. With nothing listed at
    // the start there is nothing to undo.
    const auto desfaz = [&] {
        if (!listados) return;
        ligacao_pedidos_->apply_view_filter_to_dataset(false);
        if (MainTable.BookmarkValid(posicao)) MainTable.GotoBookmark(posicao);
        quieto.reset();
        RegravaPedidosListados();
    };
    try {
        if (listados) {
            quieto.emplace(MainTable);
            RetraiTodosItens();
            // From here MainTable lists only what the grid's column filters let through, until
            // desfaz turns this off.
            ligacao_pedidos_->apply_view_filter_to_dataset(true);
        }
        F_DigitacaoPedidoParametroRelatorio = forms::Create<TF_DigitacaoPedidoParametroRelatorio>(&forms::Application());
        // The guard ends with this block, so the form is gone before desfaz runs, after a failure
        // as well.
        formularios::LiberaAoSair libera(F_DigitacaoPedidoParametroRelatorio);
        // Key 2 is cleared and written in one statement.
        sql::GravaPedidosListados(MainTable.Database(), imprimir);
        chave2_gravada_ = false;
        // The marker in Q_Pedidos is replaced before the dialog is shown, so what it prints is
        // limited to the orders just written to key 2.
        U_ZAVRO::SubstituiTextoSQL(F_DigitacaoPedidoParametroRelatorio->Q_Pedidos, sql_impressao_pedidos::FILTRO,
                                   sql_impressao_pedidos::FiltroPedidosDaChave2);
        F_DigitacaoPedidoParametroRelatorio->ShowModal();
    } catch (...) {
        try {
            desfaz();
        } catch (const std::exception&) {
            // The first failure is the one the user hears of.
        }
        throw;
    }
    desfaz();
}

// ---------------------------------------------------------------- the other buttons

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(forms::TObject*) {
    forms::Owned<TF_DigitacaoPedidoConsultaSaldo> saldo = forms::CreateOwned<TF_DigitacaoPedidoConsultaSaldo>(this);
    saldo->ShowModal();
}

void TF_DigitacaoPedido::btnExportaExcelClick(forms::TObject*) {
    // The export works from the grid, so this call comes first, as in LinhasDaGrade.
    TodosOsPedidos();
    U_ZAVRO::ExportaGrid(*grd_Pedido);
}

void TF_DigitacaoPedido::b_SelecionarTodosClick(forms::TObject*) { MarcaSelecao(1); }
void TF_DigitacaoPedido::b_DesmarcarTodosClick(forms::TObject*) { MarcaSelecao(0); }
void TF_DigitacaoPedido::b_InverterSelecaoClick(forms::TObject*) { InverteSelecao(); }
void TF_DigitacaoPedido::b_ExpandirClick(forms::TObject*) { ExpandeTodosItens(); }
void TF_DigitacaoPedido::b_RetrairClick(forms::TObject*) { RetraiTodosItens(); }

void TF_DigitacaoPedido::cxButton1Click(forms::TObject*) {
    // Nothing is stored unless the answer is yes, and then only the controls inside gbSituacoes,
    // under this screen's name.
    if (forms::MessageDlg("Deseja salvar as personalização de filtros da tela?", forms::mtConfirmation,
                          forms::mbYesNo) == forms::mrYes)
        U_ZAVRO::GravaPreferenciasUsuario(Name(), *gbSituacoes);
}

// ---------------------------------------------------------------- marks

void TF_DigitacaoPedido::MarcaSelecao(int valor) {
    // The marks are kept in marcas, outside the data, so the view does not notice the change and
    // has to be told to redraw. Only orders that pass the column filters are handed over.
    marcas.MarcaSelecao(valor, LinhasDaGrade());
    view_Pedido->invalidate();
}

void TF_DigitacaoPedido::InverteSelecao() {
    marcas.InverteSelecao(LinhasDaGrade());
    view_Pedido->invalidate();
}

// The rows are collected anew at each call, so the count is taken against the filters in force at
// that moment.
int TF_DigitacaoPedido::QuantidadeSelecionados() { return marcas.QuantidadeSelecionados(LinhasDaGrade()); }

// ---------------------------------------------------------------- handlers no event reaches

void TF_DigitacaoPedido::NumEdit1Enter(forms::TObject*) { BuscaPermissaoUsuario(); }
void TF_DigitacaoPedido::edtEqpVendaEnter(forms::TObject*) { BuscaPermissaoUsuario(); }

void TF_DigitacaoPedido::DBGrid1DblClick(forms::TObject*) {
    if (B_Altera->Enabled()) B_Altera->Click();
}

void TF_DigitacaoPedido::cxGrid1DBTableView1CellDblClick(grid::TableView& Sender, int Registro, grid::Column& Coluna,
                                                         bool& Tratado) {
    // Hands on to the view_Pedido handler, so a double click has one behaviour under either name.
    view_PedidoCellDblClick(Sender, Registro, Coluna, Tratado);
}

void TF_DigitacaoPedido::cxGrid1DBTableView1FocusedRecordChanged(grid::TableView& Sender, int Anterior, int Focado) {
    view_PedidoFocusedRecordChanged(Sender, Anterior, Focado);
}

std::string TF_DigitacaoPedido::cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText()
    const {
    return "Quantidade->";
}

std::string TF_DigitacaoPedido::cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems2GetText()
    const {
    return "Peso Total->";
}

}  // namespace pedidos
