#pragma once
// The price-release list of the approvals screens, as the order detail uses
// it: the detail creates one (hidden, owned by the detail) when it is
// created and frees it with itself, and hands an item over to it to release
// its price. The detail sees only this interface; the approvals screens plug
// their list in through FabricaListaLiberacaoPreco. Until they do, the
// detail gets a list that records what it was asked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/datetime.hpp"

namespace forms {
class TComponent;
class TObject;
}  // namespace forms

namespace pedidos {

// One order item carried into the price-release detail. A freshly sized
// record is all zeros and an empty text.
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;
    double SEQUENCIAL_TABELA_PRECO = 0;
    double NUMERO_TABELA = 0;
    double CODIGO_PRODUTO = 0;
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    rtl::TDateTime DATA = 0;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    std::string CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

// The list's entry buttons, the Sender of its B_NovoClick.
enum class BotaoLiberacaoPreco { B_Novo, B_Altera };

class ListaLiberacaoPreco {
public:
    virtual ~ListaLiberacaoPreco() = default;
    // DBLookupComboBox1 := the company: makes it current in the list's
    // company query (a company the list does not offer changes nothing).
    virtual void SelecionaEmpresa(double CodigoEmpresa) = 0;
    // Reloads the releases of the selected company.
    virtual void B_LocalizaClick(forms::TObject* Sender) = 0;
    // Positions MainTable on the release of this id (exact match).
    virtual bool LocalizaLiberacao(double IdLiberacaoPreco) = 0;
    // A new release (B_Novo) or a change of the current one (B_Altera),
    // edited modally; returns when the release detail has closed.
    virtual void B_NovoClick(BotaoLiberacaoPreco Sender) = 0;
    // The release detail's vLiberacaoTelaPedido: length 1 during a hand-off,
    // 0 at all other times.
    virtual std::vector<TLiberacaoTelaPedido>& vLiberacaoTelaPedido() = 0;
};

// Makes the list for an order detail (the owner it is created with).
using FabricaListaLiberacaoPreco = std::function<std::unique_ptr<ListaLiberacaoPreco>(forms::TComponent* Dono)>;

// The factory the order detail uses; the approvals screens replace it.
FabricaListaLiberacaoPreco& FabricaLiberacaoPreco();

// What the detail asked of the list, one text a call, in order:
// "SelecionaEmpresa 1", "B_LocalizaClick", "LocalizaLiberacao 7",
// "B_NovoClick B_Novo" (with the record handed over at that moment).
class ListaLiberacaoPrecoRegistrada : public ListaLiberacaoPreco {
public:
    void SelecionaEmpresa(double CodigoEmpresa) override;
    void B_LocalizaClick(forms::TObject* Sender) override;
    bool LocalizaLiberacao(double IdLiberacaoPreco) override;
    void B_NovoClick(BotaoLiberacaoPreco Sender) override;
    std::vector<TLiberacaoTelaPedido>& vLiberacaoTelaPedido() override { return registros_; }

    std::vector<std::string> Chamadas;
    std::vector<TLiberacaoTelaPedido> Entregues;  // the record at each B_NovoClick
    bool LiberacaoExiste = false;                 // the answer of LocalizaLiberacao

private:
    std::vector<TLiberacaoTelaPedido> registros_;
};

}  // namespace pedidos
