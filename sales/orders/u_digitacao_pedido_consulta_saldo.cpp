/*
 * Shows how much of each product a sales region or a team may still sell on the day chosen in the
 * order list, and prints the same rows. The constructor prepares two parallel chains of query,
 * data source, pipeline and report, with names ending in R for the region and E for the team.
 * FormShow reads the company's filter, then opens and displays the matching chain.
 * SpeedButton1Click picks the report by that same stored filter, so the form has to be shown
 * before anything can be printed.
 */
#include "sales/orders/u_digitacao_pedido_consulta_saldo.hpp"

#include <string_view>
#include <tuple>

#include "core/forms/libera_ao_sair.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/forms/u_preview.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/orders/apoio_dialogos_pedido.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

// The day's share of each product given to one holder, a sales region or a
// team: what it was given plus what was reallocated to it, what it sold and
// the difference. {C} stands for the alias of the holder's share table; the
// holder's heading, joins and condition take the lines of their markers.
constexpr std::string_view kConsultaCota = R"SQL(SELECT CAST(session_user AS varchar) AS USUARIO, DV.DATA,
{ROTULO}
       CAST(substr(concat(CASE WHEN length(P.CODIGO_PRODUTO) >= 6 THEN P.CODIGO_PRODUTO
                               ELSE lpad(P.CODIGO_PRODUTO, 6, '0') END,
                          '-', substr(P.DESCRICAO, 1, 200)), 1, 210) AS varchar) AS DESCRICAO_PRODUTO,
       COALESCE({C}.QUANTIDADE_INICIAL, 0) + COALESCE({C}.QUANTIDADE_REALOCADA, 0) AS ESTOQUE,
       COALESCE({C}.VENDIDO, 0) AS VENDIDOS,
       COALESCE({C}.QUANTIDADE_INICIAL, 0) + COALESCE({C}.QUANTIDADE_REALOCADA, 0) - COALESCE({C}.VENDIDO, 0)
         AS DISPONIVEL
  FROM ZAVRO_VEN.DISPONIBILIDADE_VENDA DV
  JOIN ZAVRO_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA
  JOIN ZAVRO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO
{JUNCOES}
 WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DV.DATA = :DATA
{CONDICAO}
   AND {C}.QUANTIDADE_INICIAL > 0
 ORDER BY P.DESCRICAO)SQL";

// The fragments that turn the shared query into that of one holder. Both instances point at string
// literals, so the views stay valid for the whole run.
struct Detentor {
    // Has to be the alias that juncoes gives to the share table, because the quantities in the
    // template are read through it.
    std::string_view alias;
    // Goes into the middle of the select list, hence the trailing comma. Its column name is the
    // one MontaRelatorio receives as campoFiltro.
    std::string_view rotulo;
    std::string_view juncoes;
    // The parameter named here is the one FormShow fills through its detentor argument; the two
    // names must change together.
    std::string_view condicao;
};

// In PostgreSQL the '000' mask pads to three digits and keeps a place for the sign, so region 7
// reads " 007 - " followed by its name.
constexpr Detentor kRegiao{
    "DR",
    "       CAST(concat(to_char(RV.SEQUENCIAL_REGIAO_VENDA, '000'), ' - ', RV.NOME) AS varchar) AS REGIAO_VENDA,",
    "  JOIN ZAVRO_VEN.DISPONIBILIDADE_REGIAO DR ON DR.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
    "  JOIN ZAVRO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = DR.SEQUENCIAL_REGIAO_VENDA",
    "   AND DR.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA"};

// trim_scale drops trailing zeros of the numeric code, so 12.00 is shown as 12. The team is
// selected by its code in EQUIPE_VENDA, whereas a region is selected by the key stored in its
// share row.
constexpr Detentor kEquipe{
    "DE",
    "       CAST(concat(trim_scale(EV.CODIGO_EQUIPE_VENDA), ' - ', EV.DESCRICAO) AS varchar) AS EQUIPE_VENDA,",
    "  JOIN ZAVRO_VEN.DISPONIBILIDADE_EQUIPE_VENDA DE ON DE.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO\n"
    "  JOIN ZAVRO_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = DE.ID_EQUIPE_VENDA",
    "   AND EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"};

// Fills the template marker by marker; {C} occurs many times and each occurrence has to be
// replaced, while its closing brace keeps it from matching {CONDICAO}. In the finished query, 10
// given, 3 reallocated and 4 sold give ESTOQUE 13 and DISPONIVEL 9. A row with an initial quantity
// of 0 is left out, even with 5 reallocated. Product code 123 is padded to 000123.
std::string ConsultaCota(const Detentor& detentor) {
    std::string sql = rtl::StringReplace(kConsultaCota, "{C}", detentor.alias);
    sql = rtl::StringReplace(sql, "{ROTULO}", detentor.rotulo);
    sql = rtl::StringReplace(sql, "{JUNCOES}", detentor.juncoes);
    return rtl::StringReplace(sql, "{CONDICAO}", detentor.condicao);
}

// 14408667 is 219 in each of the three channels, a neutral grey, so the byte order makes no
// difference.
const report::Color kCinza = report::Color::fromBgr(14408667);
constexpr forms::TColor kCorSaldo = 14606014;
constexpr const char* kFormatoQuantidade = "#,##0.00";

// Describes one grid for both holders. The handler names must match the keys in Metodos, and the
// member pointers are filled when MontaTela applies the table.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DigitacaoPedidoConsultaSaldo;
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoConsultaSaldo",
                 .caption = {"Consulta Saldo Estoque"},
                 .at = {0, 0, 800, 500},
                 .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::ToolButton1), .name = "ToolButton1", .parent = "ToolBar1", .at = {0, 0, 8, 26}},
            {.is = Member(&T::SpeedButton1), .name = "SpeedButton1", .parent = "ToolBar1", .caption = {"&Imprime"},
             .hint = {"Imprimir o saldo"}, .on = {{Click, "SpeedButton1Click"}}},
            {.is = Member(&T::DBGrid1), .name = "DBGrid1", .align = forms::alClient, .tab = 0,
             .set = Set<forms::TDBGrid>([](forms::TDBGrid& g) {
                 // The columns use only fields that both queries return under the same names, so
                 // FormShow can switch the data source without rebuilding them. REGIAO_VENDA and
                 // EQUIPE_VENDA exist in one query each and appear only in the reports.
                 g.ReadOnly = true;
                 g.AddColumn("DESCRICAO_PRODUTO", "Descrição Produto").Width = 500;
                 g.AddColumn("ESTOQUE", "Alocado ");
                 g.AddColumn("VENDIDOS", "Vendidos").Width = 58;
                 forms::TColumn& saldo = g.AddColumn("DISPONIVEL", "Saldo p/ Venda");
                 saldo.Width = 94;
                 saldo.Color = kCorSaldo;
             })},
        }};
    return tela;
}

// Adding an event to Declaracao takes an entry here under the same string.
const forms::layout::Methods<TF_DigitacaoPedidoConsultaSaldo>& Metodos() {
    using T = TF_DigitacaoPedidoConsultaSaldo;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"SpeedButton1Click", &T::SpeedButton1Click},
    };
    return metodos;
}

// Adds a label whose height follows from its font: 8 points give 4, 14 points give 7. The
// reference returned lets the caller go on to set the alignment or keep the address.
report::Label& Rotulo(report::Band& banda, const std::string& nome, const std::string& texto, double esquerda,
                      double topo, double largura, double tamanho = 8, bool negrito = false) {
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

// The field keeps the address of the pipeline, which must therefore live as long as the report.
// Its height of 4 equals that of an 8 point Rotulo, so captions and values share a line.
report::DBText& Campo(report::Band& banda, report::DataPipeline& dados, const std::string& nome,
                      const std::string& campo, double esquerda, double topo, double largura) {
    auto& texto = banda.add<report::DBText>(nome);
    texto.pipeline = &dados;
    texto.fieldName = campo;
    texto.left = esquerda;
    texto.top = topo;
    texto.width = largura;
    texto.height = 4;
    texto.font.sizePt = 8;
    return texto;
}

// The line lies on the edge of the box that posicao names, so altura also places it: a Bottom rule
// with topo 0 and altura 33 falls just under column titles that start at 28 and are 4 high.
report::Line& Regua(report::Band& banda, const std::string& nome, report::LinePosition posicao, double topo,
                    double largura, double altura) {
    auto& linha = banda.add<report::Line>(nome);
    linha.position = posicao;
    linha.top = topo;
    linha.width = largura;
    linha.height = altura;
    return linha;
}

// Non-owning pointers to the items that change while printing; they hold only as long as the bands
// keep those items.
struct PartesDoRelatorio {
    report::Image* logotipo;
    report::Shape* fundo;
    report::Label* usuario;
};

// The balance report over one pipeline; what tells one from the other is the
// caption and the field of the region or team, and the names of its logo and
// row shape.
PartesDoRelatorio MontaRelatorio(report::Report& relatorio, report::DataPipeline& dados, const std::string& sufixo,
                                 const std::string& rotuloFiltro, const std::string& campoFiltro,
                                 const std::string& nomeImagem, const std::string& nomeFundo) {
    // Page setup comes first because the column positions below are derived from the resulting
    // band width.
    relatorio.name = "Saldo Estoque";
    relatorio.paper = report::PaperSize::A4();
    relatorio.orientation = report::Orientation::Portrait;
    relatorio.margins = {6.35, 6.35, 6.35, 6.35};
    relatorio.pipeline = &dados;
    const double largura = relatorio.bandWidth();
    // Three columns, 26 apart and 25 wide, are counted back from the right edge. For a width of
    // 190 they start at 112, 138 and 164, the last ending at 189, and the product text gets the
    // rest.
    const double colAlocado = largura - 78, colVendido = largura - 52, colSaldo = largura - 26;

    report::Band& cabecalho = relatorio.pageHeader;
    cabecalho.height = 34;
    auto& logotipo = cabecalho.add<report::Image>(nomeImagem);
    logotipo.left = 0, logotipo.top = 0, logotipo.width = 40, logotipo.height = 16;
    logotipo.stretch = true;
    // Leaving 45 free on both sides centres the title on the page and clears the logo, which is 40
    // wide.
    Rotulo(cabecalho, "ppTitulo" + sufixo, "Saldo Estoque", 45, 4, largura - 90, 14, true).alignment =
        report::Alignment::Center;
    Regua(cabecalho, "ppReguaTitulo" + sufixo, report::LinePosition::Bottom, 0, largura, 18);
    Rotulo(cabecalho, "ppRotuloFiltro" + sufixo, rotuloFiltro, 0, 20, 30, 9, true);
    // This field and the date below come from the pipeline's current row, although they stand in
    // the page header; PreparaRelatorio moves to the first row for that reason.
    Campo(cabecalho, dados, "ppFiltro" + sufixo, campoFiltro, 31, 20, 110).font.sizePt = 9;
    Rotulo(cabecalho, "ppRotuloData" + sufixo, "Data:", largura - 45, 20, 12, 9, true);
    auto& data = Campo(cabecalho, dados, "ppData" + sufixo, "DATA", largura - 32, 20, 32);
    data.displayFormat = "dd/mm/yyyy";
    data.font.sizePt = 9;
    Rotulo(cabecalho, "ppTituloProduto" + sufixo, "Produto", 1, 28, colAlocado - 2, 8, true);
    for (const auto& [nome, texto, esquerda] : {std::tuple{"ppTituloAlocado", "Alocado", colAlocado},
                                                std::tuple{"ppTituloVendido", "Vendido", colVendido},
                                                std::tuple{"ppTituloSaldo", "Saldo para Venda", colSaldo}})
        Rotulo(cabecalho, nome + sufixo, texto, esquerda, 28, 25, 8, true).alignment = report::Alignment::Right;
    Regua(cabecalho, "ppReguaColunas" + sufixo, report::LinePosition::Bottom, 0, largura, 33);

    report::Band& detalhe = relatorio.detail;
    detalhe.height = 5;
    // Covers the whole row and is added ahead of the fields that lie over it.
    auto& fundo = detalhe.add<report::Shape>(nomeFundo);
    fundo.left = 0, fundo.top = 0, fundo.width = largura, fundo.height = 5;
    // White at the start, so the first row printed turns grey: AlternaFundo flips the colour
    // before the row is drawn.
    fundo.brush = report::kWhite;
    fundo.penWidthPt = 0;
    Campo(detalhe, dados, "ppDescricaoProduto" + sufixo, "DESCRICAO_PRODUTO", 1, 0.5, colAlocado - 2);
    // The field names are the aliases of ConsultaCota; renaming one there breaks the grid and both
    // reports.
    for (const auto& [nome, campo, esquerda] : {std::tuple{"ppEstoque", "ESTOQUE", colAlocado},
                                                std::tuple{"ppVendidos", "VENDIDOS", colVendido},
                                                std::tuple{"ppDisponivel", "DISPONIVEL", colSaldo}}) {
        auto& numero = Campo(detalhe, dados, nome + sufixo, campo, esquerda, 0.5, 25);
        numero.alignment = report::Alignment::Right;
        numero.displayFormat = kFormatoQuantidade;
    }

    report::Band& rodape = relatorio.pageFooter;
    rodape.height = 8;
    Regua(rodape, "ppReguaRodape" + sufixo, report::LinePosition::Top, 0, largura, 1);
    Rotulo(rodape, "ppSistema" + sufixo, "Zavro - Sistemas Corporativos", 0, 2, 55);
    Rotulo(rodape, "ppRotuloEmissao" + sufixo, "Emissão:", 58, 2, 14);
    auto& emissao = rodape.add<report::SystemVariable>("ppEmissao" + sufixo);
    emissao.variable = report::SystemVariableKind::PrintDateTime;
    emissao.left = 72, emissao.top = 2, emissao.width = 34, emissao.height = 4;
    emissao.font.sizePt = 8;
    Rotulo(rodape, "ppRotuloUsuario" + sufixo, "Usuário:", 110, 2, 14);
    // Created empty; PreparaRelatorio writes the name before each run, as a fixed caption and not
    // as a field of the current row.
    auto& usuario = Rotulo(rodape, "ppUsuario" + sufixo, "", 124, 2, 45);
    Rotulo(rodape, "ppRotuloPagina" + sufixo, "Pag.:", largura - 20, 2, 9);
    auto& pagina = rodape.add<report::SystemVariable>("ppPagina" + sufixo);
    pagina.variable = report::SystemVariableKind::PageNumber;
    pagina.left = largura - 11, pagina.top = 2, pagina.width = 11, pagina.height = 4;
    pagina.font.sizePt = 8;
    // The locals are references to items held by the bands, so these addresses remain valid after
    // the return.
    return {&logotipo, &fundo, &usuario};
}

// Before a report runs: its logo once in the dialog's life (the tag marks
// the image as loaded); its rows from the first, which the page header reads
// (the grid may have left the query anywhere); the user of its query in the
// page footer, which prints after the last row was left.
void PreparaRelatorio(data::TQuery& consulta, report::Image& imagem, report::Label& usuario,
                      const std::function<std::shared_ptr<const report::ImageData>()>& logotipo) {
    // A hidden image is neither loaded nor marked, so it would still get its logo in a later run
    // where it is visible.
    if (imagem.visible && imagem.tag == 0) {
        imagem.tag = 1;
        imagem.picture = logotipo();
    }
    consulta.First();
    // A query without rows has no USUARIO to read, so the footer then shows a blank name.
    usuario.caption = consulta.IsEmpty() ? std::string() : consulta.FieldByName("USUARIO").AsString();
}

// Rows alternate between light grey and white.
void AlternaFundo(report::Shape& fundo) { fundo.brush = fundo.brush == kCinza ? report::kWhite : kCinza; }

}  // namespace

// Builds both chains whatever the company's filter is, since that is known only in FormShow.
// Logotipo is stored as a function, so the logo is fetched at the first print and not when the
// dialog opens.
TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(forms::TComponent* owner)
    : formularios::TF_Single_Form5(owner),
      BDEPipelineR(Q_ConsultaEstoqueR, "BDEPipelineR"),
      BDEPipelineE(Q_ConsultaEstoqueE, "BDEPipelineE"),
      Logotipo([] { return U_ZAVRO::LogotipoEmpresa(); }) {
    Q_ConsultaEstoqueR.Name = "Q_ConsultaEstoqueR";
    Q_ConsultaEstoqueR.SQL.SetText(ConsultaCota(kRegiao));
    DS_ConsultaEstoqueR.SetDataSet(&Q_ConsultaEstoqueR);
    Q_ConsultaEstoqueE.Name = "Q_ConsultaEstoqueE";
    Q_ConsultaEstoqueE.SQL.SetText(ConsultaCota(kEquipe));
    DS_ConsultaEstoqueE.SetDataSet(&Q_ConsultaEstoqueE);

    // Fills ToolButton1, SpeedButton1 and DBGrid1, which the next two statements use.
    formularios::MontaTela(*this, Declaracao(), Metodos());
    OrdenaBarra(*ToolBar1, {ToolButton1, SpeedButton1, B_Sair});
    // A starting value only; FormShow replaces it when the filter is "R" or "E".
    DBGrid1->SetDataSource(&DS_ConsultaEstoqueR);

    const PartesDoRelatorio regiao = MontaRelatorio(RB_RelatorioR, BDEPipelineR, "R", "Região de Venda:",
                                                    "REGIAO_VENDA", "imageR", "ppShape1");
    // Kept for the BeforePrint handlers, which dereference these pointers without a check; they
    // must be set before a report runs.
    imageR = regiao.logotipo;
    ppShape1 = regiao.fundo;
    ppUsuarioR = regiao.usuario;
    const PartesDoRelatorio equipe = MontaRelatorio(RB_RelatorioE, BDEPipelineE, "E", "Equipe de Venda:",
                                                    "EQUIPE_VENDA", "imageE", "ppShape2");
    imageE = equipe.logotipo;
    ppShape2 = equipe.fundo;
    ppUsuarioE = equipe.usuario;
    // The callbacks capture this, so they are valid only while the form exists. The report's own
    // event runs once ahead of the pages, the one on the detail band ahead of each row.
    RB_RelatorioR.BeforePrint = [this](report::Report& r) { RB_RelatorioRBeforePrint(r); };
    RB_RelatorioE.BeforePrint = [this](report::Report& r) { RB_RelatorioEBeforePrint(r); };
    RB_RelatorioR.detail.BeforePrint = [this](report::Band& b) { ppDetailBand1BeforePrint(b); };
    RB_RelatorioE.detail.BeforePrint = [this](report::Band& b) { ppDetailBand2BeforePrint(b); };
}

// Takes company, date and holder from the order list each time it is shown, so changes made there
// appear on the next opening. With a filter other than "R" or "E" no query is opened.
void TF_DigitacaoPedidoConsultaSaldo::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    TF_DigitacaoPedido& lista = ListaDePedidos();
    const rtl::Variant empresa = lista.Q_Empresa.FieldByName("Codigo_Empresa").Value();
    // A company without the filter fails here, as a value that is not text.
    vFiltro_digitacao_pedido =
        U_ZAVRO::BuscaCampo("ZAVRO_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", empresa).as_string();
    // DV.DATA is compared for equality, so the time has to go: a value at 14:30 becomes 00:00 of
    // the same day.
    const rtl::TDateTime dia = rtl::DateOf(lista.Data->Date());

    // The shares of the holder the list searches by, shown in the grid.
    const auto abre = [&](data::TDataSource& fonte, data::TQuery& consulta, std::string_view detentor,
                          const rtl::Variant& valor) {
        DBGrid1->SetDataSource(&fonte);
        // Closed before the parameters change, so that Open runs the query again with the new
        // values.
        consulta.Close();
        consulta.ParamByName("CODIGO_EMPRESA").Value(empresa);
        consulta.ParamByName("DATA").AsDateTime(dia);
        // detentor is a parameter name and must be the one in the condicao of the same query.
        consulta.ParamByName(detentor).Value(valor);
        consulta.Open();
    };
    // The region's text is converted to a number, and text that is not an integer raises before
    // the query is touched. The team's code is passed as text without surrounding blanks.
    if (vFiltro_digitacao_pedido == "R")
        abre(DS_ConsultaEstoqueR, Q_ConsultaEstoqueR, "REGIAO_VENDA",
             rtl::Variant(static_cast<double>(rtl::StrToInt(lista.RegVenda()))));
    else if (vFiltro_digitacao_pedido == "E")
        abre(DS_ConsultaEstoqueE, Q_ConsultaEstoqueE, "CODIGO_EQUIPE_VENDA", rtl::Variant(rtl::Trim(lista.EqpVenda())));
}

// Relies on the filter stored by FormShow, so the report printed is the one whose query fills the
// grid.
void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click(forms::TObject*) {
    report::Report* relatorio = nullptr;
    if (vFiltro_digitacao_pedido == "R") relatorio = &RB_RelatorioR;
    else if (vFiltro_digitacao_pedido == "E") relatorio = &RB_RelatorioE;
    // Neither report applies to another filter value, and the button then does nothing.
    if (relatorio == nullptr) return;
    formularios::F_Preview = forms::Create<formularios::TF_Preview>(this);
    // Takes charge of the preview right after its creation, so that its destructor also runs when
    // Execute raises.
    formularios::LiberaAoSair libera(formularios::F_Preview);
    formularios::F_Preview->Execute(*relatorio);
}

// Query, image and label must all belong to the same report; mixing R and E would rewind one query
// while the other is printed.
void TF_DigitacaoPedidoConsultaSaldo::RB_RelatorioRBeforePrint(report::Report&) {
    PreparaRelatorio(Q_ConsultaEstoqueR, *imageR, *ppUsuarioR, Logotipo);
}

void TF_DigitacaoPedidoConsultaSaldo::RB_RelatorioEBeforePrint(report::Report&) {
    PreparaRelatorio(Q_ConsultaEstoqueE, *imageE, *ppUsuarioE, Logotipo);
}

// The colour is kept in the shape itself between calls, so each detail row gets the opposite of
// the row before it.
void TF_DigitacaoPedidoConsultaSaldo::ppDetailBand1BeforePrint(report::Band&) { AlternaFundo(*ppShape1); }

void TF_DigitacaoPedidoConsultaSaldo::ppDetailBand2BeforePrint(report::Band&) { AlternaFundo(*ppShape2); }

}  // namespace pedidos
