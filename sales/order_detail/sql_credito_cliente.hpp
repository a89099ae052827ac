#pragma once
// The statements of the order detail's credit figures and limits. The live
// figures come from ZAVRO_FIN.PKG_CLIENTE (zavro_fin.pkg_cliente__*), the
// same routines the credit-limit request editor shows, so both screens agree.
#include <string>

namespace pedidos::sql_credito_cliente {

// The live credit record of :CODIGO_CLIENTE, for the category, payment terms,
// delivery date and company bound.
const std::string& Q_CreditoCliente();
// The same columns from the customer's latest replicated credit history row
// (zeros and "LIMITE DESATUALIZADO!!!" without one); the total debit leaves
// out the value of the order on screen, :SEQUENCIAL_PEDIDO.
const std::string& Q_CreditoClienteRPL();
// The value of the customer's (or, with :LIMITE_REDE > 0, the whole chain's)
// other orders of the emission day.
const std::string& Q_Pedidos_Dia();
// The outside credit analysis service of a customer analysed by one.
const std::string& Q_LogoAnaliseCredito();
// The order category's switches.
const std::string& Q_Categoria();
// The server procedure that refreshes the replicated credit history.
inline constexpr const char* kAtualizaHistCreditoCliente = "zavro_ven.atualiza_hist_credito_cliente";

}  // namespace pedidos::sql_credito_cliente
