/*
 * Adapts the approvals' release list to the interface the order detail drives, by forwarding each
 * call to the hidden form's own controls, handlers and data. The installed factory makes a new
 * adapter at each call, with the owner it is given.
 */
#include "sales/order_entry/liga_liberacao_preco.hpp"

#include <memory>

#include "platform/forms/blocks/scopes.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"
#include "sales/approvals/u_liberacao_preco_detalhe.hpp"
#include "sales/order_detail/liberacao_preco.hpp"

namespace pedidos {

namespace {

// The detail's view of the list: the hidden list screen, driven as its
// buttons would drive it.
class ListaDaTela final : public ListaLiberacaoPreco {
public:
    explicit ListaDaTela(forms::TComponent* dono)
        : lista_(forms::CreateOwned<aprovacoes::TF_LiberacaoPreco>(dono)) {}

    void SelecionaEmpresa(double CodigoEmpresa) override {
        lista_->DBLookupComboBox1->SetKeyValue(CodigoEmpresa);
    }
    void B_LocalizaClick(forms::TObject* Sender) override { lista_->B_LocalizaClick(Sender); }
    bool LocalizaLiberacao(double IdLiberacaoPreco) override {
        // A hit counts only when the record now current carries the same number, so the caller
        // never goes on with a neighbouring release.
        return lista_->MainTable.Locate("ID_LIBERACAO_PRECO", IdLiberacaoPreco) &&
               lista_->MainTable.FieldByName("ID_LIBERACAO_PRECO").AsFloat() == IdLiberacaoPreco;
    }
    void B_NovoClick(BotaoLiberacaoPreco Sender) override {
        // The choice travels as the sender: B_Novo passes the form's B_Novo button, any other
        // value its B_Altera.
        lista_->B_NovoClick(Sender == BotaoLiberacaoPreco::B_Novo ? lista_->B_Novo : lista_->B_Altera);
    }
    std::vector<TLiberacaoTelaPedido>& vLiberacaoTelaPedido() override {
        // Hands out the form's own vector by reference, so the caller's changes land in the form
        // and the reference must not outlive it.
        return lista_->F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido;
    }

private:
    forms::Owned<aprovacoes::TF_LiberacaoPreco> lista_;
};

}  // namespace

void LigaListaLiberacaoPreco() {
    FabricaLiberacaoPreco() = [](forms::TComponent* dono) -> std::unique_ptr<ListaLiberacaoPreco> {
        return std::make_unique<ListaDaTela>(dono);
    };
}

}  // namespace pedidos
