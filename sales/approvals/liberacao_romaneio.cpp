/*
 * Decides whether a user may release a load list. The password is proven first, on a connection of
 * its own, and the right is read only after that. A wrong password therefore answers SenhaInvalida
 * even when the user also lacks the right.
 */
#include "sales/approvals/liberacao_romaneio.hpp"

#include <libpq-fe.h>

#include "core/forms/u_login_confirmacao.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/strutils.hpp"

namespace aprovacoes {

namespace {

bool ProvaCredenciais(const std::string& Usuario, const std::string& Senha) {
    // Refused before connecting: libpq takes an empty password as not given and may then look for
    // one in a password file.
    if (Usuario.empty() || Senha.empty()) return false;
    data::TDatabase prova;
    // The shared connection must be there: losing it says nothing about the
    // password.
    prova.Params = formularios::ParametrosProvaCredenciais(data::DatabaseByName("Data_Base").Handle(), Usuario, Senha);
    bool provou = false;
    // The parameters are built before the try, so an exception raised there reaches the caller
    // instead of counting as a wrong password.
    try {
        prova.Open();
        // Only a connection for which the server asked the password proves it.
        provou = prova.Connected() && PQconnectionUsedPassword(prova.Handle()) == 1;
    } catch (const data::EDatabaseError&) {
        provou = false;
    }
    prova.Close();
    return provou;
}

}  // namespace

bool LiberaPedidoSemSintegra(const std::string& Usuario) {
    data::TQuery consulta;
    consulta.SQL.Add("SELECT libera_pedido_sem_sintegra FROM zavro_rh.funcionario WHERE username = :USUARIO");
    consulta.ParamByName("USUARIO").AsString(Usuario);
    consulta.Open();
    if (consulta.IsEmpty()) return false;
    const data::TField& direito = consulta.Fields(0);
    // Exactly 1 grants the right; null, 0 or 2 refuse it.
    return !direito.IsNull() && direito.AsFloat() == 1.0;
}

bool SessaoLiberaPedidoSemSintegra() { return LiberaPedidoSemSintegra(rtl::Trim(U_ZAVRO::UsuarioAtual())); }

TResultadoLoginExpedicao ConfirmaLoginExpedicao(const std::string& Usuario, const std::string& Senha) {
    if (!ProvaCredenciais(Usuario, Senha)) return TResultadoLoginExpedicao::SenhaInvalida;
    if (!LiberaPedidoSemSintegra(Usuario)) return TResultadoLoginExpedicao::SemPermissao;
    return TResultadoLoginExpedicao::Conectou;
}

}  // namespace aprovacoes
