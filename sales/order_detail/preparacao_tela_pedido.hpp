#pragma once
// The order detail's set-up every time it is shown: an ordered table of
// small steps, each free to undo what an earlier one did. Steps marked so in
// their names run only for a new order (header in insert) or only for an
// existing one (header in edit).
#include <vector>

namespace data {
class TDataSet;
}

namespace pedidos {

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;

struct PreparacaoPedido {
    TF_DigitacaoPedidoDetalhe& tela;
    TF_DigitacaoPedido& lista;
    data::TDataSet& pedido;  // the list's MainTable
    bool novo;               // the header is being inserted
};

struct PassoPreparacao {
    const char* nome;
    void (*executa)(PreparacaoPedido&);
};

// The steps, in the order they run.
const std::vector<PassoPreparacao>& PassosPreparacaoPedido();

// Runs every step on the screen's header (FormShow).
void PreparaTelaPedido(TF_DigitacaoPedidoDetalhe& tela);

}  // namespace pedidos
