#pragma once
// The order list as the library's export opens it: created through the
// application object into F_DigitacaoPedido, the variable every dialog of
// the list and the order detail read it through; closed as the modal export
// closes it: freed, then the variable cleared. A list a test makes any other
// way is one no dialog of the order entry can find.
#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace testespedidos {

class ListaDaBiblioteca {
public:
    ListaDaBiblioteca() = default;
    ~ListaDaBiblioteca() { reset(); }
    ListaDaBiblioteca(const ListaDaBiblioteca&) = delete;
    ListaDaBiblioteca& operator=(const ListaDaBiblioteca&) = delete;

    // A list held before is closed first.
    pedidos::TF_DigitacaoPedido& Cria() {
        reset();
        forms::Application().CreateForm(pedidos::F_DigitacaoPedido);
        criada_ = pedidos::F_DigitacaoPedido;
        lista_.reset(criada_);
        return *criada_;
    }

    void reset() {
        lista_.reset();
        if (criada_ != nullptr && pedidos::F_DigitacaoPedido == criada_) pedidos::F_DigitacaoPedido = nullptr;
        criada_ = nullptr;
    }

    pedidos::TF_DigitacaoPedido* get() const { return lista_.get(); }
    pedidos::TF_DigitacaoPedido* operator->() const { return lista_.get(); }
    pedidos::TF_DigitacaoPedido& operator*() const { return *lista_; }
    explicit operator bool() const { return static_cast<bool>(lista_); }

private:
    forms::Owned<pedidos::TF_DigitacaoPedido> lista_;
    // What this holder put into F_DigitacaoPedido, compared by address only:
    // the list may have been freed by somebody else meanwhile.
    pedidos::TF_DigitacaoPedido* criada_ = nullptr;
};

}  // namespace testespedidos
