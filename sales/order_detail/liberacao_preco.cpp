/*
 * Supplies the default factory for the price release list, whose product opens no screen but
 * writes each call as text into Chamadas and answers from values set beforehand.
 */
#include "sales/order_detail/liberacao_preco.hpp"

#include "platform/data/params.hpp"

namespace pedidos {

// Returned by reference, so assigning to the result replaces the factory for later callers.
FabricaListaLiberacaoPreco& FabricaLiberacaoPreco() {
    static FabricaListaLiberacaoPreco fabrica = [](forms::TComponent*) -> std::unique_ptr<ListaLiberacaoPreco> {
        return std::make_unique<ListaLiberacaoPrecoRegistrada>();
    };
    return fabrica;
}

void ListaLiberacaoPrecoRegistrada::SelecionaEmpresa(double CodigoEmpresa) {
    Chamadas.push_back("SelecionaEmpresa " + data::NumberToSqlText(CodigoEmpresa));
}

void ListaLiberacaoPrecoRegistrada::B_LocalizaClick(forms::TObject*) { Chamadas.push_back("B_LocalizaClick"); }

bool ListaLiberacaoPrecoRegistrada::LocalizaLiberacao(double IdLiberacaoPreco) {
    Chamadas.push_back("LocalizaLiberacao " + data::NumberToSqlText(IdLiberacaoPreco));
    return LiberacaoExiste;
}

void ListaLiberacaoPrecoRegistrada::B_NovoClick(BotaoLiberacaoPreco Sender) {
    Chamadas.push_back(Sender == BotaoLiberacaoPreco::B_Novo ? "B_NovoClick B_Novo" : "B_NovoClick B_Altera");
    // Delivers the first prepared record; with none prepared, only the call is noted.
    if (!registros_.empty()) Entregues.push_back(registros_.front());
}

}  // namespace pedidos
