#pragma once
// What cancelling an order from the list asks and refuses before the cancel
// dialog opens: the user's confirmation, the return-bulletin link, the live
// outbound invoices of an invoiced order and the route-planner link. The
// facts are read only when the flow reaches them (FontesCancelamento), so a
// test gives them directly and the list reads them from the database.
#include <functional>
#include <optional>
#include <string>

#include "sales/orders/dialogos_pedido.hpp"

namespace data {
class TDatabase;
}

namespace pedidos {

// The route-planner link of an order; both 0 when there is none.
struct TRetornoPedido {
    int idRoteirizador = 0;
    int idRoteirizadorPedido = 0;
    bool operator==(const TRetornoPedido&) const = default;
};

// The link of the order in the company, read from
// ZAVRO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO.
TRetornoPedido verificaPedidoTemRoteirizador(data::TDatabase& banco, int codigoEmpresa, int pedido);

// Number (QTDE) of the order's outbound invoices that are not cancelled, for
// :SEQUENCIAL_PEDIDO.
const std::string& Q_Nota_Saida();
// The return bulletin (ID_BOLETIM_OCORRENCIA_DEV) that :SEQUENCIAL_PEDIDO
// re-invoices; no row when none.
const std::string& Q_VerificaBoletimOcorrencia();

struct FontesCancelamento {
    std::function<std::optional<double>()> boletim;  // Q_VerificaBoletimOcorrencia
    std::function<double()> notasSaida;              // Q_Nota_Saida
};
FontesCancelamento FontesCancelamentoDoBanco(data::TDatabase& banco, double sequencialPedido);

// B_CancelaClick up to its call of Cancela_Pedido. True: cancel the order
// (Cancela_Pedido with its key), then reload the list keeping the position.
// False: the user said No, or an invoiced order still has a live invoice
// (the user was told). A return-bulletin link is refused with a warning and a
// silent abort (rtl::EAbort).
bool DecideCancelaClick(double sequencialPedido, const std::string& condicaoPedido, const FontesCancelamento& fontes,
                        const MostraDialogo& mostra = DialogoDaTela);

// Cancela_Pedido before its dialog: an order linked to a route planner needs
// a Yes; No aborts silently (rtl::EAbort).
void ConfirmaCancelamentoRoteirizador(const TRetornoPedido& retorno, const MostraDialogo& mostra = DialogoDaTela);

}  // namespace pedidos
