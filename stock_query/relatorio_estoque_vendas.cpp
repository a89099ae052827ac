/*
 * Lays out the printed stock report: page header with logo, filter texts and column headings, two
 * nested groups with sums, one detail line per product and a page footer. A single table of
 * figures gives field, position and format to the headings, the detail line and the group sums, so
 * the three stay aligned. The report owns what is added to it; the caller gets back pointers to
 * the few elements it fills before printing.
 */
#include "stock_query/relatorio_estoque_vendas.hpp"

#include <string>

#include "platform/report/elements.hpp"

namespace consulta_estoque {

namespace {

// Pads to at least three digits: 7 prints as 007, while 1234 prints in full.
constexpr const char* kVolumes = "000";
// The part after the semicolon is for negative values, so -1234.5 prints as -1,234.500.
constexpr const char* kPeso = "#,0.000;-#,0.000";

// One printed field. The table of these below alternates volumes and weight, so the pair i sits at
// entries 2i and 2i + 1; the heading loop relies on that order.
struct Campo {
    const char* nome;
    double left;
    double width;
    const char* formato;  // nullptr: text
};

// Left edge and width in mm; the group sums stand under the same fields.
constexpr Campo kFiguras[] = {
    {"ESTOQUE_CAIXA", 101.045, 15.875, kVolumes},        {"ESTOQUE_PESO", 117.449, 19.315, kPeso},
    {"PEDIDO_CAIXA", 139.936, 15.875, kVolumes},         {"PEDIDO_PESO", 156.340, 19.315, kPeso},
    {"PRODUCAO_DIA_CAIXA", 180.413, 15.875, kVolumes},   {"PRODUCAO_DIA_PESO", 197.082, 19.315, kPeso},
    {"QUANTIDADE_BLOQUEADA", 217.223, 11.377, kVolumes}, {"PESO_BLOQUEADO", 229.394, 18.256, kPeso},
    {"DISPONIVEL_CAIXA", 248.450, 15.875, kVolumes},     {"DISPONIVEL_PESO", 264.854, 19.315, kPeso},
};

report::Font Arial(double tamanho, bool negrito = false, bool italico = false) {
    report::Font f;
    f.family = "Liberation Sans";  // metric-compatible with Arial
    f.sizePt = tamanho;
    f.bold = negrito;
    f.italic = italico;
    return f;
}

// Adds a label with the usual height of 4.2 mm and returns the one the band holds, so a caller can
// still change it or keep its address.
report::Label& Rotulo(report::Band& banda, const std::string& nome, const std::string& texto, double left, double top,
                      double width, report::Font fonte, report::Alignment alinhamento = report::Alignment::Left) {
    auto& l = banda.add<report::Label>(nome);
    l.caption = texto;
    l.left = left;
    l.top = top;
    l.width = width;
    l.height = 4.2;
    l.font = fonte;
    l.alignment = alinhamento;
    return l;
}

void Regua(report::Band& banda, const std::string& nome, double top, double width) {
    auto& r = banda.add<report::Line>(nome);
    r.left = 0;
    r.top = top;
    r.width = width;
    r.height = 1;
}

// A group's strip and footer: the title and field in the header, the ten
// sums in the footer.
void Grupo(report::Report& rel, report::DataPipeline& dados, const char* nome, const char* campo, const char* titulo,
           const char* total, report::Color faixa, bool negrito) {
    report::Group& g = rel.addGroup(nome, campo);
    g.header.height = 6;
    // Added before the title and the value, so that these are drawn over the coloured strip. At
    // 5.5 mm in a 6 mm header it leaves a thin gap beneath.
    auto& fundo = g.header.add<report::Shape>(std::string(nome) + "Faixa");
    fundo.width = rel.bandWidth();
    fundo.height = 5.5;
    fundo.brush = faixa;
    fundo.penWidthPt = 0;
    Rotulo(g.header, std::string(nome) + "Titulo", titulo, 2, 0.6, 20, Arial(9, true));
    auto& valor = g.header.add<report::DBText>(std::string(nome) + "Valor");
    valor.pipeline = &dados;
    valor.fieldName = campo;
    valor.left = 24.871;
    valor.top = 0.6;
    valor.width = 120;
    valor.height = 4.2;
    // The parameter affects just the value: the family name prints bold and the line name normal,
    // while the titles in front are bold in both.
    valor.font = Arial(9, negrito);
    g.footer.height = 5;
    Rotulo(g.footer, std::string(nome) + "Total", total, 24.871, 0.4, 60, Arial(8, true));
    for (const Campo& f : kFiguras) {
        // The group's name goes in front of the field, as in ppGrupoFamiliaESTOQUE_CAIXA, because
        // both groups sum the same fields and the detail line uses the bare names.
        auto& soma = g.footer.add<report::Calc>(std::string(nome) + f.nome);
        soma.pipeline = &dados;
        soma.fieldName = f.nome;
        soma.calc = report::CalcKind::Sum;
        soma.displayFormat = f.formato;
        // Starts the sum again with each new group; without it the totals would run on from one
        // family or line to the next.
        soma.resetGroup = &g;
        soma.left = f.left;
        soma.top = 0.4;
        soma.width = f.width;
        soma.height = 4.2;
        soma.font = Arial(8, true);
        soma.alignment = report::Alignment::Right;
    }
}

}  // namespace

// The box is a text character, so the label's font must be able to show it. Both strings are
// literals and need no freeing.
const char* CaixaMarcada(bool marcada) { return marcada ? "☒" : "☐"; }

// Expects an empty report. The returned pointers refer to elements inside it and are valid no
// longer than the report itself.
ElementosRelatorioEstoque MontaRelatorioEstoqueVendas(report::Report& rel, report::DataPipeline& dados) {
    ElementosRelatorioEstoque e;
    rel.name = "ppLayout";
    rel.unit = report::Unit::Millimetre;
    rel.paper = report::PaperSize{210.079, 296.863};
    rel.orientation = report::Orientation::Landscape;
    rel.margins = {6.35, 6.35, 6.35, 6.35};
    rel.pipeline = &dados;
    // Read after paper, orientation and margins are set, because it follows from them: in
    // landscape 296.863 - 2 x 6.35 leaves 284.163 mm.
    const double largura = rel.bandWidth();

    report::Band& topo = rel.pageHeader;
    topo.height = 47.89;
    e.ppLogotipo = &topo.add<report::Image>("ppLogotipo");
    e.ppLogotipo->left = 0;
    e.ppLogotipo->top = 0;
    e.ppLogotipo->width = 40.746;
    e.ppLogotipo->height = 14.288;
    // With the two settings below, the picture is scaled into its box without distortion and
    // centred in what remains.
    e.ppLogotipo->center = true;
    e.ppLogotipo->maintainAspectRatio = true;
    e.ppLogotipo->stretch = true;
    // Starting 120 mm before the right edge with a width of 120 puts the title flush right. The
    // height is raised afterwards because 14 points are about 4.9 mm, more than the usual 4.2.
    Rotulo(topo, "ppTitulo", "Relatório de Estoque de Vendas", largura - 120, 2, 120, Arial(14, true),
           report::Alignment::Right)
        .height = 6.5;
    // Starts as the clear box; the screen replaces the caption to match its own option.
    e.chkDescProdDiaRel = &Rotulo(topo, "chkDescProdDiaRel", CaixaMarcada(false), 0, 18, 4, Arial(7));
    Rotulo(topo, "ppLabelDescProd", "Descontar Produção Dia do Disponível", 4.5, 18, 70, Arial(7, false, true));
    Rotulo(topo, "ppLabelAlmox", "Almoxarifado:", 0, 23, 20, Arial(7, false, true));
    e.ppLabelAlmoxarifado = &Rotulo(topo, "ppLabelAlmoxarifado", "", 20.5, 23, 150, Arial(7));
    Rotulo(topo, "ppLabelEntrega", "Entrega Programada até:", 0, 28, 32, Arial(7, false, true));
    e.ppLabelDataProgramada = &Rotulo(topo, "ppLabelDataProgramada", "", 32.5, 28, 40, Arial(7));
    Regua(topo, "ppLinhaTopo", 33, largura);
    Rotulo(topo, "ppCodigo", "Código", 8.731, 40, 14.817, Arial(9), report::Alignment::Right);
    Rotulo(topo, "ppProduto", "Produto", 24.871, 40, 74.613, Arial(9));
    // Five names for the ten figures, in the same order: "Pedido" at 1 stands over entries 2 and
    // 3.
    static const char* const kGrupos[] = {"Estoque", "Pedido", "Produção Dia", "Bloqueado", "Disponível"};
    for (int i = 0; i < 5; ++i) {
        const Campo& volumes = kFiguras[2 * i];
        const Campo& peso = kFiguras[2 * i + 1];
        const std::string n = std::to_string(i);
        // The heading spans both fields of the pair. For the first one that is 117.449 + 19.315 -
        // 101.045 = 35.719 mm.
        Rotulo(topo, "ppGrupo" + n, kGrupos[i], volumes.left, 35, peso.left + peso.width - volumes.left, Arial(9),
               report::Alignment::Center);
        auto& sub = topo.add<report::Line>("ppSublinhado" + n);
        sub.left = volumes.left;
        sub.top = 39.5;
        sub.width = peso.left + peso.width - volumes.left;
        sub.height = 0.5;
        Rotulo(topo, "ppVolumes" + n, "Volumes", volumes.left, 40, volumes.width, Arial(9), report::Alignment::Right);
        Rotulo(topo, "ppPeso" + n, "Peso", peso.left, 40, peso.width, Arial(9), report::Alignment::Right);
    }
    Regua(topo, "ppLinhaColunas", 46, largura);

    // Family is added before line and so encloses it. A group breaks when its field's value
    // changes, so the rows must arrive sorted by family and then line, or one family would print
    // as several groups.
    Grupo(rel, dados, "ppGrupoFamilia", "DESCRICAO_FAMILIA", "Família :", "Total Família", rtl::RGB(0xE1, 0xE1, 0xE1),
          true);
    Grupo(rel, dados, "ppGrupoLinha", "DESCRICAO_LINHA", "Linha :", "Total Linha", rtl::RGB(0xF0, 0xF0, 0xF0), false);

    report::Band& linha = rel.detail;
    linha.height = 4.233;
    // Left edges and widths passed here repeat those of the headings, so a column is moved in both
    // places.
    auto texto = [&](const char* campo, double left, double width, report::Alignment a) -> report::DBText& {
        auto& t = linha.add<report::DBText>(campo);
        t.pipeline = &dados;
        t.fieldName = campo;
        t.left = left;
        t.top = 0;
        t.width = width;
        t.height = 4.0;
        t.font = Arial(8);
        t.alignment = a;
        return t;
    };
    texto("CODIGO_PRODUTO", 8.731, 14.817, report::Alignment::Right);
    texto("DESCRICAO_PRODUTO", 24.871, 74.613, report::Alignment::Left);
    for (const Campo& f : kFiguras) texto(f.nome, f.left, f.width, report::Alignment::Right).displayFormat = f.formato;

    report::Band& rodape = rel.pageFooter;
    rodape.height = 8;
    Regua(rodape, "ppLinhaRodape", 0, largura);
    Rotulo(rodape, "ppSistema", "Zavro - Sistemas Corporativos", 0, 1.5, 70, Arial(9));
    Rotulo(rodape, "ppEmissao", "Emissão:", largura - 110, 1.5, 16, Arial(9));
    auto& data = rodape.add<report::SystemVariable>("ppDataHora");
    data.variable = report::SystemVariableKind::PrintDateTime;
    // The label before it ends at 94 mm from the right edge (110 - 16), which leaves a gap of 1
    // mm.
    data.left = largura - 93;
    data.top = 1.5;
    data.width = 45;
    data.height = 4.2;
    data.font = Arial(9);
    Rotulo(rodape, "ppPag", "Pag.:", largura - 30, 1.5, 10, Arial(9));
    auto& pagina = rodape.add<report::SystemVariable>("ppPagina");
    pagina.variable = report::SystemVariableKind::PageNumber;
    // Width and offset are both 19, so the page number's box ends exactly at the right edge.
    pagina.left = largura - 19;
    pagina.top = 1.5;
    pagina.width = 19;
    pagina.height = 4.2;
    pagina.font = Arial(9);
    return e;
}

}  // namespace consulta_estoque
