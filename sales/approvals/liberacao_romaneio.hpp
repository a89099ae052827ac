#pragma once
// Releasing a load list whose orders could not all be looked up: the session
// user must hold libera_pedido_sem_sintegra, and TF_ExpedicaoLogin then proves
// a user's password again. The proven user must hold the right as well:
// otherwise anyone's password would release the load list.
#include <string>

namespace aprovacoes {

inline constexpr const char* kMsgSemPermissaoLiberarRomaneio = "Usuário sem permissão para Liberar Romaneio";
inline constexpr const char* kMsgSenhaUsuarioNaoCombinam = "Senha e usuário não combinam !";

// libera_pedido_sem_sintegra of the ZAVRO_RH.FUNCIONARIO row of that user
// name (exact, bound) is 1; false when there is no row.
bool LiberaPedidoSemSintegra(const std::string& Usuario);
// The same for the trimmed session user.
bool SessaoLiberaPedidoSemSintegra();

enum class TResultadoLoginExpedicao {
    Conectou,       // password proven and the user holds the right
    SenhaInvalida,  // "Senha e usuário não combinam !"
    SemPermissao,   // "Usuário sem permissão para Liberar Romaneio"
};

// Proves Usuario/Senha with a short-lived connection of their own to the
// shared connection's server and database (closed at once), then reads the
// user's right on the shared connection. Any error while connecting only means
// the password was not proven; an error reading the right propagates.
TResultadoLoginExpedicao ConfirmaLoginExpedicao(const std::string& Usuario, const std::string& Senha);

}  // namespace aprovacoes
