/*
 * Deletes an order, its items, its integration rows or its route-planner link, and writes audit
 * log entries, all on the connection the caller passes in. The deletions share one helper that
 * binds the key, and the company where the statement names it, and commits each statement as its
 * own block. Removing a whole order chains three such blocks, with the header last. The audit
 * entry first looks at the configuration and does nothing while auditing is off.
 */
#include "sales/orders/operacoes_pedido_sem_chamador.hpp"

#include <string_view>

#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/data/transaction_scope.hpp"
#include "sales/orders/conexao_perdida.hpp"

namespace pedidos {

namespace {

// One statement on a key (and the company, where it names it), in a block of
// its own.
void ExecutaNoBloco(data::TDatabase& banco, std::string_view sql, double codigoEmpresa, double chave) {
    data::TransactionScope bloco(banco);
    data::TQuery exclui(banco);
    exclui.SQL.SetText(sql);
    // The item delete names only CHAVE, so the company is bound just for statements that have that
    // parameter.
    if (exclui.HasParam("CODIGO_EMPRESA")) exclui.ParamByName("CODIGO_EMPRESA").AsFloat(codigoEmpresa);
    exclui.ParamByName("CHAVE").AsFloat(chave);
    // The number of deleted rows is not looked at: a key that matches nothing ends normally,
    // without an error.
    exclui.ExecSQL();
    bloco.Commit();
}

bool LogAuditoriaAtivo(data::TDatabase& banco) {
    data::TQuery configuracao(banco);
    configuracao.SQL.Add("SELECT ATIVA_LOG_AUDITORIA FROM ZAVRO.CONFIG_ZAVRO");
    configuracao.Open();
    // A configuration table without a row counts as auditing off, as does any value other than 1.
    return !configuracao.IsEmpty() && configuracao.Fields(0).AsFloat() == 1;
}

}  // namespace

void Registra_Log_Zavro(data::TDatabase& banco, std::string& log, const std::string& action, const std::string& form) {
    // With auditing off the caller's log keeps its text, because the clearing at the end is not
    // reached.
    if (!LogAuditoriaAtivo(banco)) return;
    try {
        data::TransactionScope bloco(banco);
        data::TQuery insere(banco);
        insere.SQL.Add("INSERT INTO ZAVRO.LOG_ZAVRO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)");
        insere.SQL.Add("VALUES (session_user, LOCALTIMESTAMP(0), :FORM, :ACTION, :OBSERVACAO)");
        insere.ParamByName("FORM").AsString(form);
        insere.ParamByName("ACTION").AsString(action);
        insere.ParamByName("OBSERVACAO").AsString(log);
        insere.ExecSQL();
        bloco.Commit();
    } catch (const data::EDatabaseError& erro) {
        // The audit trail never stops the work it records.
        if (ConexaoPerdida(erro)) throw;
    }
    // Reached after a refused insert too, so a refused text is dropped and not sent again with the
    // next entry. A lost connection leaves through the rethrow with log intact.
    log.clear();
}

// The key is the link row's own ID, not the order's SEQUENCIAL_PEDIDO.
void excluiPedidoRoteirizador(data::TDatabase& banco, double codigoEmpresa, double idRoteirizadorPedido) {
    ExecutaNoBloco(banco,
                   "DELETE /*PRG# 0263*/ FROM ZAVRO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO"
                   " WHERE ID_RETORNO_ROTEIRIZADOR_PEDIDO = :CHAVE AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                   codigoEmpresa, idRoteirizadorPedido);
}

// Items and integration rows carry the order's key, so they go before the header. Without a
// transaction held by the caller, each step is already committed when the next one starts; a
// caller that needs all or nothing must open one around the call.
void excluiPedido(data::TDatabase& banco, double codigoEmpresa, double sequencialPedido) {
    ExecutaNoBloco(banco,
                   "DELETE /*PRG# 0263*/ FROM ZAVRO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :CHAVE",
                   codigoEmpresa, sequencialPedido);
    excluiIntegracao(banco, codigoEmpresa, sequencialPedido);
    ExecutaNoBloco(banco,
                   "DELETE /*PRG# 0263*/ FROM ZAVRO_VEN.PEDIDO"
                   " WHERE SEQUENCIAL_PEDIDO = :CHAVE AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                   codigoEmpresa, sequencialPedido);
}

void excluiIntegracao(data::TDatabase& banco, double codigoEmpresa, double sequencialPedido) {
    ExecutaNoBloco(banco,
                   "DELETE /*PRG# 0263*/ FROM ZAVRO_VEN.PEDIDO_INTEGRACAO"
                   " WHERE SEQUENCIAL_PEDIDO = :CHAVE AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                   codigoEmpresa, sequencialPedido);
}

}  // namespace pedidos
