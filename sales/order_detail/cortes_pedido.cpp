// The order detail's item cuts: the cut list and the cut dialog opened from
// the items tab, and the items, weights and credit read again after them.
#include <exception>

#include "core/forms/libera_ao_sair.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/order_detail/sql_cortes_produto.hpp"
#include "sales/order_detail/u_digitacao_pedido_corte_produto.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_lista_cortes_produtos.hpp"

namespace pedidos {

namespace {

// Whatever the dialog did (or failed to do), the screen shows the items as
// they are now.
class AtualizaAoSair {
public:
    // Remembers how many exceptions are already in flight, so that the destructor can tell a scope
    // left by a new exception from a normal exit.
    explicit AtualizaAoSair(TF_DigitacaoPedidoDetalhe& tela) : tela_(tela), unwinding_(std::uncaught_exceptions()) {}
    // Destructors are noexcept by default; without noexcept(false) an error of the refresh on a
    // normal exit would terminate the program instead of reaching the caller.
    ~AtualizaAoSair() noexcept(false) {
        if (std::uncaught_exceptions() > unwinding_) {
            // An exception leaving a destructor during unwinding ends the program, so the
            // refresh's own error is dropped and the original one travels on.
            try {
                tela_.AtualizaItensAposCorte();
            } catch (const std::exception&) {
            }
            return;
        }
        tela_.AtualizaItensAposCorte();
    }
    AtualizaAoSair(const AtualizaAoSair&) = delete;
    AtualizaAoSair& operator=(const AtualizaAoSair&) = delete;

private:
    TF_DigitacaoPedidoDetalhe& tela_;
    int unwinding_;
};

}  // namespace

// Both queries are bound to the order, so they are closed, bound again and reopened. The credit
// comes last: if it throws, items and weights are already current.
void TF_DigitacaoPedidoDetalhe::AtualizaItensAposCorte() {
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").Value(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Item_Pedido.Open();
    Q_Peso.Close();
    Q_Peso.ParamByName("Sequencial_pedido").Value(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Peso.Open();
    CarregaCreditoCliente();
}

// True means the item may be cut, which includes a query without rows. On false the user has
// already been told why.
bool TF_DigitacaoPedidoDetalhe::VerificaItemEmExpedicao(double SequencialItemPedido) {
    data::TQuery lotes;
    lotes.SQL.SetText(sql_cortes_produto::Q_ItemEmExpedicao());
    lotes.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(SequencialItemPedido);
    lotes.Open();
    if (lotes.IsEmpty() || lotes.FieldByName("TEM_ITEM_LOTE").AsFloat() <= 0) return true;
    forms::MessageDlg("ATENÇÃO: O produto " + lotes.FieldByName("DESCRICAO").AsString() +
                          " encontra-se em expedição! Não será possível realizar o corte de produtos.",
                      forms::mtInformation, {forms::mbOK});
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(forms::TObject*) {
    if (!btnListaCortesProdutos->Enabled()) return;
    // Declared before libera and therefore destroyed after it: the refresh runs once libera's
    // destructor has finished.
    AtualizaAoSair atualiza(*this);
    F_DigitacaoPedidoListaCortesProdutos = forms::Create<TF_DigitacaoPedidoListaCortesProdutos>(this);
    formularios::LiberaAoSair libera(F_DigitacaoPedidoListaCortesProdutos);
    F_DigitacaoPedidoListaCortesProdutos->ShowModal();
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(forms::TObject*) {
    if (!btnCortarProdutoPedido->Enabled()) return;
    // Without a current item there is nothing to cut.
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty()) return;
    // The refusal was already shown, so the click just aborts. The refresh guard is created only
    // after this test, so a refused cut reads nothing again.
    if (!VerificaItemEmExpedicao(Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat()))
        throw rtl::EAbort();
    AtualizaAoSair atualiza(*this);
    F_DigitacaoPedidoCorteProduto = forms::Create<TF_DigitacaoPedidoCorteProduto>(this);
    formularios::LiberaAoSair libera(F_DigitacaoPedidoCorteProduto);
    F_DigitacaoPedidoCorteProduto->ShowModal();
}

}  // namespace pedidos
