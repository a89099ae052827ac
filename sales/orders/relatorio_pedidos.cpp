/*
 * Turns tables of labels, fields and positions into a printable order report. A Desenho describes
 * one layout as data, and one set of functions makes bands and elements from it.
 * MontaRelatorioPedidos picks the Desenho and sets up the page, which fixes the printable width,
 * then builds page header, order header, items, order footer and page footer in that order. The
 * items step depends on the height that the order header step leaves behind. Elements that are
 * adjusted at print time are collected in ElementosRelatorio along the way. The handlers set here
 * read the pipelines when a band or element prints, not during the build.
 */
#include "sales/orders/relatorio_pedidos.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/edit_mask.hpp"
#include "platform/rtl/utf8.hpp"

namespace pedidos {

namespace {

using report::Alignment;

constexpr double kMargem = 10;       // mm, every side
// Header texts are 4 mm high, so this pitch leaves 0.5 mm between rows; a taller text needs a
// larger pitch.
constexpr double kLinha = 4.5;       // a row of the order header
constexpr double kCorpo = 8;         // points
constexpr const char* kQuantidade = "#,0.000";
constexpr const char* kPeso = "#,0.000";
constexpr const char* kDinheiro = "#,0.00";
constexpr const char* kQuantidadeB = "#,0.00";
constexpr const char* kMascaraCnpj = "99.999.999/9999-99;0; ";

// ---------------------------------------------------------------- the data

// A label and its value in the order header: row, left edge, label width,
// value width.
struct Campo {
    std::string rotulo;
    std::string campo;
    // Counted from 0 and turned into a height by CabecalhoPedido: row 2 stands at 3 + 2 * 4.5 = 12
    // mm.
    int linha;
    double x;
    // The value starts where the label ends, at x + largura_rotulo, so widening a label also
    // shifts its value to the right.
    double largura_rotulo;
    double largura_valor;
    std::string formato{};
    // Chooses a label filled through MascaraCnpj in place of a data-bound text; formato is not
    // used for such a field.
    bool cnpj = false;
};

// A column of the items: title, field, left edge and width, alignment,
// display format; a running count has no field.
struct Coluna {
    std::string titulo;
    std::string campo;
    double x;
    double largura;
    Alignment alinhamento = Alignment::Left;
    std::string formato{};
    // The column tables fill these flags by position, so the order of the three must not change:
    // "true" alone totals a column, "false, true" makes it the row count and "false, false, true"
    // marks the unit price.
    bool soma = false;      // totalled under "TOTAL"
    bool contagem = false;  // "Item": the row's number in the order
    bool unitario = false;  // the unit price, whose format follows QTDE_DECIMAL
};

// The layouts fill this with designated initializers, which C++ accepts in declaration order only;
// a field moved here has to move in each of them too.
struct Desenho {
    bool logo_primeiro;  // logo left of the title ("Venda") or right of it
    std::vector<Campo> cabecalho;
    std::vector<Coluna> colunas;
    double corpo_itens;
    double x_total;  // where "TOTAL" stands
    std::string rotulo_observacoes;
    bool aviso_divergencia;
    bool usuario_no_rodape;
    std::string numero_pedido;  // name of the order number's element
};

// The order header of "Venda" and of layout B, which only words three labels
// otherwise.
std::vector<Campo> CabecalhoVenda(bool modelo_b) {
    const std::string emissao = modelo_b ? "Emissão:" : "Data Emissão:";
    const std::string ordem = modelo_b ? "Ordem Entrega:" : "Ordem de Entrega:";
    const std::string tabela = modelo_b ? "Tabela de Preço:" : "Tabela Preço:";
    // Each row has slots starting at 0, 64 and 128 mm, and the last ends at 128 + 27 + 35 = 190,
    // the full printable width. A long value such as the customer name takes the first two slots:
    // 30 + 96 = 126, just short of the third.
    return {
        {"Número Pedido:", "NUMERO_PEDIDO", 0, 0, 30, 32},
        {emissao, "DATA_EMISSAO", 0, 64, 28, 34, "dd/mm/yyyy"},
        {"Data Entrega:", "DATA_ENTREGA", 0, 128, 27, 35, "dd/mm/yyyy"},
        {"Cliente:", "NOME_CLIENTE", 1, 0, 30, 96},
        {"CNPJ:", "CGC_CLIENTE", 1, 128, 27, 35, "", true},
        {"Endereço:", "CLIENTE_ENDERECO_NUMERO", 2, 0, 30, 96},
        {"Situação:", "SITUACAO_PED", 2, 128, 27, 35},
        {"Cidade:", "CLIENTE_CIDADE", 3, 0, 30, 32},
        {"UF:", "CLIENTE_UF", 3, 64, 28, 34},
        {"CEP:", "CLIENTE_CEP", 3, 128, 27, 35},
        {"Empresa:", "RAZAO_SOCIAL_EMPRESA", 4, 0, 30, 96},
        {"CNPJ:", "CNPJ_EMPRESA", 4, 128, 27, 35, "", true},
        {"Agente:", "RAZAO_SOCIAL_REPRESENTANTE", 5, 0, 30, 96},
        {"Categoria:", "DESCRICAO_CATEGORIA", 5, 128, 27, 35},
        {tabela, "DESCRICAO_TABELA_PRECO", 6, 0, 30, 32},
        {"Condição Pgto:", "DESCRICAO_CONDICAO_PAGAMENTO", 6, 64, 28, 34},
        {"Espécie Pgto:", "DESCRICAO_ESPECIE_COBRANCA", 6, 128, 27, 35},
        {ordem, "ORDEM_CARREGAMENTO", 7, 0, 30, 32},
        {"Romaneio:", "SEQUENCIAL_ROMANEIO", 7, 64, 28, 34},
    };
}

// Built on the first call and shared by later ones, so the returned reference stays valid while a
// report is being assembled and nothing may depend on one particular report.
const Desenho& DesenhoVenda() {
    static const Desenho d{
        .logo_primeiro = true,
        .cabecalho = CabecalhoVenda(false),
        .colunas =
            {
                {"Produto", "CODIGO_PRODUTO", 0, 18},
                {"Descrição", "NOME", 19, 62},
                {"Quantidade", "QUANTIDADE", 82, 20, Alignment::Right, kQuantidade, true},
                {"Un.", "TIPO_UNIDADE_MEDIDA_PRODUTO", 104, 8},
                {"Val.Unitário", "VALOR_UNITARIO", 112, 20, Alignment::Right, kDinheiro, false, false, true},
                {"Valor Total", "VALOR_TOTAL", 133, 22, Alignment::Right, kDinheiro, true},
                {"Peso", "PESO_LIQUIDO", 156, 20, Alignment::Right, kPeso, true},
                {"Div", "PROBLEMA_CADASTRAL", 178, 8, Alignment::Center},
            },
        .corpo_itens = kCorpo,
        .x_total = 19,
        .rotulo_observacoes = "Observações",
        .aviso_divergencia = true,
        .usuario_no_rodape = false,
        .numero_pedido = "ppDBText20",
    };
    return d;
}

// Carries no prices, weights or tax ids. With no column marked unitario and no warning,
// valor_unitario and aviso_divergencia stay null in the result, and callers must test them before
// use.
const Desenho& DesenhoDistribuicao() {
    static const Desenho d{
        .logo_primeiro = false,
        .cabecalho =
            {
                {"Número Pedido:", "NUMERO_PEDIDO", 0, 0, 30, 32},
                {"Data Emissão:", "DATA_EMISSAO", 0, 64, 28, 34, "dd/mm/yyyy"},
                {"Data Entrega:", "DATA_ENTREGA", 0, 128, 27, 35, "dd/mm/yyyy"},
                {"Cliente:", "NOME_CLIENTE", 1, 0, 30, 96},
                {"Data Embarque:", "DATA_FATURAMENTO", 1, 128, 27, 35, "dd/mm/yyyy"},
                {"Cidade:", "CLIENTE_CIDADE", 2, 0, 30, 32},
                {"UF:", "CLIENTE_UF", 2, 64, 28, 34},
                {"CEP:", "CLIENTE_CEP", 2, 128, 27, 35},
            },
        .colunas =
            {
                {"Produto", "CODIGO_PRODUTO", 0, 20},
                {"Descrição", "NOME", 22, 110},
                {"Qtde. Solicitada", "QUANTIDADE", 134, 28, Alignment::Right, kQuantidade, true},
                {"Unid.", "TIPO_UNIDADE_MEDIDA_PRODUTO", 166, 14},
            },
        .corpo_itens = kCorpo,
        .x_total = 22,
        .rotulo_observacoes = "Observações:",
        .aviso_divergencia = false,
        .usuario_no_rodape = false,
        .numero_pedido = "ppDBText1",
    };
    return d;
}

// Thirteen columns share the 190 mm, the last ending at 183 + 7, which is why the items use a
// smaller type than the other layouts. A wider column has to take its space from its neighbours.
// Quantity is shown with two decimals and gets no total here.
const Desenho& DesenhoModeloB() {
    static const Desenho d{
        .logo_primeiro = false,
        .cabecalho = CabecalhoVenda(true),
        .colunas =
            {
                {"Item", "", 0, 6, Alignment::Right, "", false, true},
                {"Produto", "COD_NOME_PRODUTO", 7, 30},
                {"Quantidade", "QUANTIDADE", 38, 16, Alignment::Right, kQuantidadeB},
                {"Un.", "TIPO_UNIDADE_MEDIDA_PRODUTO", 55, 5},
                {"Valor Un.", "VALOR_UNITARIO", 61, 13, Alignment::Right, kDinheiro, false, false, true},
                {"Total Produto", "VALOR_TOTAL", 75, 18, Alignment::Right, kDinheiro, true},
                {"ICMS (%)", "ALIQ_ICMS", 94, 12, Alignment::Right, kDinheiro},
                {"IPI (%)", "ALIQ_IPI", 107, 10, Alignment::Right, kDinheiro},
                {"Valor IPI", "VALOR_IPI", 118, 12, Alignment::Right, kDinheiro, true},
                {"Total Item", "TOTAL_ITEM", 131, 14, Alignment::Right, kDinheiro, true},
                {"Peso Bruto", "PESO_BRUTO", 146, 15, Alignment::Right, kPeso, true},
                {"Peso Líquido", "PESO_LIQUIDO", 162, 19, Alignment::Right, kPeso, true},
                {"Div", "PROBLEMA_CADASTRAL", 183, 7, Alignment::Center},
            },
        .corpo_itens = 6.3,
        .x_total = 7,
        .rotulo_observacoes = "Observações",
        .aviso_divergencia = true,
        .usuario_no_rodape = true,
        .numero_pedido = "ppDBText20",
    };
    return d;
}

const Desenho& DesenhoDe(LayoutPedidos layout) {
    switch (layout) {
    case LayoutPedidos::Distribuicao: return DesenhoDistribuicao();
    case LayoutPedidos::ModeloB: return DesenhoModeloB();
    case LayoutPedidos::Venda: break;
    }
    // Reached for Venda, and also for a value outside the enumeration, so there is always a layout
    // to build.
    return DesenhoVenda();
}

// ---------------------------------------------------------------- the frame

template <class T>
T& Texto(report::Band& band, const std::string& nome, double x, double y, double largura, double altura,
         double corpo, bool negrito = false) {
    // The band keeps the element and the caller gets a reference to it; the pointers in
    // ElementosRelatorio and the references captured by the handlers rely on that element staying
    // in place.
    T& e = band.add<T>(nome);
    e.left = x, e.top = y, e.width = largura, e.height = altura;
    e.font.sizePt = corpo;
    e.font.bold = negrito;
    return e;
}

report::Label& Rotulo(report::Band& band, const std::string& nome, const std::string& texto, double x, double y,
                      double largura, double altura, double corpo, bool negrito = false) {
    auto& l = Texto<report::Label>(band, nome, x, y, largura, altura, corpo, negrito);
    l.caption = texto;
    return l;
}

report::DBText& Valor(report::Band& band, const std::string& nome, report::DataPipeline& dados,
                      const std::string& campo, double x, double y, double largura, double altura, double corpo) {
    auto& t = Texto<report::DBText>(band, nome, x, y, largura, altura, corpo);
    t.pipeline = &dados;
    t.fieldName = campo;
    return t;
}

void Regua(report::Band& band, const std::string& nome, double y, double largura) {
    auto& l = band.add<report::Line>(nome);
    l.top = y, l.width = largura, l.height = 0.5;
}

void CabecalhoPagina(report::Report& r, const Desenho& d, ElementosRelatorio& e) {
    const double largura = r.bandWidth();
    r.pageHeader.height = 20;
    auto& logo = r.pageHeader.add<report::Image>("ppImage1");
    // On the right, the logo starts at 190 - 45 = 145 mm and the title fills 0 to 100. On the
    // left, the logo ends at 45 and the title starts at 50. The two never overlap either way.
    logo.left = d.logo_primeiro ? 0 : largura - 45, logo.top = 0, logo.width = 45, logo.height = 17;
    logo.stretch = true;
    e.logo = &logo;
    Rotulo(r.pageHeader, "ppLabelTitulo", "Pedidos de Venda", d.logo_primeiro ? 50 : 0, 5, 100, 8, 14, true);
    Regua(r.pageHeader, "ppLineCabecalho", 18.5, largura);
}

void CabecalhoPedido(report::Band& cabecalho, const Desenho& d, report::DataPipeline& pedidos,
                     ElementosRelatorio& e) {
    double fim = 0;
    for (const Campo& c : d.cabecalho) {
        const double y = 3 + c.linha * kLinha;
        Rotulo(cabecalho, "lbl" + c.campo + std::to_string(c.linha), c.rotulo, c.x, y, c.largura_rotulo, 4, kCorpo,
               true);
        const double x = c.x + c.largura_rotulo;
        // The order number takes the name the layout prescribes; other values get a name from
        // field and row, for example "dbCLIENTE_UF3".
        const std::string nome = c.campo == "NUMERO_PEDIDO" ? d.numero_pedido : "db" + c.campo + std::to_string(c.linha);
        if (c.cnpj) {
            // The tax id prints through its mask: a label written from the row.
            auto& l = Rotulo(cabecalho, nome, "", x, y, c.largura_valor, 4, kCorpo);
            // Runs at each printing, so the caption follows the current order. The field name is
            // copied into the handler, while the pipeline is held by reference. The cast is valid
            // because the handler is attached to a Label.
            l.OnPrint = [&pedidos, campo = c.campo](report::Element& el) {
                static_cast<report::Label&>(el).caption = MascaraCnpj(pedidos.field(campo).text);
            };
        } else {
            auto& t = Valor(cabecalho, nome, pedidos, c.campo, x, y, c.largura_valor, 4, kCorpo);
            t.displayFormat = c.formato;
            if (c.campo == "NUMERO_PEDIDO") e.numero_pedido = &t;
        }
        // Tracks the lowest edge rather than the last entry, so the table need not be sorted by
        // row.
        fim = std::max(fim, y + 4);
    }
    // With rows 0 to 7 the last text ends at 34.5 + 4 = 38.5 mm, giving a height of 40.5; the
    // shorter distribution header ends at 16 and gives 18.
    cabecalho.height = fim + 2;
}

void Itens(report::Band& cabecalho, const Desenho& d, report::DataPipeline& itens, ElementosRelatorio& e,
           double largura) {
    auto& sub = cabecalho.add<report::SubReport>("ppSubReport1");
    // Placed at the bottom edge of the order fields. Called before CabecalhoPedido has set that
    // height, this would put the items on top of them.
    sub.left = 0, sub.top = cabecalho.height, sub.width = largura;
    report::Report& r = sub.report();
    r.name = "ItemPedido";
    // Nothing here restricts the items to the current order; the sub-report prints whatever rows
    // this pipeline delivers, and e.itens lets the dialog attach its reopening of them.
    r.pipeline = &itens;
    e.itens = &r;

    // Converts points to a row height in millimetres: 8 points give 4 mm and 6.3 points give 3.15.
    // The bands and rules below derive from it, so changing corpo_itens rescales the whole table.
    const double altura = d.corpo_itens * 0.5;
    r.columnHeader.height = altura + 2;
    r.detail.height = altura + 0.5;
    r.summary.height = altura + 2.5;
    Regua(r.columnHeader, "ppLineTitulos", altura + 1.2, largura);
    Regua(r.summary, "ppLineTotal", 0.3, largura);
    // The label is 20 mm wide and must end before the first totalled column; in "Venda" it runs
    // from 19 to 39 and the quantity total starts at 82.
    Rotulo(r.summary, "lblTotal", "TOTAL", d.x_total, 1, 20, altura, d.corpo_itens, true);

    for (const Coluna& c : d.colunas) {
        // The counting column has no field, so it needs a name of its own for its title.
        const std::string sufixo = c.contagem ? "ITEM" : c.campo;
        auto& titulo = Rotulo(r.columnHeader, "tit" + sufixo, c.titulo, c.x, 0.5, c.largura, altura, d.corpo_itens,
                              true);
        titulo.alignment = c.alinhamento;
        if (c.contagem) {
            auto& conta = Texto<report::Calc>(r.detail, "calcItem", c.x, 0, c.largura, altura, d.corpo_itens);
            conta.calc = report::CalcKind::Count;
            conta.alignment = c.alinhamento;
            // A count is neither bound to a field nor totalled, so the rest of the loop body does
            // not apply to it.
            continue;
        }
        auto& valor = Valor(r.detail, "it" + c.campo, itens, c.campo, c.x, 0, c.largura, altura, d.corpo_itens);
        valor.displayFormat = c.formato;
        valor.alignment = c.alinhamento;
        // Starts with the two-decimal format from the table; the pointer lets the dialog replace
        // it with the result of FormatoUnitario for each order.
        if (c.unitario) e.valor_unitario = &valor;
        if (c.soma) {
            // Shares left edge, width and format with its column, so the total lines up under the
            // values it sums.
            auto& total = Texto<report::Calc>(r.summary, "tot" + c.campo, c.x, 1, c.largura, altura, d.corpo_itens,
                                              true);
            total.pipeline = &itens;
            total.fieldName = c.campo;
            total.displayFormat = c.formato;
            total.alignment = Alignment::Right;
        }
    }
}

void RodapePedido(report::Band& rodape, const Desenho& d, report::DataPipeline& pedidos, ElementosRelatorio& e,
                  double largura) {
    rodape.stretch = true;
    auto& rotulo = Rotulo(rodape, "lblObservacoes", d.rotulo_observacoes, 0, 1, 22, 4, kCorpo, true);
    auto& memo = Valor(rodape, "dbObservacoes", pedidos, "OBSERVACOES_CONCATENADAS", 23, 1, largura - 23, 4, kCorpo);
    memo.wordWrap = true;
    rodape.height = 10;
    // Without a warning the positions set above are final and no print handler is needed.
    if (!d.aviso_divergencia) return;
    auto& aviso = Rotulo(rodape, "lblDivergencia",
                         "* Divergência: Favor Verificar ! Produto com problemas cadastrais (Ex: Grupo de ICMS)", 0, 1,
                         largura, 4, kCorpo, true);
    aviso.font.color = rtl::RGB(200, 0, 0);
    e.aviso_divergencia = &aviso;
    // The observations move down under the warning when it shows.
    rodape.BeforePrint = [&aviso, &rotulo, &memo](report::Band& band) {
        const double y = aviso.visible ? 6 : 1;
        rotulo.top = memo.top = y;
        band.height = y + 9;
    };
}

void RodapePagina(report::Report& r, const Desenho& d, report::DataPipeline& pedidos, report::Band& cabecalho_grupo) {
    const double largura = r.bandWidth();
    report::Band& rodape = r.pageFooter;
    rodape.height = 8;
    Regua(rodape, "ppLineRodape", 0.5, largura);
    Rotulo(rodape, "lblSistema", "VARNELLA Software", 0, 2, 50, 4, 7);
    auto& impresso = Texto<report::SystemVariable>(rodape, "ppSystemVariable1", 112, 2, 40, 4, 7);
    impresso.variable = report::SystemVariableKind::PrintDateTime;
    Rotulo(rodape, "lblPagina", "Página:", 160, 2, 12, 4, 7);
    auto& pagina = Texto<report::SystemVariable>(rodape, "ppSystemVariable2", 172, 2, 18, 4, 7);
    pagina.variable = report::SystemVariableKind::PageNumber;
    if (!d.usuario_no_rodape) return;
    // The footer is laid out after the rows have moved on: it shows the
    // typist of the last order begun on its page.
    auto& usuario = Rotulo(rodape, "lblUsuario", "Usuário: ", 52, 2, 58, 4, 7);
    // Hooked to the order header because the current row is still the order being started at that
    // point. The other build steps leave this handler unset; assigning another one to the same
    // band would displace it.
    cabecalho_grupo.BeforePrint = [&usuario, &pedidos](report::Band&) {
        usuario.caption = "Usuário: " + pedidos.field("USUARIO_DIGITACAO").text;
    };
}

}  // namespace

// There is no three-decimal form: 2 gives two decimals, while 3 already gives four.
std::string FormatoUnitario(int qtde_decimal) { return qtde_decimal < 3 ? "#,0.00" : "#,0.0000"; }

std::string MascaraCnpj(const std::string& cnpj) {
    // A missing tax id leaves the label blank instead of going through the mask.
    if (cnpj.empty()) return {};
    const forms::EditMask mascara(kMascaraCnpj);
    // Decoded first so that the mask works on characters rather than UTF-8 bytes; "12345678901234"
    // becomes "12.345.678/9012-34".
    return rtl::utf8::encode(mascara.Fill(rtl::utf8::decode(cnpj)));
}

ElementosRelatorio MontaRelatorioPedidos(report::Report& r, LayoutPedidos layout, report::DataPipeline& pedidos,
                                         report::DataPipeline& itens) {
    const Desenho& d = DesenhoDe(layout);
    ElementosRelatorio e;
    // Unit, paper, orientation and margins come before bandWidth, which depends on them: 210 mm of
    // A4 less two margins of 10 leaves the 190 mm the tables are laid out for.
    r.unit = report::Unit::Millimetre;
    r.paper = report::PaperSize::A4();
    r.orientation = report::Orientation::Portrait;
    r.margins = {kMargem, kMargem, kMargem, kMargem};
    r.pipeline = &pedidos;
    const double largura = r.bandWidth();

    CabecalhoPagina(r, d, e);
    report::Group& grupo = r.addGroup("GrupoPedido", "SEQUENCIAL_PEDIDO");
    e.grupo_pedido = &grupo;
    CabecalhoPedido(grupo.header, d, pedidos, e);
    Itens(grupo.header, d, itens, e, largura);
    RodapePedido(grupo.footer, d, pedidos, e, largura);
    // Takes the group header as well, since the typist's name in the page footer is updated from
    // there.
    RodapePagina(r, d, pedidos, grupo.header);
    return e;
}

}  // namespace pedidos
