#pragma once
// The checks the load-list forms call back on the order list while orders
// are put on a load list: one freight mode per load list, and customers with
// overdue debts only with a second user's consent.
#include <functional>
#include <string>

#include "platform/rtl/datetime.hpp"
#include "sales/orders/dialogos_pedido.hpp"

namespace data {
class TDatabase;
class TDataSet;
}  // namespace data

namespace pedidos {

// True when the company's VALIDAR_TIPO_FRETE_ROMANEIO (Q_Parametros, opened
// when closed) is 0 or empty, or when the orders of the load list carry at
// most one freight mode (an order without one counts as a mode of its own);
// otherwise the warning box "Atenção" and false.
bool ValidaTipoFretePedidoRomaneio(data::TDatabase& banco, data::TDataSet& Q_Parametros, double pSequencialRomaneio,
                                   const MostraDialogo& mostra = DialogoDaTela);

// What the password confirmation dialog (TF_Login_Confirmacao) reports:
// whether the typed credentials were proven, and the typed user.
struct LoginConfirmacao {
    bool conectou = false;
    std::string usuario;
};
// Creates the dialog, shows it modally, reads it and frees it.
using ConfirmaLogin = std::function<LoginConfirmacao()>;

// The oldest overdue debt of the customer in the company, when the company's
// VALIDA_CLIENTE_DEV_ROMANEIO is 1: open receivables of a payment kind of
// type "CO" or "CA" due before today, and open post-dated cheques returned
// with a reason. None: true, the session user and the server's date and time
// written to usuarioInclusaoRomaneio and dataInclusaoRomaneio. One: the
// question ".:Aviso:."; No gives false; Yes asks for a password
// (confirmaLogin): a proven user holding PERMITE_CLIENTE_DEV_ROMANEIO gives
// true with that user written instead; a proven user without it gets the
// error box and false; unproven credentials give false. An error of the
// password step aborts silently (rtl::EAbort), a lost connection excepted.
// The two fields change only when the result is true.
bool validaClienteInadimplenteRomaneio(data::TDatabase& banco, double codigoCliente, double codigoEmpresa,
                                       std::string& usuarioInclusaoRomaneio, rtl::TDateTime& dataInclusaoRomaneio,
                                       const ConfirmaLogin& confirmaLogin, const MostraDialogo& mostra = DialogoDaTela);

}  // namespace pedidos
