/*
 * Supplies the order list with its order detail on request. The installed factory returns an
 * object that creates the form, prepares it for the list and hands it out as an editor; destroying
 * that object releases the form. The price-release factory is connected in the same call, before
 * the detail's hook is set.
 */
#include "sales/order_entry/liga_detalhe_pedido.hpp"

#include <memory>
#include <optional>

#include "core/forms/libera_ao_sair.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_entry/liga_liberacao_preco.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

class DetalheDaLista final : public DetalhePedidoAberto {
public:
    explicit DetalheDaLista(TF_DigitacaoPedido& lista) {
        F_DigitacaoPedidoDetalhe = forms::Create<TF_DigitacaoPedidoDetalhe>(&lista);
        libera_.emplace(F_DigitacaoPedidoDetalhe);
        detalhe_ = F_DigitacaoPedidoDetalhe;
        detalhe_->realiza_consulta = 1;
        detalhe_->btnHabilitaPedido->SetEnabled(false);
    }

    formularios::TF_DetailGrid5& Editor() override { return *detalhe_; }

private:
    std::optional<formularios::LiberaAoSair<TF_DigitacaoPedidoDetalhe>> libera_;
    // The form this object created, kept apart from the global variable so that Editor does not
    // depend on what the variable holds later.
    TF_DigitacaoPedidoDetalhe* detalhe_ = nullptr;
};

}  // namespace

void LigaDetalhePedido() {
    LigaListaLiberacaoPreco();
    DetalhePedido() = [](TF_DigitacaoPedido& lista) { return std::make_unique<DetalheDaLista>(lista); };
}

}  // namespace pedidos
