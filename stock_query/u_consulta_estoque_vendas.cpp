#include "stock_query/u_consulta_estoque_vendas.hpp"

namespace consulta_estoque {

TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas = nullptr;

TF_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas(forms::TComponent* owner) : forms::TForm(owner) {
    SetCaption("Consulta Estoque x Vendas");
}

}  // namespace consulta_estoque
