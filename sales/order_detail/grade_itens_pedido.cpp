/*
 * Builds the order screen's item grid from a fixed table of columns and finds those columns again
 * by field name. MontaGradeItens creates the view, stores its pointer in the screen, adds the
 * columns in table order and finally binds the view to the item data source. ColunaItem searches
 * through that stored pointer, so it needs MontaGradeItens to have run first. Both build column
 * names from the same prefix, which has to change in both places together.
 */
#include "sales/order_detail/grade_itens_pedido.hpp"

#include <optional>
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
    const char* soma;  // the footer's sum under the column, in this format; nullptr: none
    // Left unset, the column is given no alignment of its own.
    std::optional<grid::Alignment> alinhamento = std::nullopt;
};

// Left to right; the set-up decides the columns that start hidden. The
// item's shelf life waits for the items' own columns.
const ColunaGrade kColunas[] = {
    {"CODIGO_PRODUTO", "Produto", "", 70, true, nullptr},
    {"NOME", "Descrição", "", 260, true, nullptr},
    {"QUANTIDADE_ITEM_FATOR", "Nº Itens", ",##0", 60, false, ",##0"},
    {"QUANTIDADE_ITEM", "Quantidade", "###,##0", 80, true, "###,##0"},
    {"PESO_ITEM", "Peso", "###,##0.000", 80, true, "###,##0.000"},
    {"TIPO_UNIDADE_MEDIDA", "Und", "", 35, true, nullptr},
    {"VALOR_UNITARIO", "Unitário", ",0.0000", 80, true, nullptr},
    {"PRECO_MINIMO", "Preço Mínimo", "", 80, false, nullptr, grid::Alignment::Right},
    {"VALOR_TOTAL", "Total", "###,##0.00", 90, true, "###,##0.00"},
    {"QUANTIDADE_ORIGINAL", "Qtde Original", "###,##0.000", 80, true, "###,##0.000"},
    {"QUANTIDADE_EXPEDIDO", "Unidade", ",0", 60, false, nullptr},
    {"NUMERO_TABELA", "Código", "", 50, false, nullptr},
    {"DESCRICAO_TABELA", "Tabela de Preço", "", 150, false, nullptr},
};

}  // namespace

void MontaGradeItens(TF_DigitacaoPedidoDetalhe& tela) {
    grid::TcxGrid& grade = *tela.cxGridItens;
    grid::TableView& itens = grade.CreateView("cxGridItensDBTV");
    tela.cxGridItensDBTV = &itens;
    // The grid only displays items: editing, inserting and deleting are off here, and editing is
    // off again on each column.
    itens.options.editing = false;
    itens.options.inserting = false;
    itens.options.deleting = false;
    itens.options.group_by_box = false;
    itens.options.footer = true;
    for (const ColunaGrade& c : kColunas) {
        const std::string nome = "cxGridItensDBTV" + std::string(c.campo);
        grid::Column& coluna = itens.add_column(nome, c.campo, c.titulo);
        coluna.width = c.largura;
        coluna.visible = c.visivel;
        coluna.display_format = c.formato;
        coluna.editing = false;
        coluna.alignment = c.alinhamento;
        if (c.soma == nullptr) continue;
        grid::SummaryItem soma;
        // The footer refers to the column by its full prefixed name, not by its field, so it must
        // be the name given to add_column.
        soma.column_name = nome;
        soma.kind = grid::SummaryKind::Sum;
        soma.format = c.soma;
        itens.footer_summaries.push_back(soma);
    }
    grade.AddLevel("cxGridItensLevel1", itens);
    grade.BindView(itens, tela.DSQ_Item_Pedido);
}

grid::Column* ColunaItem(TF_DigitacaoPedidoDetalhe& tela, std::string_view campo) {
    return tela.cxGridItensDBTV->find_column("cxGridItensDBTV" + std::string(campo));
}

}  // namespace pedidos
