// The four moves of the load list builder between the candidates and the
// load list: add the selected candidates, add every candidate, remove the
// selected orders, remove every order.
#include "core/shared/u_zavro.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/orders/montagem_romaneio.hpp"
#include "sales/orders/regras_montagem_romaneio.hpp"
#include "sales/orders/sql_montagem_romaneio.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace sql = sql_montagem_romaneio;
namespace regras = montagem_romaneio;

// The key under which the orders to remove are listed for the removal statement. Both removal
// clicks empty it before and after use.
constexpr std::int64_t CHAVE_PEDIDOS_REMOVER_ROMANEIO = 0;
constexpr const char* kCaptionNumero = " Romaneio Número - ";

// Never returns: Abort raises after the message, so callers need no return of their own.
[[noreturn]] void RecusaSelecao() {
    forms::MessageDlg(regras::kMsgSelecione, forms::mtError, {forms::mbOK});
    rtl::Abort();
}

}  // namespace

// Walks the candidates and sorts their keys into marchant and ordinary ones. Marchant is asked on
// each row while that row is current, which is why the cursor has to move through the table.
TF_MontagemRomaneio::Coletados TF_MontagemRomaneio::ColetaCandidatos(bool somenteSelecionados) {
    Coletados coletados;
    const data::TBookmark atual = Q_Pedidos.GetBookmark();
    {
        forms::ControlsDisabled quieto(Q_Pedidos);
        for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
            if (somenteSelecionados && !DBGrid1->CurrentRowSelected()) continue;
            const double chave = Numero(Q_Pedidos, "SEQUENCIAL_PEDIDO");
            (Marchant() ? coletados.marchant : coletados.ordinarios).push_back(chave);
        }
        // After a selection the cursor goes back to the user's row, as the new list is made from
        // the row under it. When every candidate is taken, or the old row is no longer valid, it
        // goes to the first.
        if (somenteSelecionados && Q_Pedidos.BookmarkValid(atual)) Q_Pedidos.GotoBookmark(atual);
        else Q_Pedidos.First();
    }
    return coletados;
}

// Returns the keys that may be included. A message alone lets the work go on with those keys; an
// abort raises and ends the click.
std::vector<double> TF_MontagemRomaneio::AplicaMarchant(const Coletados& coletados, bool linhaAtualMarchant) {
    regras::SituacaoMarchant situacao;
    situacao.listaMostrada = RomaneioMostrado();
    // Read only when a list is shown; without one there is no list row to ask.
    situacao.listaTemMarchant = situacao.listaMostrada && Numero(Q_Pedido_Romaneio, "MARCHANT") > 0;
    situacao.linhaAtualMarchant = linhaAtualMarchant;
    situacao.ordinarios = coletados.ordinarios;
    situacao.marchant = coletados.marchant;
    const regras::DecisaoMarchant decisao = regras::AplicaRegraMarchant(situacao);
    if (decisao.mensagem) forms::MessageDlg(decisao.mensagem->texto, decisao.mensagem->tipo, {forms::mbOK});
    if (decisao.aborta) rtl::Abort();
    return decisao.incluir;
}

// ---------------------------------------------------------------- add the selected candidates

void TF_MontagemRomaneio::b_AdicionaClick(forms::TObject*) {
    clausula_in.clear();
    pedidosEmOutroRomaneio.clear();
    if (!Q_Pedidos.Active() || Q_Pedidos.IsEmpty() || DBGrid1->SelectedRows().empty()) RecusaSelecao();
    const Coletados coletados = ColetaCandidatos(true);
    // Rows can be selected and still not be met in the walk, so the collected keys are tested as
    // well.
    if (coletados.ordinarios.empty() && coletados.marchant.empty()) RecusaSelecao();

    const bool mostrado = RomaneioMostrado();
    if (!mostrado) {
        ordem = 1;
        sequencial_romaneio.clear();
    }
    // Decided before a new list is made, so a refusal leaves no empty list behind.
    const std::vector<double> incluir = AplicaMarchant(coletados, Marchant());
    if (!mostrado) {
        // On the row under the cursor.
        GeraNovoRomaneio();
        GroupBox2->SetCaption(kCaptionNumero + sequencial_romaneio);
    }
    // With 7 as the highest position, three orders for a picked list get 8, 9 and 10.
    ordem_carregamento = MaiorOrdemCarregamento();
    clausula_in.clear();
    // This vector and posicoesIncluir run in parallel: the entry at one index gives the order, the
    // other its position. Both have to be emptied and filled together.
    sequencialPedidosIncluir.clear();
    posicoesIncluir.clear();
    for (double chave : incluir) {
        // On a picked list the new orders follow the highest position; the
        // inclusion writes it, only on an order still on no list.
        posicoesIncluir.push_back(existe_romaneio ? std::optional<int>(ordem_carregamento + 1) : std::nullopt);
        if (!clausula_in.empty()) clausula_in += ",";
        clausula_in += regras::TextoChave(chave);
        sequencialPedidosIncluir.push_back(chave);
        ++ordem_carregamento;
    }
    count = static_cast<int>(sequencialPedidosIncluir.size());
    IncluiPedidosRomaneio(count, sequencialPedidosIncluir, sequencial_romaneio, clausula_in);
    RecarregaCandidatos();
    RecarregaRomaneio();
    if (!existe_romaneio) {
        // A list made here is numbered again from 1 in the list order.
        RenumeraPelaPosicao();
        RecarregaRomaneio();
    }
    TotalizaPeso();
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
    RecarregaRomaneio();
    AvisaPedidosEmOutroRomaneio();
}

// ---------------------------------------------------------------- add every candidate

void TF_MontagemRomaneio::b_Adiciona_TodosClick(forms::TObject*) {
    clausula_in.clear();
    pedidosEmOutroRomaneio.clear();
    RecarregaCandidatos();
    if (Q_Pedidos.IsEmpty()) return;
    const Coletados coletados = ColetaCandidatos(false);
    const bool mostrado = RomaneioMostrado();
    // The cursor stands on the first candidate here, so the marchant state passed is that of the
    // row a new list would be made from.
    const std::vector<double> incluir = AplicaMarchant(coletados, Marchant());

    if (!mostrado) {
        sequencial_romaneio.clear();
        GeraNovoRomaneio();  // on the first candidate
        GroupBox2->SetCaption(kCaptionNumero + sequencial_romaneio);
        ordem_carregamento = MaiorOrdemCarregamento();
        sequencialPedidosIncluir.clear();
        posicoesIncluir.clear();
        int k = 0;
        for (double chave : incluir) {
            // Counts from 1, so with 4 as the highest position the orders get 5, 6 and 7. Here a
            // position is given even when the list was made by this form.
            ++k;
            if (!clausula_in.empty()) clausula_in += ",";
            clausula_in += regras::TextoChave(chave);
            sequencialPedidosIncluir.push_back(chave);
            posicoesIncluir.push_back(ordem_carregamento + k);
        }
        count = static_cast<int>(sequencialPedidosIncluir.size());
        IncluiPedidosRomaneio(count, sequencialPedidosIncluir, sequencial_romaneio, clausula_in);
        RecarregaCandidatos();
        RecarregaRomaneio();
        if (!existe_romaneio) {
            RenumeraPelaPosicao();
            RecarregaRomaneio();
        }
    } else {
        clausula_in.clear();
        ordem_carregamento = MaiorOrdemCarregamento();
        TF_DigitacaoPedido& lista = Lista();
        for (double chave : incluir) {
            // The list is read again for each order, so that the last row below includes the order
            // written in the pass before.
            RecarregaRomaneio();
            if (!Q_Pedido_Romaneio.IsEmpty()) {
                int posicao = ordem_carregamento + 1;
                // On a list made here the position follows the last row: a last row at 3 gives 4.
                // On a picked list it follows the running counter instead.
                if (!existe_romaneio) {
                    Q_Pedido_Romaneio.Last();
                    ordem_carregamento = static_cast<int>(Numero(Q_Pedido_Romaneio, "ORDEM_CARREGAMENTO")) + 1;
                    posicao = ordem_carregamento;
                }
                // Every order passes the overdue-debt check here as well:
                // adding all at once is no way around it.
                if (Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(chave), 0) &&
                    lista.validaClienteInadimplenteRomaneio(Q_Pedidos.FieldByName("CODIGO_CLIENTE").AsFloat(),
                                                            Q_Pedidos.FieldByName("CODIGO_EMPRESA").AsFloat())) {
                    // Reached only when the candidate row was found and its customer passed the
                    // check. The row has to be current first, because the customer and company are
                    // read from it.
                    data::TQuery inclui;
                    inclui.SQL.SetText(sql::kAtualizaOrdemERomaneio);
                    inclui.ParamByName("ordem_carregamento").AsFloat(posicao);
                    inclui.ParamByName("sequencial_romaneio").AsFloat(std::stod(sequencial_romaneio));
                    inclui.ParamByName("usuario_inclusao_romaneio").AsString(lista.usuarioInclusaoRomaneio);
                    inclui.ParamByName("data_inclusao_romaneio").AsDateTime(lista.dataInclusaoRomaneio);
                    inclui.ParamByName("sequencial_pedido").AsFloat(chave);
                    // No row changed means the order was no longer free for this list; it is kept
                    // for the warning at the end.
                    if (inclui.ExecSQL() == 0) pedidosEmOutroRomaneio.push_back(chave);
                }
            }
            // The counter moves on for a refused order too. On a picked list with 5 as the highest
            // position, if the second of three orders is refused, the first gets 6 and the third
            // 8.
            ++ordem_carregamento;
        }
        RecarregaCandidatos(true);
        RecarregaRomaneio();
    }
    TotalizaPeso();
    B_Sair->SetEnabled(false);
    b_enviar->SetEnabled(true);
    AvisaPedidosEmOutroRomaneio();
}

// ---------------------------------------------------------------- removals

void TF_MontagemRomaneio::MarcaParaRemover(bool todos) {
    std::vector<double> remover;
    {
        forms::ControlsDisabled quieto(Q_Pedido_Romaneio);
        for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next()) {
            if (!todos && !DBGrid2->CurrentRowSelected()) continue;
            const double pedido = Numero(Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO");
            if (Q_Pedido_Romaneio.FieldByName("SITUACAO").AsString() == "F") {
                // Abort skips the clearing at the end of the callers, so the key is emptied here
                // first.
                U_ZAVRO::LimpaClausulaIn(CHAVE_PEDIDOS_REMOVER_ROMANEIO);
                forms::MessageDlg(regras::MsgPedidoFaturado(pedido), forms::mtError, {forms::mbOK});
                rtl::Abort();
            }
            remover.push_back(pedido);
        }
    }
    for (double pedido : remover) U_ZAVRO::InsereClausulaIn(CHAVE_PEDIDOS_REMOVER_ROMANEIO, rtl::Variant(pedido));
    data::TQuery update;
    update.SQL.SetText(sql::kRemovePedidos);
    // The parameter is sent as null, which leaves the removed orders on no load list.
    update.ParamByName("sequencial_romaneio").Clear();
    update.ExecSQL();
}

// Callers use this only after reading the list again and finding no order in it.
void TF_MontagemRomaneio::ExcluiRomaneioVazio() {
    data::TQuery exclui;
    exclui.SQL.SetText(sql::kExcluiRomaneioVazio);
    exclui.ParamByName("sequencial_romaneio").AsFloat(Romaneio());
    exclui.ExecSQL();
}

void TF_MontagemRomaneio::b_RemoveClick(forms::TObject*) {
    U_ZAVRO::LimpaClausulaIn(CHAVE_PEDIDOS_REMOVER_ROMANEIO);
    if (!RomaneioMostrado() || Q_Pedido_Romaneio.IsEmpty() || DBGrid2->SelectedRows().empty()) RecusaSelecao();
    MarcaParaRemover(false);
    RecarregaCandidatos();
    RecarregaRomaneio();
    if (!Q_Pedido_Romaneio.IsEmpty()) {
        TotalizaPeso();
        RecarregaCandidatos();
        RecarregaRomaneio();
        // Removal leaves gaps: positions 1, 2 and 4 become 1, 2 and 3. The list is read again
        // afterwards to show them.
        RenumeraPelaPosicao();
        RecarregaRomaneio();
    } else {
        // The list's row is deleted before the form returns to having no list, while Romaneio
        // still gives its number.
        ExcluiRomaneioVazio();
        VoltaSemRomaneio();
    }
    U_ZAVRO::LimpaClausulaIn(CHAVE_PEDIDOS_REMOVER_ROMANEIO);
}

void TF_MontagemRomaneio::b_Remove_TodosClick(forms::TObject*) {
    U_ZAVRO::LimpaClausulaIn(CHAVE_PEDIDOS_REMOVER_ROMANEIO);
    if (RomaneioMostrado()) {
        MarcaParaRemover(true);
        RecarregaCandidatos();
        RecarregaRomaneio();
        // Tested on the rows just read, not assumed: an order that reached the list meanwhile
        // keeps it from being deleted.
        if (Q_Pedido_Romaneio.IsEmpty()) ExcluiRomaneioVazio();
    }
    // Runs also when no list was shown, so the form ends in the same state either way.
    VoltaSemRomaneio();
    U_ZAVRO::LimpaClausulaIn(CHAVE_PEDIDOS_REMOVER_ROMANEIO);
}

}  // namespace pedidos
