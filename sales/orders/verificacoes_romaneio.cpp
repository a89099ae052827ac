/*
 * Decides whether orders may go together on a load list and whether a customer with overdue debts
 * may be put on one. Both public checks first read a company parameter that can switch them off,
 * then query, and talk to the user only through the callbacks they are given. The debtor check
 * goes from debt lookup to question to login to permission, and each stage is reached only when
 * the one before it allows it. On success it hands back who answers for the inclusion and when.
 */
#include "sales/orders/verificacoes_romaneio.hpp"

#include <optional>

#include "platform/data/database.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "sales/consulta_vinculada.hpp"
#include "sales/orders/conexao_perdida.hpp"

namespace pedidos {

namespace {

constexpr const char* kCaixaAviso = ".:Aviso:.";
constexpr const char* kSemPermissaoInadimplente =
    "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!";

// What the question to the user needs: the due date of the oldest debt and the customer's name.
struct Debito {
    rtl::TDateTime vencimento = 0;
    std::string razaoSocial;
};

// Switch for the debt lookup. A company without a parameter row, or with a value other than 1, has
// the check off.
bool ValidaClienteDevRomaneio(data::TDatabase& banco, double codigoEmpresa) {
    data::TQuery parametro(banco);
    vendas::Abre(parametro, "SELECT /*PRG# 0263*/ VALIDA_CLIENTE_DEV_ROMANEIO FROM ZAVRO_VEN.PARAMETROS\n"
                            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
                 {{"CODIGO_EMPRESA", codigoEmpresa}});
    return !parametro.IsEmpty() && parametro.Fields(0).AsFloat() == 1;
}

// Gives nothing both when the company has the check off and when no debt is found; the caller
// treats the two alike.
std::optional<Debito> DebitoMaisAntigo(data::TDatabase& banco, double codigoCliente, double codigoEmpresa) {
    if (!ValidaClienteDevRomaneio(banco, codigoEmpresa)) return std::nullopt;
    data::TQuery debitos(banco);
    // Receivables and returned cheques are put in one list and the earliest due date wins: a
    // receivable due on 10 March and a cheque due on 2 March give 2 March. A receivable due today
    // is not overdue yet, as the comparison is strict. NULLS LAST keeps a cheque without a date
    // from hiding a dated debt.
    vendas::Abre(debitos, R"SQL(SELECT /*PRG# 0263*/ D.VENCIMENTO, C.RAZAO_SOCIAL
  FROM (SELECT TR.DATA_VENCIMENTO AS VENCIMENTO
          FROM ZAVRO_FIN.TITULO_RECEBER TR
          JOIN ZAVRO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA
         WHERE TR.CODIGO_CLIENTE = :CODIGO_CLIENTE
           AND TR.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA
           AND TR.DATA_BAIXA IS NULL
           AND TR.DATA_VENCIMENTO < CAST(:HOJE AS date)
           AND EC.TIPO IN ('CO', 'CA')
        UNION ALL
        SELECT CP.DATA_VENCIMENTO
          FROM ZAVRO_FIN.CHEQUE_PRE CP
         WHERE CP.CODIGO_CLIENTE = :CODIGO_CLIENTE
           AND CP.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND CP.DATA_BAIXA IS NULL
           AND EXISTS (SELECT 1 FROM ZAVRO_FIN.MOVIMENTO_CHEQUE_PRE M
                        WHERE M.SEQUENCIAL_CHEQUE_PRE = CP.SEQUENCIAL_CHEQUE_PRE
                          AND M.TIPO = 2
                          AND M.CODIGO_MOTIVO_DEVOLUCAO IS NOT NULL)) D
  JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY D.VENCIMENTO NULLS LAST
 LIMIT 1)SQL",
                 {{"CODIGO_CLIENTE", codigoCliente},
                  {"CODIGO_EMPRESA", codigoEmpresa},
                  {"HOJE", rtl::Variant::FromDateTime(rtl::Date())}});
    if (debitos.IsEmpty()) return std::nullopt;
    return Debito{debitos.FieldByName("VENCIMENTO").AsDateTime(), debitos.FieldByName("RAZAO_SOCIAL").AsString()};
}

rtl::TDateTime DataHoraServidor(data::TDatabase& banco) {
    data::TQuery agora(banco);
    // The precision of 0 leaves out fractions of a second.
    agora.SQL.Add("SELECT LOCALTIMESTAMP(0) AS AGORA FROM DUAL");
    agora.Open();
    return agora.FieldByName("AGORA").AsDateTime();
}

std::string UsuarioSessao(data::TDatabase& banco) {
    data::TQuery usuario(banco);
    usuario.SQL.Add("SELECT CAST(session_user AS varchar) AS USUARIO FROM DUAL");
    usuario.Open();
    return usuario.FieldByName("USUARIO").AsString();
}

// Looks up the user named in the login dialog, over the caller's connection. An unknown user, or a
// value other than 1, has no permission.
bool PermiteClienteDevRomaneio(data::TDatabase& banco, const std::string& usuario) {
    data::TQuery direito(banco);
    vendas::Abre(direito, "SELECT PERMITE_CLIENTE_DEV_ROMANEIO FROM ZAVRO_RH.FUNCIONARIO WHERE USERNAME = :USUARIO",
                 {{"USUARIO", usuario}});
    return !direito.IsEmpty() && direito.Fields(0).AsFloat() == 1;
}

}  // namespace

bool ValidaTipoFretePedidoRomaneio(data::TDatabase& banco, data::TDataSet& Q_Parametros, double pSequencialRomaneio,
                                   const MostraDialogo& mostra) {
    if (!Q_Parametros.Active()) Q_Parametros.Open();
    if (Q_Parametros.FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").AsFloat() == 0) return true;
    data::TQuery modalidades(banco);
    // The inner query gives one row for each distinct freight mode and the outer one counts them.
    // Orders with modes 1, 1 and 2 give 2 and are refused; modes 1, 1 and 1 give 1 and pass. A
    // load list without orders gives 0 and passes too.
    vendas::Abre(modalidades, R"SQL(SELECT /*PRG# 0263*/ count(*) AS QTDE FROM (SELECT 1 FROM ZAVRO_VEN.PEDIDO
  WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
  GROUP BY CODIGO_MODALIDADE_FRETE) M)SQL",
                 {{"SEQUENCIAL_ROMANEIO", pSequencialRomaneio}});
    if (modalidades.FieldByName("QTDE").AsFloat() <= 1) return true;
    mostra({TipoDialogo::CaixaAviso,
            "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. "
            "Verifique!",
            "Atenção"});
    return false;
}

bool validaClienteInadimplenteRomaneio(data::TDatabase& banco, double codigoCliente, double codigoEmpresa,
                                       std::string& usuarioInclusaoRomaneio, rtl::TDateTime& dataInclusaoRomaneio,
                                       const ConfirmaLogin& confirmaLogin, const MostraDialogo& mostra) {
    // Without a debt nobody has to consent, so the session user is recorded as the one who
    // included the order.
    const std::optional<Debito> debito = DebitoMaisAntigo(banco, codigoCliente, codigoEmpresa);
    if (!debito) {
        usuarioInclusaoRomaneio = UsuarioSessao(banco);
        dataInclusaoRomaneio = DataHoraServidor(banco);
        return true;
    }
    const std::string pergunta = "O cliente \"" + rtl::FloatToStr(codigoCliente) + " - " + debito->razaoSocial +
                                 "\" possui título vencido desde " + rtl::DateToStr(debito->vencimento) +
                                 ". Confirma a inclusão deste pedido no Romaneio?";
    if (!mostra({TipoDialogo::CaixaPergunta, pergunta, kCaixaAviso})) return false;

    LoginConfirmacao login;
    bool permite = false;
    try {
        login = confirmaLogin();
        // The permission is queried only after the credentials were proven, so a cancelled or
        // failed login costs no query.
        permite = login.conectou && PermiteClienteDevRomaneio(banco, login.usuario);
    } catch (const rtl::Exception& erro) {
        // A lost connection must reach the caller as it is; turned into a silent abort, it would
        // look like a cancelled action.
        if (ConexaoPerdida(erro)) throw;
        // Abort raises an exception, so the code below runs only when login and permission query
        // both finished.
        rtl::Abort();
    }
    if (!login.conectou) return false;
    if (!permite) {
        mostra({TipoDialogo::CaixaErro, kSemPermissaoInadimplente, kCaixaAviso});
        return false;
    }
    // The user who consented is recorded here, not the one who owns the session.
    usuarioInclusaoRomaneio = login.usuario;
    dataInclusaoRomaneio = DataHoraServidor(banco);
    return true;
}

}  // namespace pedidos
