#pragma once
// A recorder of the dialogs the order list's services show, answering their
// questions from a script.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "sales/orders/dialogos_pedido.hpp"

namespace pedidos {
// Readable failures.
inline void PrintTo(const Dialogo& dialogo, std::ostream* os) {
    *os << "{" << static_cast<int>(dialogo.tipo) << ", \"" << dialogo.texto << "\", \"" << dialogo.titulo << "\"}";
}
}  // namespace pedidos

namespace acoeslista {

// The dialogs a service showed, in order; questions are answered from
// respostas (Yes = true), and a question nobody scripted fails the test.
class DialogosGravados {
public:
    std::vector<pedidos::Dialogo> vistos;
    std::deque<bool> respostas;

    pedidos::MostraDialogo Mostra() {
        return [this](const pedidos::Dialogo& dialogo) {
            vistos.push_back(dialogo);
            if (dialogo.tipo != pedidos::TipoDialogo::Confirmacao && dialogo.tipo != pedidos::TipoDialogo::CaixaPergunta)
                return false;
            if (respostas.empty()) {
                ADD_FAILURE() << "unanswered question: " << dialogo.texto;
                return false;
            }
            const bool sim = respostas.front();
            respostas.pop_front();
            return sim;
        };
    }
};

}  // namespace acoeslista
