// The body memo as the guides print it line by line: the lines the memo
// lays out at the width the host sets, the memo padded with " X" and cut to
// the lines the form has room for, and the text each line prints.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/stdctrls.hpp"
#include "printing/certificates/linhas_do_memo.hpp"

namespace certificados {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::SizeIs;

struct Memo {
    Memo(const std::string& texto, int largura) {
        memo->WrapWidth = largura;
        memo->SetText(texto);
    }
    ~Memo() { memo->Free(); }
    forms::TMemo* memo = new forms::TMemo(nullptr);
};

struct CasoDeLinhas {
    const char* nome;
    std::string texto;
    int largura;
    std::vector<std::string> linhas;
};
void PrintTo(const CasoDeLinhas& c, std::ostream* os) { *os << c.nome; }

class LinhasDoMemoTest : public ::testing::TestWithParam<CasoDeLinhas> {};

TEST_P(LinhasDoMemoTest, LinhasComoOMemoAsDispoe) {
    const CasoDeLinhas& c = GetParam();
    Memo m(c.texto, c.largura);
    EXPECT_EQ(m.memo->Lines(), c.linhas);
    EXPECT_EQ(m.memo->LineCount(), static_cast<int>(c.linhas.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LinhasDoMemoTest,
    ::testing::Values(
        CasoDeLinhas{"vazio", "", 74, {}},
        CasoDeLinhas{"sem_largura_so_quebras", "aaa bbb ccc\r\nddd", 0, {"aaa bbb ccc", "ddd"}},
        CasoDeLinhas{"branco_logo_apos_a_largura", "aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
        CasoDeLinhas{"ultimo_branco_que_cabe", "aaa bbb ccc", 6, {"aaa", "bbb", "ccc"}},
        CasoDeLinhas{"brancos_da_quebra_em_linha_nenhuma", "aaa   bbb", 4, {"aaa", "bbb"}},
        CasoDeLinhas{"palavra_mais_longa_cortada", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        CasoDeLinhas{"paragrafos_e_quebra_final", "\r\num\r\ndois tres\r\n", 5, {"", "um", "dois", "tres"}},
        CasoDeLinhas{"acentos_contam_um", "AÇÃO AÇÃO", 4, {"AÇÃO", "AÇÃO"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(LinhasDoMemo, SemQuebraAutomaticaSoAsQuebrasDoTexto) {
    Memo m("aaa bbb ccc", 4);
    m.memo->WordWrap = false;
    EXPECT_THAT(m.memo->Lines(), ElementsAre("aaa bbb ccc"));
}

// 584 " X" (1168 characters): the first line holds 37 " X" (74 characters),
// each further one 37 "X" and the 36 blanks between them, the blank after
// it dropped: 1 + ceil((1168 − 75) / 74) lines.
TEST(LinhasDoMemo, PreenchimentoDaPellardoNorteEmDezesseisLinhas) {
    std::string x;
    for (int i = 0; i < 584; ++i) x += " X";
    Memo m(x, 74);
    const std::vector<std::string> linhas = m.memo->Lines();
    ASSERT_THAT(linhas, SizeIs(16));
    EXPECT_EQ(linhas[0].size(), 74u);
    EXPECT_EQ(linhas[0].substr(0, 4), " X X");
    EXPECT_EQ(linhas[1].size(), 73u);
    EXPECT_EQ(linhas[1].substr(0, 3), "X X");
}

// Deleting a line takes its characters and its break out of the text and
// leaves the rest as it was: a line the memo wrapped gets no line break.
TEST(LinhasDoMemo, ApagarALinhaMantemORestoDoTexto) {
    Memo m("aaa bbb ccc\r\nddd", 7);
    m.memo->DeleteLine(2);
    EXPECT_EQ(m.memo->Text(), "aaa bbb ccc");
    m.memo->DeleteLine(1);
    EXPECT_EQ(m.memo->Text(), "aaa bbb");
    m.memo->SetText("um\r\ndois\r\ntres");
    m.memo->DeleteLine(1);
    EXPECT_EQ(m.memo->Text(), "um\r\ntres");
    m.memo->DeleteLine(5);
    EXPECT_EQ(m.memo->Text(), "um\r\ntres");
    m.memo->DeleteLine(0);
    m.memo->DeleteLine(0);
    EXPECT_EQ(m.memo->Text(), "");
}

// A new paragraph after a wrapped one leaves its wraps in the layout only.
TEST(LinhasDoMemo, NovoParagrafoNaoFixaAsQuebrasAutomaticas) {
    Memo m("aaa bbb ccc", 4);
    m.memo->AddLine("ddd");
    EXPECT_EQ(m.memo->Text(), "aaa bbb ccc\r\nddd");
}

// ---- the memo padded and cut

TEST(MemoCompletado, PellardoNorteOitoLinhasTambemSemTextoEIgualAoReimprimir) {
    const MemoCompletado norte{.texto = " X", .vezes = 584, .linhas = 8};
    Memo vazio("", 74);
    CompletaMemo(*vazio.memo, norte);
    EXPECT_THAT(vazio.memo->Lines(), SizeIs(8));

    Memo m("  CARGA LACRADA NA ORIGEM.\r\n", 74);
    CompletaMemo(*m.memo, norte);
    const std::vector<std::string> linhas = m.memo->Lines();
    ASSERT_THAT(linhas, SizeIs(8));
    EXPECT_EQ(linhas[0].substr(0, 27), "CARGA LACRADA NA ORIGEM. X ");
    // the text is the padded text up to the end of its eighth line
    EXPECT_EQ(m.memo->Text().back(), 'X');
    EXPECT_EQ(m.memo->Text().find("\r"), std::string::npos);
    // the form printed again shows the same lines
    const std::string depois = m.memo->Text();
    CompletaMemo(*m.memo, norte);
    EXPECT_EQ(m.memo->Text(), depois);
}

TEST(MemoCompletado, SandrovelSoComTextoDezLinhas) {
    const MemoCompletado sandrovel{.texto = " X", .vezes = 2016, .linhas = 10, .so_com_texto = true};
    Memo vazio("", 74);
    CompletaMemo(*vazio.memo, sandrovel);
    EXPECT_EQ(vazio.memo->Text(), "");
    Memo m("CARGA LACRADA.", 74);
    CompletaMemo(*m.memo, sandrovel);
    EXPECT_THAT(m.memo->Lines(), SizeIs(10));
    EXPECT_THAT(m.memo->Lines(), Each(SizeIs(::testing::Le(74u))));
}

// ---- the text a line prints

struct CasoDeTexto {
    const char* nome;
    TextoDaLinha texto;
    int largura;
    std::string linha;
    std::optional<std::string> impresso;
};
void PrintTo(const CasoDeTexto& c, std::ostream* os) { *os << c.nome; }

class TextoDaLinhaTest : public ::testing::TestWithParam<CasoDeTexto> {};

TEST_P(TextoDaLinhaTest, TextoImpresso) {
    const CasoDeTexto& c = GetParam();
    const ObservacaoPadrao obs{.estrategia = EstrategiaObservacao::LinhasDoMemo, .coluna = 1, .largura = c.largura,
                               .texto_da_linha = c.texto};
    EXPECT_EQ(TextoDaLinhaDoMemo(obs, c.linha, c.linha, 0), c.impresso);
}

// Twenty "ab" one blank apart (59 characters, 19 gaps); widened to a
// width, the first (width − 59) gaps from the left get a second blank.
const std::string k59 = "ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab ab";
std::string Alargada(int largura) {
    std::string t = "ab";
    for (int gap = 0; gap < 19; ++gap) t += std::string(gap < largura - 59 ? 2 : 1, ' ') + "ab";
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Larguras, TextoDaLinhaTest,
    ::testing::Values(
        CasoDeTexto{"justificada_72_alarga", TextoDaLinha::Justificada, 72, k59, " " + Alargada(72)},
        CasoDeTexto{"justificada_74_alarga", TextoDaLinha::Justificada, 74, k59, " " + Alargada(74)},
        CasoDeTexto{"justificada_74_corta_80", TextoDaLinha::Justificada, 74, std::string(80, 'a'),
                    " " + std::string(74, 'a')},
        CasoDeTexto{"justificada_sem_brancos_como_esta", TextoDaLinha::Justificada, 72, std::string(60, 'a'),
                    " " + std::string(60, 'a')},
        CasoDeTexto{"primeiros_72_de_80", TextoDaLinha::PrimeirosCaracteres, 72, std::string(72, 'a') + "bbbbbbbb",
                    " " + std::string(72, 'a')},
        CasoDeTexto{"primeiros_72_curta_como_esta", TextoDaLinha::PrimeirosCaracteres, 72, "a b", " a b"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Windows of the memo's text, not its lines: line i prints characters
// 1 + 6i to 6 + 6i, trimmed, line breaks inside as blanks; only the first
// `maximo` lines print.
TEST(TextoDaLinha, JanelasDoTextoSoAsPrimeiras) {
    const ObservacaoPadrao obs{.estrategia = EstrategiaObservacao::LinhasDoMemo, .coluna = 9, .largura = 6,
                               .maximo = 2, .texto_da_linha = TextoDaLinha::JanelaDoTexto};
    const std::string texto = "ab\r\ncd  efghij";
    EXPECT_EQ(TextoDaLinhaDoMemo(obs, "a linha", texto, 0), "ab  cd");
    EXPECT_EQ(TextoDaLinhaDoMemo(obs, "a linha", texto, 1), "efgh");
    EXPECT_EQ(TextoDaLinhaDoMemo(obs, "a linha", texto, 2), std::nullopt);
}

}  // namespace
}  // namespace certificados
