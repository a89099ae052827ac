// The page cursor on small synthetic layouts: a short item area anywhere on
// the page, footers by occasion, "continues" marks, filler lines, the next
// page's header, a second printer component.
//
// The layout: items "i1", "i2"… at column 1 of the item area, observation
// lines "o1"…, filler lines "xx" below the last line, a header "H" on row 1
// of every page a break opens, and a footer on the row after the area's end:
// "R", the occasion's letter (Q items, C continuation, D document, F final)
// and the page's item count; the document footer is "D" and the count.
// "CONTINUA..." goes at column 6.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/charprint/job.hpp"
#include "printing/toolkit/cursor_pagina.hpp"

namespace impressao {
namespace {

enum class QuaisRodapes { TodaPagina, SoUltima };

struct Caso {
    const char* nome;
    AreaDeItens area;
    std::vector<int> documentos;  // the document of each item, in order
    int observacoes = 0;
    QuaisRodapes rodape = QuaisRodapes::TodaPagina;
    std::optional<LinhaDaMarca> marca = LinhaDaMarca::UltimoItem;
    bool rodape_avanca_linha = false;  // a footer that moves the caller's row by one
    Impressora impressora = Impressora::RDprint1;
    std::vector<std::string> paginas;  // rows 1 .. the footer's, joined by "|"
    std::optional<int> marca_sem_itens{};  // the mark's row on a page without item lines
    std::optional<int> marca_ocupada{};    // the mark's row when a line after the items took it
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

char Letra(Ocasiao o) {
    switch (o) {
        case Ocasiao::QuebraItens: return 'Q';
        case Ocasiao::Continuacao: return 'C';
        case Ocasiao::FimDocumento: return 'D';
        case Ocasiao::Final: return 'F';
    }
    return '?';
}

class CursorPaginaTest : public ::testing::TestWithParam<Caso> {
protected:
    charprint::Documento Imprime(const Caso& c) {
        charprint::Trabalho trabalho;
        const charprint::Geometria pagina{20, 30, charprint::TTamanhoQteLPP::Seis, charprint::TFonteTamanhoPadrao::S10cpp};
        charprint::TRDprint rdprint1(trabalho, "RDprint1", pagina), rdprint2(trabalho, "RDprint2", pagina);
        const Impressoras impressoras{&rdprint1, &rdprint2};
        charprint::TRDprint& impressora = impressoras[c.impressora];
        trabalho.Abrir("sintético");

        const int linha_rodape = c.area.fim() + 1;
        auto rodape = [&](CursorPagina& cursor, Ocasiao o) {
            Escreve(impressora, linha_rodape, 1,
                    std::string("R") + Letra(o) + std::to_string(static_cast<int>(cursor.totais.quantidade)), kComp17);
            if (c.rodape_avanca_linha) cursor.linha(cursor.linha() + 1);
        };
        auto rodape_documento = [&](CursorPagina& cursor, Ocasiao) {
            Escreve(impressora, linha_rodape, 1, "D" + std::to_string(static_cast<int>(cursor.totais.quantidade)),
                    kComp17);
        };
        CursorPagina::Definicao definicao{
            .area = c.area,
            .rodapes = {.toda_pagina = c.rodape == QuaisRodapes::TodaPagina ? Rodape(rodape) : Rodape(),
                        .ultima_pagina = c.rodape == QuaisRodapes::SoUltima ? Rodape(rodape) : Rodape(),
                        .por_documento = rodape_documento},
            .continua = c.marca ? std::optional<MarcaContinua>(MarcaContinua{
                                      .linha = *c.marca,
                                      .coluna = 6,
                                      .linha_sem_itens = c.marca_sem_itens,
                                      .linha_ocupada = c.marca_ocupada})
                                : std::nullopt,
            .cabecalho = [&](CursorPagina& cursor) { Escreve(cursor.impressora(), 1, 1, "H", kComp17); },
        };
        CursorPagina cursor(impressora, definicao);

        int documento = c.documentos.empty() ? 0 : c.documentos.front();
        for (std::size_t i = 0; i < c.documentos.size(); ++i) {
            if (c.documentos[i] != documento) {
                cursor.quebra(Ocasiao::FimDocumento);
                documento = c.documentos[i];
            }
            cursor.quebra_se_cheia(Ocasiao::QuebraItens);
            Escreve(impressora, cursor.avanca_item(), 1, "i" + std::to_string(i + 1), kComp17);
            cursor.totais.quantidade += 1;
        }
        for (int o = 1; o <= c.observacoes; ++o) {
            cursor.quebra_se_cheia(Ocasiao::Continuacao);
            Escreve(impressora, cursor.avanca(), 1, "o" + std::to_string(o), kComp17);
        }
        cursor.preenche_ate(c.area.ultima_linha(), 1, "xx");
        cursor.encerra();
        charprint::Impressao impressao = trabalho.Fechar();
        EXPECT_EQ(impressao.documentos.size(), 1u) << "only the layout's component prints";
        return impressao.documento(c.impressora == Impressora::RDprint1 ? "RDprint1" : "RDprint2");
    }
};

std::string Pagina(const charprint::Documento& doc, int pagina, int ultima_linha) {
    std::string out;
    for (int linha = 1; linha <= ultima_linha; ++linha) out += (linha > 1 ? "|" : "") + doc.row_text(pagina, linha);
    return out;
}

TEST_P(CursorPaginaTest, Paginas) {
    const Caso& c = GetParam();
    const charprint::Documento doc = Imprime(c);
    ASSERT_EQ(doc.page_count(), static_cast<int>(c.paginas.size()));
    for (int p = 1; p <= doc.page_count(); ++p)
        EXPECT_EQ(Pagina(doc, p, c.area.fim() + 1), c.paginas[static_cast<std::size_t>(p - 1)]) << "página " << p;
}

const AreaDeItens kTres{3, 3};  // rows 3 to 5, footer on row 7

INSTANTIATE_TEST_SUITE_P(
    Layouts, CursorPaginaTest,
    ::testing::Values(
        // the item on the area's last row breaks nothing
        Caso{"UltimaLinhaDaAreaSemQuebra", kTres, {1, 1, 1}, 0, QuaisRodapes::TodaPagina, LinhaDaMarca::UltimoItem, false,
             Impressora::RDprint1, {"||i1|i2|i3||RF3"}},
        // the next item breaks: footer with the page's totals, the mark on
        // the last item row, the header and the item on a new page, fillers
        Caso{"QuebraAntesDoItemSeguinte", kTres, {1, 1, 1, 1}, 0, QuaisRodapes::TodaPagina, LinhaDaMarca::UltimoItem, false,
             Impressora::RDprint1, {"||i1|i2|i3   CONTINUA...||RQ3", "H||i4|xx|xx||RF1"}},
        Caso{"RodapeSoNaUltimaPagina", kTres, {1, 1, 1, 1}, 0, QuaisRodapes::SoUltima, LinhaDaMarca::UltimoItem, false,
             Impressora::RDprint1, {"||i1|i2|i3   CONTINUA...||", "H||i4|xx|xx||RF1"}},
        Caso{"SemMarca", kTres, {1, 1, 1, 1}, 0, QuaisRodapes::TodaPagina, std::nullopt, false, Impressora::RDprint1,
             {"||i1|i2|i3||RQ3", "H||i4|xx|xx||RF1"}},
        // lines after the items break as the continuation; that footer has
        // no items on its page to count
        Caso{"ObservacaoContinuaNaPaginaSeguinte", kTres, {1, 1}, 2, QuaisRodapes::TodaPagina, LinhaDaMarca::AposUltimoItem,
             false, Impressora::RDprint1, {"||i1|i2|o1   CONTINUA...||RC2", "H||o2|xx|xx||RF0"}},
        // a document of several ends with its own footer and no mark
        Caso{"FimDeDocumento", kTres, {1, 1, 2}, 0, QuaisRodapes::TodaPagina, LinhaDaMarca::UltimoItem, false,
             Impressora::RDprint1, {"||i1|i2|||D2", "H||i3|xx|xx||RF1"}},
        // a footer that moves the row takes the mark with it
        Caso{"MarcaNaLinhaQueORodapeDeixa", kTres, {1, 1, 1, 1}, 0, QuaisRodapes::TodaPagina, LinhaDaMarca::Atual, true,
             Impressora::RDprint1, {"||i1|i2|i3||RQ3  CONTINUA...", "H||i4|xx|xx||RF1"}},
        // a page of lines after the items only: the mark goes to its own
        // row, not onto the line that stands where the last item stood
        Caso{"MarcaDePaginaSemItensNaSuaLinha", kTres, {1}, 6, QuaisRodapes::TodaPagina, LinhaDaMarca::UltimoItem, false,
             Impressora::RDprint1,
             {"||i1   CONTINUA...|o1|o2||RC1", "H||o3|o4|o5|     CONTINUA...|RC0", "H||o6|xx|xx||RF0"}, 6},
        // the row after the last item holds an observation line: the mark
        // goes to its own row; a row still free keeps it
        Caso{"MarcaAposUltimoItemOcupadaVaiParaSuaLinha", kTres, {1, 1}, 2, QuaisRodapes::TodaPagina,
             LinhaDaMarca::AposUltimoItem, false, Impressora::RDprint1,
             {"||i1|i2|o1|     CONTINUA...|RC2", "H||o2|xx|xx||RF0"}, std::nullopt, 6},
        Caso{"MarcaAposUltimoItemLivreFicaNoLugar", kTres, {1, 1, 1}, 1, QuaisRodapes::TodaPagina,
             LinhaDaMarca::AposUltimoItem, false, Impressora::RDprint1,
             {"||i1|i2|i3|     CONTINUA...|RC3", "H||o1|xx|xx||RF0"}, std::nullopt, 7},
        Caso{"MarcaNaUltimaLinhaUsada", kTres, {1, 1}, 2, QuaisRodapes::TodaPagina, LinhaDaMarca::UltimaUsada, false,
             Impressora::RDprint1, {"||i1|i2|o1   CONTINUA...||RC2", "H||o2|xx|xx||RF0"}},
        // another area, lower on the page, on the second component
        Caso{"OutraAreaNoSegundoComponente", {9, 2}, {1, 1, 1}, 0, QuaisRodapes::TodaPagina, LinhaDaMarca::UltimoItem, false,
             Impressora::RDprint2,
             {"||||||||i1|i2   CONTINUA...||RQ2", "H||||||||i3|xx||RF1"}}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// The observation block at the foot of the area: after item L − k of the
// document (first page only), or after L − k rows of every page.
TEST(CursorPaginaBloco, BlocoAoPeDaPrimeiraPaginaOuDeToda) {
    charprint::Trabalho trabalho;
    charprint::TRDprint rdprint(trabalho, "RDprint1");
    trabalho.Abrir("bloco");
    CursorPagina cursor(rdprint, {.area = {10, 4}, .rodapes = {}, .continua = std::nullopt, .cabecalho = {}});
    std::vector<std::pair<bool, bool>> depois_de_cada_item;  // (first page, every page), block of 1 row
    for (int i = 0; i < 6; ++i) {
        cursor.quebra_se_cheia(Ocasiao::QuebraItens);
        cursor.avanca_item();
        depois_de_cada_item.emplace_back(cursor.no_bloco(1, BlocoAoPe::PrimeiraPagina),
                                         cursor.no_bloco(1, BlocoAoPe::TodaPagina));
    }
    const std::vector<std::pair<bool, bool>> esperado{{false, false}, {false, false}, {true, true},
                                                      {false, false}, {false, false}, {false, false}};
    EXPECT_EQ(depois_de_cada_item, esperado);
    // on page 2, three rows used: the block of every page begins
    cursor.avanca();
    EXPECT_EQ(cursor.pagina(), 2);
    EXPECT_TRUE(cursor.no_bloco(1, BlocoAoPe::TodaPagina));
    EXPECT_FALSE(cursor.no_bloco(1, BlocoAoPe::PrimeiraPagina));
}

}  // namespace
}  // namespace impressao
