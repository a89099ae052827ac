// The services of the order list that other screens call: the registry
// check, the reserved invoice number, the alerts, the load-list forms'
// checks and the operations no screen of the libraries calls. Their rules
// are plain functions; here they get the list's connection, parameters,
// current order and origin.
#include <string>

#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/u_login_confirmacao.hpp"
#include "platform/forms/application.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/approvals/u_sefaz.hpp"
#include "sales/orders/alertas_pedido.hpp"
#include "sales/orders/campos_digitacao_pedido.hpp"
#include "sales/orders/consulta_sefaz_cliente.hpp"
#include "sales/orders/numero_reservado.hpp"
#include "sales/orders/operacoes_pedido_sem_chamador.hpp"
#include "sales/orders/origem_refaturamento.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "sales/orders/verificacoes_romaneio.hpp"

namespace pedidos {

namespace {
using campos::Numero;
}  // namespace

std::string TF_DigitacaoPedido::ConsultaSefazCliente(double CodigoEmpresa, double CodigoCliente) {
    // A lookup set on the form takes precedence over the shared F_SEFAZ; with neither present the
    // call fails before the database is touched.
    aprovacoes::IConsultaCadastro* consulta = ConsultaCadastro != nullptr ? ConsultaCadastro : F_SEFAZ;
    if (consulta == nullptr) throw rtl::Exception("A consulta cadastral da Sefaz não foi criada.");
    // The namespace qualifier matters here and in the methods below: inside the class the bare
    // name would find the member itself instead of the free function.
    return pedidos::ConsultaSefazCliente(MainTable.Database(), *consulta, CodigoEmpresa, CodigoCliente);
}

void TF_DigitacaoPedido::geraRegistroNumeroReservado() {
    // The reserved number is taken from the row MainTable stands on, so the list must be
    // positioned on the intended order first.
    pedidos::geraRegistroNumeroReservado(MainTable.Database(), NumeroReservadoDoPedido(MainTable));
}

void TF_DigitacaoPedido::verificaPedidoPedentes() {
    // The company comes from the current row of Q_Empresa, not from the selected order; the
    // future-delivery alert below does the same.
    pedidos::verificaPedidoPedentes(MainTable.Database(), Q_Parametros, Numero(Q_Empresa, "CODIGO_EMPRESA"));
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    pedidos::verificaPedidoEntregaFutura(MainTable.Database(), Q_Parametros, Numero(Q_Empresa, "CODIGO_EMPRESA"));
}

void TF_DigitacaoPedido::MarcaOrigemRefaturamento(data::TDataSet& DataSet) {
    // Hands over the form's own origem, so that must be set before the dataset is marked.
    pedidos::MarcaOrigemRefaturamento(origem, DataSet);
}

bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio) {
    return pedidos::ValidaTipoFretePedidoRomaneio(MainTable.Database(), Q_Parametros, pSequencialRomaneio);
}

bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa) {
    // Passed as a callback, so the login form is created only if the check asks for a
    // confirmation.
    const ConfirmaLogin confirma = [] {
        using formularios::F_Login_Confirmacao;
        F_Login_Confirmacao = forms::Create<formularios::TF_Login_Confirmacao>(&forms::Application());
        formularios::LiberaAoSair libera(F_Login_Confirmacao);
        F_Login_Confirmacao->ShowModal();
        // Both fields are read after the modal form closes and before libera goes out of scope,
        // because the return value is built before locals are destroyed. Reading them later would
        // go through a released form.
        return LoginConfirmacao{F_Login_Confirmacao->conectou, F_Login_Confirmacao->current_user};
    };
    return pedidos::validaClienteInadimplenteRomaneio(MainTable.Database(), codigoCliente, codigoEmpresa,
                                                      usuarioInclusaoRomaneio, dataInclusaoRomaneio, confirma);
}

// log is passed on as a modifiable reference, so the caller's text may differ after the call.
void TF_DigitacaoPedido::Registra_Log_Zavro(std::string& log, const std::string& action, const std::string& form) {
    pedidos::Registra_Log_Zavro(MainTable.Database(), log, action, form);
}

void TF_DigitacaoPedido::excluiPedidoRoteirizador(double codigoEmpresa, double idRoteirizadorPedido) {
    // This and the two deletions below act on the keys given by the caller and ignore the list's
    // current order.
    pedidos::excluiPedidoRoteirizador(MainTable.Database(), codigoEmpresa, idRoteirizadorPedido);
}

void TF_DigitacaoPedido::excluiPedido(double codigoEmpresa, double sequencialPedido) {
    pedidos::excluiPedido(MainTable.Database(), codigoEmpresa, sequencialPedido);
}

void TF_DigitacaoPedido::excluiIntegracao(double codigoEmpresa, double sequencialPedido) {
    pedidos::excluiIntegracao(MainTable.Database(), codigoEmpresa, sequencialPedido);
}

}  // namespace pedidos
