/*
 * Builds the order list's grid from constant tables: one for the bands, one for the order columns,
 * one for the item columns. MontaGradePedidos creates both views, fills them from the tables,
 * hooks the screen's handlers and binds the views to their data sources. ColunasOcultas comes
 * after it, once MainTable has its fields, and adds a hidden column for each field the tables left
 * out. Column names come from NomeColunaPedido throughout the order view, so lookups, footers and
 * the hidden columns agree. The handlers capture the screen by reference, so it has to outlive the
 * grid's use of them.
 */
#include "sales/orders/grade_digitacao_pedido.hpp"

#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/data/field.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

// The values are indexes into kBandas and become band_index in the view, so both lists must keep
// the same order. For example bCliente is 3 and kBandas[3] is "Cliente". A band added in the
// middle has to be added at the same place in both.
enum Banda : int {
    bFixaEsquerda,
    bPedido,
    bCondicoesComerciais,
    bCliente,
    bFaturamento,
    bCriacao,
    bAlteracao,
    bCancelamento,
    bFixaDireita,
    bOculta,
};

// One band of the order view; its position in kBandas is its identity, as no index is stored here.
struct BandaGrade {
    const char* titulo;
    grid::BandFixed fixa;
    bool visivel;
};

// The two untitled bands pinned left and right keep their columns in sight while the middle
// scrolls. The last one is invisible and takes the columns ColunasOcultas adds.
constexpr BandaGrade kBandas[] = {
    {"", grid::BandFixed::Left, true},
    {"Pedido", grid::BandFixed::None, true},
    {"Condições Comerciais", grid::BandFixed::None, true},
    {"Cliente", grid::BandFixed::None, true},
    {"Faturamento", grid::BandFixed::None, true},
    {"Criação", grid::BandFixed::None, true},
    {"Alteração", grid::BandFixed::None, true},
    {"Cancelamento", grid::BandFixed::None, true},
    {"", grid::BandFixed::Right, true},
    {"", grid::BandFixed::None, false},
};

// One visible column: campo is the MainTable field and also the tail of the column's name, so a
// field can appear only once in the order view. An empty formato sets no display format of its
// own.
struct ColunaGrade {
    Banda banda;
    const char* titulo;
    const char* campo;
    const char* formato;
    int largura;
};

// The visible columns of the order view, band by band, left to right.
constexpr ColunaGrade kColunasPedido[] = {
    {bFixaEsquerda, "Emp.", "CODIGO_EMPRESA", "", 75},
    {bFixaEsquerda, "Nº Pedido", "NUMERO_PEDIDO", "", 70},
    {bFixaEsquerda, "Situação", "SITUACAO_PED", "", 85},
    {bPedido, "Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "", 60},
    {bPedido, "Romaneio", "SEQUENCIAL_ROMANEIO", "", 60},
    {bPedido, "Data Entrega", "DATA_ENTREGA", "dd/mm/yyyy", 75},
    {bPedido, "Cliente", "CODIGO_CLIENTE", "", 60},
    {bPedido, "Nome", "NOME_CLIENTE", "", 220},
    {bPedido, "Peso Total", "PESO", ",0.000", 80},
    {bPedido, "Desconto", "TOTAL_DESCONTOS", ",0.00", 70},
    {bPedido, "Valor Total", "VALOR_TOTAL_GRID", ",0.00", 90},
    {bCondicoesComerciais, "Agente Vendas", "CODIGO_REPRESENTANTE", "", 85},
    {bCondicoesComerciais, "Nome", "NOME_FANTASIA_REPRESENTANTE", "", 150},
    {bCondicoesComerciais, "Tabela de Preço", "DESCRICAO_TABELA_PRECO", "", 180},
    {bCondicoesComerciais, "Condição Pagamento", "DESCRICAO_CONDICAO_PAGAMENTO", "", 120},
    {bCondicoesComerciais, "Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", "", 120},
    {bCliente, "Tipo Pessoa", "TIPO_PESSOA", "", 70},
    {bCliente, "CNPJ/CPF", "CGC_CLIENTE", "", 110},
    {bCliente, "CEP", "CLIENTE_CEP", "", 70},
    {bCliente, "Cidade", "CLIENTE_CIDADE", "", 120},
    {bCliente, "UF", "CLIENTE_UF", "", 30},
    {bCliente, "Região de Venda", "REGIAO_VENDA", "", 150},
    {bFaturamento, "Modelo", "MODELO_NF", "", 45},
    {bFaturamento, "Espécie", "ESPECIE", "", 50},
    {bFaturamento, "Nota Fiscal", "NR_NF", "", 70},
    {bFaturamento, "Série", "SERIE", "", 40},
    {bFaturamento, "Data", "DATA_FATURAMENTO", "", 110},
    {bFaturamento, "Situação", "SITUACAO_NF", "", 75},
    {bCriacao, "Usuário", "USUARIO_DIGITACAO", "", 150},
    {bCriacao, "Data", "DATA_CRIACAO_TRATADA", "", 120},
    {bAlteracao, "Usuário", "USUARIO_ALTERACAO", "", 150},
    {bAlteracao, "Data", "DATA_ALTERACAO", "", 120},
    {bCancelamento, "Usuário", "USUARIO_CANCELAMENTO", "", 150},
    {bCancelamento, "Data", "DATA_CANCELAMENTO", "", 120},
    {bFixaDireita, "Imprime", "SELECIONA", "", 50},
};

struct ColunaItem {
    const char* titulo;
    const char* campo;
    const char* formato;
    bool soma;  // summed in the footer
};

// Columns marked true get a sum in the footer with the column's own format. The unit price is left
// out, since adding prices of different items gives no useful figure.
constexpr ColunaItem kColunasItem[] = {
    {"Produto", "CODIGO_PRODUTO", "", false},
    {"Descrição", "NOME", "", false},
    {"Quantidade", "QUANTIDADE", ",0.000", true},
    {"Peso", "PESO_LIQUIDO", ",0.000", true},
    {"Und.", "TIPO_UNIDADE", "", false},
    {"Unitário", "VALOR_UNITARIO", ",0.00", false},
    {"Total", "VALOR_TOTAL", ",0.00", true},
    {"Qtde Original", "QUANTIDADE_ORIGINAL", ",0.000", true},
};

// Builds a footer sum whose column_name must be the name given to add_column, not the field's
// name.
grid::SummaryItem Soma(const std::string& coluna, const char* formato) {
    grid::SummaryItem soma;
    soma.column_name = coluna;
    soma.kind = grid::SummaryKind::Sum;
    soma.format = formato;
    return soma;
}

void MontaVisaoPedidos(TF_DigitacaoPedido& tela, grid::BandedTableView& visao) {
    visao.key_field_names = "SEQUENCIAL_PEDIDO";
    visao.options.inserting = false;
    visao.options.deleting = false;
    visao.options.footer = true;
    // Bands are added in table order, which is what makes the Banda values valid as band_index in
    // the loop below.
    for (const BandaGrade& banda : kBandas) visao.add_band(banda.titulo, 0, banda.fixa).visible = banda.visivel;
    for (const ColunaGrade& c : kColunasPedido) {
        grid::Column& coluna = visao.add_column(NomeColunaPedido(c.campo), c.campo, c.titulo);
        coluna.band_index = c.banda;
        coluna.display_format = c.formato;
        coluna.width = c.largura;
        // Cells are closed to editing one by one, rather than through the view's options, so that
        // the print mark can be opened again further down.
        coluna.editing = false;
    }
    // The result is dereferenced without a test: TIPO_PESSOA has to stay in kColunasPedido. The
    // same goes for SELECIONA below.
    grid::Column& tipo_pessoa = *visao.find_column(NomeColunaPedido("TIPO_PESSOA"));
    tipo_pessoa.OnGetDisplayText = [](grid::Column& coluna, int registro, std::string& texto) {
        texto = TextoTipoPessoa(coluna.view().value(registro, coluna));
    };
    // The print mark is the only cell the user edits. It is the list's own
    // (tela.marcas), never MainTable's: a mark posted into the cached header
    // rows would make the next save of any order rewrite every marked row
    // with what the list had read.
    grid::Column& seleciona = *visao.find_column(NomeColunaPedido("SELECIONA"));
    seleciona.editing = true;
    seleciona.properties.kind = grid::EditorKind::CheckBox;
    seleciona.properties.value_checked = 1;
    seleciona.properties.value_unchecked = 0;
    // The tick is posted as soon as it changes, without waiting for the user to leave the cell, so
    // the marks follow the box at once.
    seleciona.properties.immediate_post = true;
    seleciona.properties.OnEditValueChanged = [&tela](grid::Column& coluna) {
        tela.view_PedidoSELECIONAPropertiesEditValueChanged(coluna);
    };
    // The cell's value is computed from the marks by the row's order key. Rows that share a key,
    // such as an order with two invoices, therefore show the same mark. A row without a key shows
    // 0.
    seleciona.OnGetValue = [&tela](const grid::Column& coluna, int registro) {
        const rtl::Variant chave = coluna.view().value(registro, "SEQUENCIAL_PEDIDO");
        return rtl::Variant(chave.is_clear() ? 0 : tela.marcas.Imprime(chave.as_float()));
    };
    // Only the value 1 marks; null or anything else unmarks. A row without a key is ignored, as
    // there is no order to hang the mark on.
    seleciona.OnSetValue = [&tela](grid::Column& coluna, int registro, const rtl::Variant& valor) {
        const rtl::Variant chave = coluna.view().value(registro, "SEQUENCIAL_PEDIDO");
        if (!chave.is_clear()) tela.marcas.Marca(chave.as_float(), !valor.is_clear() && valor.as_int() == 1);
    };

    // This item is there for its label alone: the count it computes is replaced by fixed text,
    // which stands just left of the order count under NUMERO_PEDIDO.
    grid::SummaryItem quantidade_texto;
    quantidade_texto.column_name = NomeColunaPedido("CODIGO_EMPRESA");
    quantidade_texto.kind = grid::SummaryKind::Count;
    quantidade_texto.OnGetText = [](const grid::SummaryItem&, const rtl::Variant&, std::string& texto) {
        texto = "Quantidade->";
    };
    // The item stands under NUMERO_PEDIDO but names QTD_PEDIDOS as its field, so the figure comes
    // from that field and not from adding up order numbers. The incoming text is already formatted
    // when TextoQuantidadePedidos adds the word to it.
    grid::SummaryItem quantidade = Soma(NomeColunaPedido("NUMERO_PEDIDO"), ",0");
    quantidade.field_name = "QTD_PEDIDOS";
    quantidade.OnGetText = [](const grid::SummaryItem&, const rtl::Variant&, std::string& texto) {
        texto = TextoQuantidadePedidos(texto);
    };
    visao.footer_summaries = {quantidade_texto, Soma(NomeColunaPedido("PESO"), ",0.000"),
                              Soma(NomeColunaPedido("TOTAL_DESCONTOS"), ",0.00"),
                              Soma(NomeColunaPedido("VALOR_TOTAL_GRID"), ",0.00"), quantidade};
    // Sums over part of the orders would read as the sums of the list: while
    // orders are still arriving the footer says so instead.
    for (std::size_t item = 1; item < visao.footer_summaries.size(); ++item) {
        // The loop starts at 1 because item 0 is the fixed label, which holds true of a partial
        // list as well. A new item placed before it would shift that and lose its "..." text.
        grid::SummaryItem& soma = visao.footer_summaries[item];
        // The earlier handler is moved into the new one before the assignment replaces it. Of
        // these items only quantidade has one; the plain sums carry an empty function, and the
        // test below then leaves their formatted text as it is.
        soma.OnGetText = [&tela, texto_da_soma = std::move(soma.OnGetText)](
                             const grid::SummaryItem& s, const rtl::Variant& valor, std::string& texto) {
            if (tela.ListaIncompleta()) {
                texto = "...";
                return;
            }
            if (texto_da_soma) texto_da_soma(s, valor, texto);
        };
    }
}

// The items are for reading only, so editing is off for the whole view and not just column by
// column.
void MontaVisaoItens(grid::TableView& visao) {
    visao.options.editing = false;
    visao.options.inserting = false;
    visao.options.deleting = false;
    visao.options.footer = true;
    for (const ColunaItem& c : kColunasItem) {
        const std::string nome = std::string("view_ItemPedido") + c.campo;
        grid::Column& coluna = visao.add_column(nome, c.campo, c.titulo);
        coluna.display_format = c.formato;
        coluna.editing = false;
        // The footer reuses nome, so the sum lands under the column just added. With the present
        // table that makes four sums: quantity, weight, total and original quantity.
        if (c.soma) visao.footer_summaries.push_back(Soma(nome, c.formato));
    }
}

}  // namespace

std::string NomeColunaPedido(std::string_view campo) { return "view_Pedido" + std::string(campo); }

std::string TextoTipoPessoa(const rtl::Variant& tipo) {
    // Null counts as "Jurídica", and the comparison is exact: a lower-case "f" gives "Jurídica"
    // too.
    return !tipo.is_clear() && rtl::VarToStr(tipo) == "F" ? "Física" : "Jurídica";
}

// The argument is the formatted sum, not a number: "12" becomes "12 Pedidos", while only the exact
// text "0" gives an empty footer.
std::string TextoQuantidadePedidos(const std::string& soma) { return soma == "0" ? std::string() : soma + " Pedidos"; }

// Red sits in the lowest byte of a TColor, then green, then blue: 0x00FF8000 gives rgb(0, 128,
// 255). Bits above the third byte are dropped, so a system colour constant would not be resolved
// here.
grid::Color CorDaGrade(forms::TColor cor) { return grid::rgb(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF); }

// The view pointers are stored on the screen before anything else, because its handlers and
// ColunasOcultas reach the views through them.
grid::DataSetBinding& MontaGradePedidos(TF_DigitacaoPedido& tela) {
    grid::TcxGrid& grade = *tela.grd_Pedido;
    tela.view_Pedido = &grade.CreateBandedView("view_Pedido");
    tela.view_ItemPedido = &grade.CreateView("view_ItemPedido");
    grid::BandedTableView& pedidos = *tela.view_Pedido;
    grid::TableView& itens = *tela.view_ItemPedido;
    MontaVisaoPedidos(tela, pedidos);
    MontaVisaoItens(itens);

    // Rows of odd index on a light grey.
    grid::Style& linha_impar = tela.Estilos().add_style("stlLinhaImpar");
    linha_impar.color = grid::rgb(244, 244, 244);
    pedidos.styles.content_odd = &linha_impar;

    // The grid events only forward to the screen's methods; colouring, focus and double-click
    // rules are kept there.
    pedidos.OnCustomDrawCell = [&tela](grid::TableView& v, grid::CustomDrawCell& c) {
        tela.view_PedidoCustomDrawCell(v, c);
    };
    pedidos.OnFocusedRecordChanged = [&tela](grid::TableView& v, int anterior, int focado) {
        tela.view_PedidoFocusedRecordChanged(v, anterior, focado);
    };
    pedidos.OnCellDblClick = [&tela](grid::TableView& v, int registro, grid::Column& coluna, bool& tratado) {
        tela.view_PedidoCellDblClick(v, registro, coluna, tratado);
    };
    itens.OnCustomDrawCell = [&tela](grid::TableView& v, grid::CustomDrawCell& c) {
        tela.view_ItemPedidoCustomDrawCell(v, c);
    };

    // The items level hangs under the order level, matched on SEQUENCIAL_PEDIDO on both sides, so
    // each order expands into its own items. Both datasets need that field.
    grid::GridLevel& nivel = grade.AddLevel("lvl_Pedido", pedidos);
    nivel.add_level("lvl_ItemPedido", itens, "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PEDIDO");
    // Only the orders' binding is handed back to the caller; the one for the items is made and
    // left to the grid.
    grid::DataSetBinding& ligacao = grade.BindView(pedidos, tela.DS_MainTable);
    grade.BindView(itens, tela.DS_ItemPedido);
    return ligacao;
}

// Needs view_Pedido built and MainTable's fields present; with no fields the loop does nothing.
// The extra columns let code read any field of a row through the view, as the mark handlers do
// with SEQUENCIAL_PEDIDO.
void ColunasOcultas(TF_DigitacaoPedido& tela) {
    grid::BandedTableView& pedidos = *tela.view_Pedido;
    const data::TDataSet& main_table = tela.MainTable;
    for (int f = 0; f < main_table.FieldCount(); ++f) {
        const std::string& campo = main_table.Fields(f).FieldName();
        // Skips fields shown by the table and those added by an earlier call, so calling this
        // again adds just the new ones.
        if (pedidos.find_column(NomeColunaPedido(campo)) != nullptr) continue;
        grid::Column& coluna = pedidos.add_column(NomeColunaPedido(campo), campo);
        coluna.band_index = bOculta;
        coluna.visible = false;
        coluna.editing = false;
    }
}

}  // namespace pedidos
