/*
 * Builds the product view and the order view of the stock query and gives their cells and datasets
 * formats and colours. Constant tables of bands and weight/volume pairs drive the columns, and the
 * same tables feed the product view's sums. Columns, sums and styles are tied together by name: a
 * column is called by its view's prefix plus the upper-cased field name, and sums must spell it
 * the same way. The product view has to be built first, because it registers styles that the order
 * view looks up. Events are passed on to the screen, which must outlive both views.
 */
#include "stock_query/grade_consulta_estoque.hpp"

#include <vector>

#include "platform/data/field.hpp"
#include "platform/rtl/strutils.hpp"
#include "stock_query/u_consulta_estoque_vendas.hpp"

namespace consulta_estoque {

namespace {

// Heading and width in pixels of one band; an empty heading leaves the strip above the columns
// untitled.
struct Banda {
    const char* titulo;
    int largura;
};

// Entries stand in the order of BandaProduto, because columns refer to a band by its index: bpCota
// is 7 and the entry at 7 is "Cota de Estoque". The array size catches an entry too many when
// compiling, but one too few would compile and leave a null heading with width 0.
constexpr Banda kBandasProdutoGrade[kBandasProduto] = {
    {"", 334},           {"Estoque Físico", 200}, {"Pedido", 200},   {"Produção Dia", 200},
    {"Bloqueado", 200},  {"Disponível", 200},     {"Disponível", 200}, {"Cota de Estoque", 200},
    {"Campanha Venda", 200}, {"Vendido", 200},    {"Saldo da Cota", 200}, {"", 125},
};

// A band's pair of figures: weight, unit, volumes.
// The band's width (200) shared by the pair and the 30 pixels of the unit.
struct Par {
    // Plain int because the pairs of both views use this type, one with BandaProduto and the other
    // with BandaPedido.
    int banda;
    // Field name as it is bound to the column. Lower case is kept here and raised just for the
    // column name, so cota_peso is bound to column DBTVConsultaCOTA_PESO.
    const char* peso;
    const char* caixa;
    // With the unit's 30 pixels the two widths fill the band, as in the day's production: 79 + 30
    // + 91 = 200.
    int largura_peso;
    int largura_caixa;
};

// Thousands grouping and three fixed decimals: 1234.5 shows as 1,234.500.
constexpr const char* kFormatoPeso = ",0.000";
// At most one decimal, dropped when it is zero: 12 stays 12 and 12.5 stays 12.5.
constexpr const char* kFormatoCaixa = ",0.#";

// The position in this table also numbers the unit columns, from UNIDADE_MEDIDA1 for the physical
// stock to UNIDADE_MEDIDA10 for the quota balance. Moving or inserting a pair therefore renames
// the unit columns after it.
constexpr Par kParesProduto[] = {
    {bpEstoqueFisico, "ESTOQUE_PESO", "ESTOQUE_CAIXA", 85, 85},
    {bpPedido, "PEDIDO_PESO", "PEDIDO_CAIXA", 85, 85},
    {bpProducaoDia, "PRODUCAO_DIA_PESO", "PRODUCAO_DIA_CAIXA", 79, 91},
    {bpBloqueado, "PESO_BLOQUEADO", "QUANTIDADE_BLOQUEADA", 85, 85},
    {bpDisponivel, "DISPONIVEL_PESO", "DISPONIVEL_CAIXA", 85, 85},
    {bpDisponivelProducao, "DISPONIVEL_PESO_PRODUCAO", "DISPONIVEL_CAIXA_PRODUCAO", 85, 85},
    {bpCota, "cota_peso", "cota_caixa", 88, 97},
    {bpCampanha, "cota_peso_campanha", "cota_caixa_campanha", 85, 85},
    {bpVendido, "cota_peso_venda", "cota_caixa_venda", 85, 85},
    {bpSaldoCota, "cota_peso_disponivel", "cota_caixa_disponivel", 85, 85},
};

// The order view's footer repeats some of these field names by hand, so a name changed here has to
// be changed there as well.
constexpr Par kParesPedido[] = {
    {bdVendido, "QUANTIDADE_PEDIDO_PESO", "QUANTIDADE_PEDIDO_CAIXA", 85, 85},
    {bdExpedido, "QUANTIDADE_EXPEDIDO_PESO", "QUANTIDADE_EXPEDIDO_CAIXA", 85, 85},
    {bdCortes, "PESO_CORTE_NULO", "QTDE_CORTE_NULO", 85, 85},
};

// Adds one read-only column and returns the view's own object, not a copy. Callers keep that
// reference to sort, group or compare clicks, so it has to stay valid while further columns are
// added.
grid::Column& Coluna(grid::TableView& visao, const std::string& prefixo, int banda, const std::string& campo,
                     const std::string& titulo, int largura, bool visivel = true) {
    grid::Column& c = visao.add_column(prefixo + rtl::UpperCase(campo), campo, titulo);
    c.band_index = banda;
    c.width = largura;
    c.visible = visivel;
    c.editing = false;
    return c;
}

// The columns show the formats the queries give their fields when they open.
void Par3(grid::TableView& visao, const std::string& prefixo, const Par& par, int sufixo) {
    Coluna(visao, prefixo, par.banda, par.peso, "Quantidade", par.largura_peso).display_format = kFormatoPeso;
    // Built without Coluna because the same field is shown once per pair: the number keeps the
    // column names distinct while the field name stays UNIDADE_MEDIDA.
    grid::Column& und = visao.add_column(prefixo + "UNIDADE_MEDIDA" + std::to_string(sufixo), "UNIDADE_MEDIDA", "Und.");
    und.band_index = par.banda;
    und.width = 30;
    und.editing = false;
    Coluna(visao, prefixo, par.banda, par.caixa, "Volumes", par.largura_caixa).display_format = kFormatoCaixa;
}

// A sum finds its column by the full column name, prefix included, and not by the field name.
grid::SummaryItem Soma(const std::string& coluna, const char* formato) {
    grid::SummaryItem soma;
    soma.column_name = coluna;
    soma.kind = grid::SummaryKind::Sum;
    soma.format = formato;
    return soma;
}

// Bands come before columns, columns before the sums and grouping that refer to them, and styles
// before the pointers to them.
void VisaoProdutos(TF_ConsultaEstoqueVendas& tela, grid::BandedTableView& v) {
    const std::string p = "DBTVConsulta";
    // A TcxGridStatus taken of this view identifies a row by this key, so it has to be unique per
    // product row.
    v.key_field_names = "SEQUENCIAL_PRODUTO";
    v.options.editing = false;
    v.options.inserting = false;
    v.options.deleting = false;
    v.options.footer = true;
    v.options.group_footers = true;
    for (const Banda& b : kBandasProdutoGrade) v.add_band(b.titulo, b.largura);
    Coluna(v, p, bpProduto, "CODIGO_PRODUTO", "Produto", 60);
    Coluna(v, p, bpProduto, "DESCRICAO_PRODUTO", "Descrição", 240);
    Coluna(v, p, bpProduto, "CODIGO_FAMILIA", "CODIGO_FAMILIA", 64, false);
    // Hidden as a column since its value heads the group rows; the reference is kept for the
    // sorting and grouping below.
    grid::Column& familia = Coluna(v, p, bpProduto, "DESCRICAO_FAMILIA", "Família", 64, false);
    Coluna(v, p, bpProduto, "CODIGO_LINHA", "CODIGO_LINHA", 64, false);
    grid::Column& linha = Coluna(v, p, bpProduto, "DESCRICAO_LINHA", "Linha", 64, false);
    int sufixo = 0;
    for (const Par& par : kParesProduto) {
        Par3(v, p, par, ++sufixo);
        // Repeats the naming rule of Coluna; if either side changed alone, the sums would name
        // columns that do not exist.
        const std::string peso = p + rtl::UpperCase(par.peso);
        const std::string caixa = p + rtl::UpperCase(par.caixa);
        v.footer_summaries.push_back(Soma(peso, ",0.000"));
        v.footer_summaries.push_back(Soma(caixa, ",0.#"));
        v.group_summaries.push_back(Soma(peso, ",0.000"));
        // Group rows show volumes without decimals, unlike the grid's footer: 12.7 appears as 13
        // here and as 12.7 there.
        v.group_summaries.push_back(Soma(caixa, ",0"));
    }
    Coluna(v, p, bpPrecoMedio, "preco_medio", "Preço Médio", 105).display_format = ",0.00";
    familia.sort_order = grid::SortOrder::Ascending;
    linha.sort_order = grid::SortOrder::Ascending;
    // Family is the outer level 0 and line the inner level 1; these are the levels a remembered
    // row carries.
    v.group_by(familia, 0);
    v.group_by(linha, 1);

    grid::StyleRepository& estilos = tela.Estilos();
    auto& conteudo = estilos.add_style("StyleProduto");
    conteudo.color = grid::rgb(0xC4, 0xC4, 0xFF);
    conteudo.text_color = grid::colors::Black;
    // This style and StyleNegrito are fetched again by name when the order view is built, so
    // renaming them here breaks that lookup.
    auto& selecao = estilos.add_style("StyleSelecao");
    selecao.color = grid::rgb(0x31, 0x6A, 0xC5);
    selecao.text_color = grid::colors::White;
    selecao.bold = true;
    auto& negrito = estilos.add_style("StyleNegrito");
    negrito.bold = true;
    // The view stores addresses, so the repository must keep its styles in place for as long as
    // the view is in use.
    v.styles.content = &conteudo;
    v.styles.selection = &selecao;
    v.styles.header = &negrito;
    v.styles.band_header = &negrito;
    v.styles.footer = &negrito;
    // These styles share the background of StyleProduto, so choosing among them changes just the
    // text colour.
    auto estilo = [&](const char* nome, grid::Color texto) -> const grid::Style* {
        auto& s = estilos.add_style(nome);
        s.color = grid::rgb(0xC4, 0xC4, 0xFF);
        s.text_color = texto;
        return &s;
    };
    tela.StyleVermelho = estilo("StyleVermelho", grid::colors::Red);
    tela.StylePreto = estilo("StylePreto", grid::colors::Black);
    tela.StyleBranco = estilo("StyleBranco", grid::colors::White);

    v.OnCanFocusRecord = [&tela](grid::TableView& visao, int registro) {
        return tela.DBTVConsultaCanFocusRecord(visao, registro);
    };
    // The style pointer is passed by reference, which lets the screen's handler replace it for a
    // single cell.
    v.OnGetContentStyle = [&tela](grid::TableView& visao, const grid::ViewRow& linha_, const grid::Column& coluna,
                                  const grid::Style*& s) {
        tela.DBTVConsultaStylesGetContentStyle(visao, linha_, coluna, s);
    };
}

// Needs the styles registered by VisaoProdutos and therefore runs after it.
void VisaoPedidos(TF_ConsultaEstoqueVendas& tela, grid::BandedTableView& v) {
    const std::string p = "DBTVConsultaDetalhe";
    v.key_field_names = "CHAVE";
    v.options.editing = false;
    v.options.inserting = false;
    v.options.deleting = false;
    v.options.group_by_box = false;
    v.options.footer = true;
    // The add_band calls follow BandaPedido. The first width is the sum of its seven columns: 71 +
    // 82 + 72 + 177 + 109 + 96 + 82 = 689.
    v.add_band("", 689);
    v.add_band("Vendido", 200);
    v.add_band("Expedido", 200);
    v.add_band("Cortes", 200);
    v.add_band("", 200);
    Coluna(v, p, bdPedido, "NUMERO_PEDIDO", "Pedido", 71);
    Coluna(v, p, bdPedido, "SEQUENCIAL_ROMANEIO", "Romaneio", 82);
    Coluna(v, p, bdPedido, "CODIGO_CLIENTE", "Cliente", 72);
    grid::Column& cliente = Coluna(v, p, bdPedido, "RAZAO_SOCIAL_CLIENTE", "Nome Fantasia", 177);
    cliente.properties.read_only = true;
    Coluna(v, p, bdPedido, "CIDADE", "Cidade Cliente", 109);
    Coluna(v, p, bdPedido, "DATA_ENTREGA", "Entrega", 96).display_format = "dd/mm/yyyy";
    Coluna(v, p, bdPedido, "DATA_EMISSAO", "Emissão", 82).display_format = "dd/mm/yyyy";
    int sufixo = 0;
    for (const Par& par : kParesPedido) Par3(v, p, par, ++sufixo);
    Coluna(v, p, bdOutros, "VALOR_UNITARIO", "Valor Unitário", 103).display_format = ",0.00";
    // Hidden, but the column has to exist because a footer sum names it.
    Coluna(v, p, bdOutros, "VALOR_TOTAL", "Valor Total", 100, false).display_format = ",0.00";
    Coluna(v, p, bdOutros, "VALOR_UNITARIO_TABELA", "Valor Tabela", 79).display_format = ",0.00";
    Coluna(v, p, bdOutros, "CODIGO_REPRESENTANTE", "Agente", 67);
    Coluna(v, p, bdOutros, "RAZAO_SOCIAL_REPRESENTANTE", "Razão Social", 227);
    Coluna(v, p, bdOutros, "SITUACAO", "Situação", 135);
    Coluna(v, p, bdOutros, "USUARIO_DIGITACAO", "Usuário Digitação", 128);
    grid::Column& valida = Coluna(v, p, bdOutros, "VALIDA_COTA_ESTOQUE", "Valida Cota Estoque", 143);
    valida.properties.kind = grid::EditorKind::CheckBox;
    valida.properties.read_only = true;
    valida.properties.value_checked = rtl::Variant(1.0);
    valida.properties.value_unchecked = rtl::Variant(0.0);
    v.footer_summaries.push_back(Soma(p + "VALOR_TOTAL", ",0.00"));
    v.footer_summaries.push_back(Soma(p + "QUANTIDADE_EXPEDIDO_CAIXA", ",0.#"));
    v.footer_summaries.push_back(Soma(p + "QUANTIDADE_PEDIDO_CAIXA", ",0.#"));
    v.footer_summaries.push_back(Soma(p + "QUANTIDADE_EXPEDIDO_PESO", ",0.000"));
    v.footer_summaries.push_back(Soma(p + "QUANTIDADE_PEDIDO_PESO", ",0.000"));

    grid::StyleRepository& estilos = tela.Estilos();
    auto& par = estilos.add_style("StylePedidoPar");
    par.color = grid::rgb(0xDF, 0xDF, 0xFF);
    par.text_color = grid::colors::Black;
    auto& impar = estilos.add_style("StylePedidoImpar");
    impar.color = grid::rgb(0xD9, 0xEA, 0xF7);
    impar.text_color = grid::colors::Black;
    v.styles.content = &par;
    // Content and even rows share one style, so just the odd rows differ.
    v.styles.content_even = &par;
    v.styles.content_odd = &impar;
    v.styles.selection = estilos.find_style("StyleSelecao");
    v.styles.header = estilos.find_style("StyleNegrito");
    v.styles.band_header = v.styles.header;
    v.styles.footer = v.styles.header;

    v.OnCanFocusRecord = [&tela](grid::TableView& visao, int registro) {
        return tela.DBTVConsultaDetalheCanFocusRecord(visao, registro);
    };
    // Capturing the client column by reference is sound because it belongs to the view, not to
    // this function. The comparison is by address, and clicks on other columns leave tratado
    // untouched.
    v.OnCellClick = [&tela, &cliente](grid::TableView& visao, int registro, grid::Column& coluna, bool& tratado) {
        if (&coluna == &cliente)
            tela.DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick(visao, registro, coluna, tratado);
    };
}

// A field that the dataset lacks is passed over, so a list may name fields that a given query does
// not return.
void Formatos(data::TDataSet& consulta, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* campo : campos)
        if (data::TField* f = consulta.FindField(campo)) f->DisplayFormat = formato;
}

}  // namespace

// The screen's grids must exist already. The order of the two halves matters, since the second one
// reuses styles of the first.
void MontaGradesConsulta(TF_ConsultaEstoqueVendas& tela) {
    tela.DBTVConsulta = &tela.grdFamiliaGrupo->CreateBandedView("DBTVConsulta");
    VisaoProdutos(tela, *tela.DBTVConsulta);
    tela.grdFamiliaGrupo->AddLevel("levelFamiliaGrupo", *tela.DBTVConsulta);
    tela.grdFamiliaGrupo->BindView(*tela.DBTVConsulta, tela.DS_Consulta);

    tela.DBTVConsultaDetalhe = &tela.grdPedidos->CreateBandedView("DBTVConsultaDetalhe");
    VisaoPedidos(tela, *tela.DBTVConsultaDetalhe);
    tela.grdPedidos->AddLevel("levelPedidos", *tela.DBTVConsultaDetalhe);
    tela.grdPedidos->BindView(*tela.DBTVConsultaDetalhe, tela.DS_ConsultaDetalhe);
}

// Repeats on the fields the patterns the columns carry, so a change of decimals belongs in both
// places.
void FormataConsulta(data::TDataSet& c) {
    Formatos(c, {"estoque_peso", "pedido_peso", "disponivel_peso", "producao_dia_peso", "disponivel_peso_producao",
                 "peso_bloqueado", "cota_peso", "cota_peso_venda", "cota_peso_disponivel"},
             ",0.000");
    Formatos(c, {"estoque_caixa", "pedido_caixa", "disponivel_caixa", "producao_dia_caixa",
                 "disponivel_caixa_producao", "cota_caixa", "cota_caixa_venda", "cota_caixa_disponivel"},
             ",0.#");
    Formatos(c, {"preco_medio"}, ",0.00");
}

void FormataConsultaDetalhe(data::TDataSet& c) {
    Formatos(c, {"quantidade_pedido_caixa", "quantidade_expedido_caixa"}, ",0.#");
    Formatos(c, {"quantidade_pedido_peso", "quantidade_expedido_peso"}, ",0.000");
    Formatos(c, {"valor_unitario", "valor_unitario_tabela", "valor_total"}, ",0.00");
}

// Picks a style from field name and value alone: ESTOQUE_PESO at -0.5 gives Vermelho and at 0
// gives Preto; PEDIDO_PESO at 0 gives Branco and at 3 gives Preto.
EstiloCelula EstiloDaCelula(std::string_view campo, const rtl::Variant& valor) {
    // An empty value leaves here, before it could be read as a number and a missing quantity taken
    // for zero.
    if (valor.is_clear()) return EstiloCelula::Proprio;
    // Negative stock, availability and quota balances in red; a zero reserved
    // or sold quantity white on the cell colour, so it does not show.
    static const char* const kSaldos[] = {"ESTOQUE_CAIXA", "ESTOQUE_PESO", "DISPONIVEL_CAIXA", "DISPONIVEL_PESO",
                                          "DISPONIVEL_CAIXA_PRODUCAO", "DISPONIVEL_PESO_PRODUCAO", "COTA_CAIXA",
                                          "COTA_PESO", "COTA_CAIXA_DISPONIVEL", "COTA_PESO_DISPONIVEL"};
    static const char* const kReservas[] = {"PEDIDO_CAIXA", "PEDIDO_PESO", "COTA_CAIXA_VENDA", "COTA_PESO_VENDA"};
    // Only the figures are read as numbers: every other column keeps its style.
    for (const char* s : kSaldos)
        if (rtl::SameText(campo, s)) return valor.as_float() < 0 ? EstiloCelula::Vermelho : EstiloCelula::Preto;
    // SameText ignores case, so the lower-case cota_peso_venda matches as well.
    for (const char* s : kReservas)
        if (rtl::SameText(campo, s)) return valor.as_float() == 0 ? EstiloCelula::Branco : EstiloCelula::Preto;
    // Figures in neither list, such as PRODUCAO_DIA_PESO or PESO_BLOQUEADO, end here too.
    return EstiloCelula::Proprio;
}

}  // namespace consulta_estoque
