#pragma once
// The statements of the credit-limit requests: the request list with its
// update statements, the client situation of the request editor, the
// permission of the session user, the client search and the client's data.
#include <string>

namespace aprovacoes::sql_limite_credito {

// Requests of one client (0: every client) stamped from the first day's
// midnight to the midnight after the last day, both included, oldest first.
// Parameters :codigo_cliente, :DATA_INICIO, :DATA_FINAL.
const std::string& ListaSolicitacoes();
// The three statements that write the list's cached rows back: an insert of
// what a new request carries, an update of the reason and the requested value
// only, a delete, both by the old key.
const std::string& InsereSolicitacao();
const std::string& AlteraSolicitacao();
const std::string& ExcluiSolicitacao();

// The client's credit situation for :CODIGO_CLIENTE (one row), with the order
// category :SEQUENCIAL_CATEGORIA_PEDIDO giving the tolerance.
const std::string& SituacaoCliente();
// ATIVAR_CONTROLE_ANALI_CREDITO and SOLICITAR_CREDITO of :CODIGO_EMPRESA and
// :USUARIO; no row without a permission row for the user.
const std::string& PermissaoCredito();
// The client search of the list's filter and of the editor: code, corporate
// name and tax id of every client, by corporate name.
const std::string& PesquisaClientes();
// Code, tax id, names and kind of person of :CODIGO_CLIENTE.
const std::string& DadosCliente();

}  // namespace aprovacoes::sql_limite_credito
