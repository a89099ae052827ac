/*
 * Builds, without a form file, a window that shows the accounting inconsistencies in a grid and
 * prints them as a report, both fed by Q_Inconsistencia. The table kColunas drives the two
 * layouts, so a column added there appears in both. The constructor only writes the query's text;
 * TF_Erro opens it before showing the form. FormCreate prepares the company and period texts, and
 * RelatorioBeforePrint puts them on the page when B_Imprime starts a print.
 */
#include "core/host/u_processar_contabilizacao_inconsistencia.hpp"

#include "core/shared/u_zavro.hpp"
#include "platform/rtl/format.hpp"

namespace biblioteca {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// One column of both layouts. The widths count only in the report, where they add up to 16 + 20 +
// 24 + 18 + 24 + 88 = 190 mm, the width of an A4 page less two 10 mm margins; widening one column
// means narrowing another.
struct ColunaInconsistencia {
    const char* campo;
    const char* titulo;
    double largura_mm;     // in the printed list
    // Differs from campo only for the description, where the report reads the untruncated field.
    const char* campo_relatorio;
};

// The printed list shows the whole error text, the grid its first 250
// characters.
constexpr ColunaInconsistencia kColunas[] = {
    {"CODIGO_EMPRESA", "Empresa", 16, "CODIGO_EMPRESA"},
    {"DATA", "Data", 20, "DATA"},
    {"CHAVE", "Chave", 24, "CHAVE"},
    {"ESPECIE", "Espécie", 18, "ESPECIE"},
    {"DOCUMENTO", "Documento", 24, "DOCUMENTO"},
    {"DESCRICAO", "Descrição", 88, "DESCRICAO_ERRO"},
};

// Adds a label to the band and returns it, so the caller can go on to set its alignment or keep
// its address. The height follows the font size at half a millimetre per point: 9 pt gives 4.5 mm
// and 14 pt gives 7 mm.
report::Label& Rotulo(report::Band& banda, const std::string& nome, const std::string& texto, double esquerda,
                      double topo, double largura, double tamanho = 9, bool negrito = false) {
    auto& rotulo = banda.add<report::Label>(nome);
    rotulo.caption = texto;
    rotulo.left = esquerda;
    rotulo.top = topo;
    rotulo.width = largura;
    rotulo.height = tamanho * 0.5;
    rotulo.font.sizePt = tamanho;
    rotulo.font.bold = negrito;
    return rotulo;
}

}  // namespace

// Q_Relatorio is built on Q_Inconsistencia, which must therefore stay declared before it in the
// class: members are constructed in declaration order.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(forms::TComponent* owner)
    : TF_Single_Form5(owner), Q_Relatorio(Q_Inconsistencia, "Q_Relatorio") {
    SetName("F_ProcessarContabilizacaoInconsistencia");
    SetCaption("Inconsistências Contábeis");
    BorderStyle = forms::bsSizeable;

    Q_Inconsistencia.SQL.Add(
        "SELECT I.CODIGO_EMPRESA, I.DATA, I.CHAVE, I.ESPECIE, I.DOCUMENTO, I.DESCRICAO_ERRO,");
    Q_Inconsistencia.SQL.Add("       SUBSTR(I.DESCRICAO_ERRO, 1, 250) AS DESCRICAO");
    Q_Inconsistencia.SQL.Add("  FROM ZAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO I");
    Q_Inconsistencia.SQL.Add(" ORDER BY I.DATA, I.ESPECIE");
    DS_Inconsistencia.SetDataSet(&Q_Inconsistencia);

    B_Imprime = formularios::CriaBotaoBarra(*this, *ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Imprime->OnClick = forms::Bind(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);

    MontaGrade();
    MontaRelatorio();

    // The events are bound to this class's own handlers, and each of these calls the
    // TF_Single_Form5 version first, so the base form's work is kept.
    OnCreate = forms::Bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormCreate);
    OnShow = forms::Bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormShow);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The data source lets go of the query while both still exist. The grid bound to it belongs to
    // the form and is destroyed later than these members, in the base classes.
    DS_Inconsistencia.SetDataSet(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::MontaGrade() {
    cxGrid1 = new grid::TcxGrid(this);
    cxGrid1->SetName("cxGrid1");
    cxGrid1->SetParent(this);
    cxGrid1->Align = forms::alClient;
    cxGrid1DBTableView1 = &cxGrid1->CreateView("cxGrid1DBTableView1");
    cxGrid1->AddLevel("cxGrid1Level1", *cxGrid1DBTableView1);
    grid::TableView& vista = *cxGrid1DBTableView1;
    // The grid is for reading only; rows leave the table through the reset in TF_Erro.
    vista.options.editing = false;
    vista.options.inserting = false;
    vista.options.deleting = false;
    vista.options.footer = true;
    for (const ColunaInconsistencia& coluna : kColunas)
        vista.add_column(std::string("cxGrid1DBTableView1") + coluna.campo, coluna.campo, coluna.titulo);
    grid::SummaryItem total;
    // Must equal the name composed in the loop above, the view's name followed by the field's;
    // renaming either side alone would leave the total without its column.
    total.column_name = "cxGrid1DBTableView1CODIGO_EMPRESA";
    total.kind = grid::SummaryKind::Count;
    total.format = "Total:,0";
    vista.footer_summaries.push_back(total);
    cxGrid1->BindView(vista, DS_Inconsistencia);
}

void TF_ProcessarContabilizacaoInconsistencia::MontaRelatorio() {
    Relatorio.name = "Relação Inconsistências Contabilização";
    Relatorio.paper = report::PaperSize::A4();
    Relatorio.orientation = report::Orientation::Portrait;
    Relatorio.margins = {10, 10, 10, 10};
    Relatorio.pipeline = &Q_Relatorio;
    // Taken after the paper, orientation and margins are set, because the usable width depends on
    // them.
    const double largura = Relatorio.bandWidth();

    report::Band& cabecalho = Relatorio.pageHeader;
    cabecalho.height = 22;
    Rotulo(cabecalho, "ppTitulo", "Relação Inconsistências Contabilização", 0, 0, largura, 14, true).alignment =
        report::Alignment::Center;
    Rotulo(cabecalho, "ppRotuloEmpresa", "Empresa:", 0, 10, 20, 9, true);
    // The address is kept because the caption stays empty until RelatorioBeforePrint fills it;
    // pplbPeriodo works the same way.
    pplbEmpresa = &Rotulo(cabecalho, "pplbEmpresa", "", 21, 10, 120);
    Rotulo(cabecalho, "ppRotuloPeriodo", "Período:", 0, 16, 20, 9, true);
    pplbPeriodo = &Rotulo(cabecalho, "pplbPeriodo", "", 21, 16, 120);

    report::Band& titulos = Relatorio.columnHeader;
    titulos.height = 6;
    report::Band& detalhe = Relatorio.detail;
    detalhe.height = 5;
    // Together with wordWrap on the description, this lets a row grow beyond 5 mm when the error
    // text needs several lines.
    detalhe.stretch = true;
    // Running left edge in millimetres, shared by a title and its data: 0, 16, 36, 60, 78 and 102.
    // Each text is 1 mm narrower than its column, which leaves a gap before the next one.
    double esquerda = 0;
    for (const ColunaInconsistencia& coluna : kColunas) {
        Rotulo(titulos, std::string("ppTitulo") + coluna.campo, coluna.titulo, esquerda, 1, coluna.largura_mm - 1, 9,
               true);
        auto& texto = detalhe.add<report::DBText>(std::string("ppDB") + coluna.campo_relatorio);
        texto.pipeline = &Q_Relatorio;
        texto.fieldName = coluna.campo_relatorio;
        texto.left = esquerda;
        texto.width = coluna.largura_mm - 1;
        texto.height = 4.5;
        texto.font.sizePt = 8;
        // Wrapped in std::string to compare the characters; == on two const char* would compare
        // addresses.
        if (std::string(coluna.campo) == "DATA") texto.displayFormat = "dd/mm/yyyy";
        if (std::string(coluna.campo) == "DESCRICAO") texto.wordWrap = true;
        esquerda += coluna.largura_mm;
    }
    auto& linha = titulos.add<report::Line>("ppLinhaTitulos");
    linha.position = report::LinePosition::Bottom;
    linha.width = largura;
    linha.height = 6;

    report::Band& rodape = Relatorio.pageFooter;
    rodape.height = 8;
    Rotulo(rodape, "ppRodape", "Zavro - Sistemas Corporativos - RB", 0, 2, 80, 8);
    Rotulo(rodape, "ppRotuloEmissao", "Emissão:", 100, 2, 16, 8);
    auto& emissao = rodape.add<report::SystemVariable>("ppEmissao");
    emissao.variable = report::SystemVariableKind::PrintDate;
    emissao.left = 116, emissao.top = 2, emissao.width = 25, emissao.height = 4;
    emissao.font.sizePt = 8;
    // Placed from the right edge: at a width of 190 the label starts at 166 and the number at 176,
    // ending at 190.
    Rotulo(rodape, "ppRotuloPagina", "Pag.:", largura - 24, 2, 10, 8);
    auto& pagina = rodape.add<report::SystemVariable>("ppPagina");
    pagina.variable = report::SystemVariableKind::PageNumber;
    pagina.left = largura - 14, pagina.top = 2, pagina.width = 14, pagina.height = 4;
    pagina.font.sizePt = 8;

    // Capturing this is sound because the report is a member and does not outlive the form.
    Relatorio.BeforePrint = [this](report::Report& relatorio) { RelatorioBeforePrint(relatorio); };
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(forms::TObject* sender) {
    TF_Single_Form5::FormCreate(sender);
    rtl::Variant empresa = U_ZAVRO::EmpresaAtual();
    // A null current company is looked up as code 0, since a null variant has no number to
    // convert.
    sEmpresaContabil = U_ZAVRO::RazaoSocialEmpresa(rtl::VarIsNull(empresa) ? 0.0 : empresa.as_float());
    // The period text is fixed here, when the form is created; printing later reuses it without
    // asking for the server's date again.
    std::string inicio = rtl::DateToStr(U_ZAVRO::DataHoraServidor());
    sPeriodoContabil = inicio + " a " + rtl::DateToStr(U_ZAVRO::DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(forms::TObject* sender) { TF_Single_Form5::FormShow(sender); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report&) {
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(forms::TObject*) { Impressora.print(Relatorio); }

}  // namespace biblioteca
