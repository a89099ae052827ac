#include "sales/order_detail/grade_itens_pedido.hpp"

#include <string>

#include "platform/grid/grid_control.hpp"
#include "platform/grid/table_view.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"

namespace pedidos {

namespace {

struct ColunaGrade {
    const char* campo;
    const char* titulo;
    const char* formato;
    int largura;
    bool visivel;
};

// Left to right; the set-up decides the columns that start hidden.
constexpr ColunaGrade kColunas[] = {
    {"NUMERO_TABELA", "Código", "", 50, false},
    {"DESCRICAO_TABELA", "Tabela de Preço", "", 150, false},
    {"CODIGO_PRODUTO", "Produto", "", 70, true},
    {"NOME", "Descrição", "", 260, true},
    {"TIPO_UNIDADE_MEDIDA", "Un.", "", 35, true},
    {"QUANTIDADE", "Quantidade", ",0.000", 80, true},
    {"QUANTIDADE_EXPEDIDO", "Unidade", ",0", 60, false},
    {"QUANTIDADE_ITEM_FATOR", "Nº Itens", ",0", 60, false},
    {"VALOR_UNITARIO", "Unitário", ",0.0000", 80, true},
    {"PRECO_MINIMO", "Preço Mínimo", "", 80, false},
    {"DESCONTO", "Desconto", ",0.00", 60, true},
};

}  // namespace

void MontaGradeItens(TF_DigitacaoPedidoDetalhe& tela) {
    grid::TcxGrid& grade = *tela.cxGridItens;
    grid::TableView& itens = grade.CreateView("cxGridItensDBTV");
    tela.cxGridItensDBTV = &itens;
    itens.options.editing = false;
    itens.options.inserting = false;
    itens.options.deleting = false;
    itens.options.group_by_box = false;
    for (const ColunaGrade& c : kColunas) {
        grid::Column& coluna = itens.add_column("cxGridItensDBTV" + std::string(c.campo), c.campo, c.titulo);
        coluna.width = c.largura;
        coluna.visible = c.visivel;
        coluna.display_format = c.formato;
        coluna.editing = false;
    }
    grade.AddLevel("cxGridItensLevel1", itens);
    grade.BindView(itens, tela.DSQ_Item_Pedido);
}

grid::Column* ColunaItem(TF_DigitacaoPedidoDetalhe& tela, std::string_view campo) {
    return tela.cxGridItensDBTV->find_column("cxGridItensDBTV" + std::string(campo));
}

}  // namespace pedidos
