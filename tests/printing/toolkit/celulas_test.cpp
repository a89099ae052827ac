// Tables of cells on a small page: where each value lands, in which width,
// on which printer component and in which font; the moves by occasion.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/charprint/escp.hpp"
#include "platform/charprint/job.hpp"
#include "printing/toolkit/celulas.hpp"

namespace impressao {
namespace {

using charprint::TFonte;
using charprint::TTipoFonte;

struct Linha {
    std::string nome;
    double peso = 0;
    bool digitado = false;
};

Regra<Linha> Texto(std::string texto) {
    return [texto](const Linha&) { return std::optional<std::string>(texto); };
}

class CelulasTest : public ::testing::Test {
protected:
    charprint::Trabalho trabalho_;
    charprint::TRDprint rdprint1_{trabalho_, "RDprint1", {12, 40, charprint::TTamanhoQteLPP::Seis,
                                                          charprint::TFonteTamanhoPadrao::S17cpp}};
    charprint::TRDprint rdprint2_{trabalho_, "RDprint2", {12, 40, charprint::TTamanhoQteLPP::Seis,
                                                          charprint::TFonteTamanhoPadrao::S10cpp}};
    Impressoras impressoras_{&rdprint1_, &rdprint2_};

    void SetUp() override { trabalho_.Abrir("celulas"); }
};

// A right-aligned cell pads in front and keeps a longer text whole; a left
// cell is cut only when its layout cuts; where cells meet the later one
// wins, blanks included; nothing prints for a rule without a value.
TEST_F(CelulasTest, LarguraAlinhamentoCorteESobreposicao) {
    const TabelaDeCelulas<Linha> tabela{
        {1, 1, [](const Linha& l) { return std::optional<std::string>(l.nome); }},
        {1, 20, Texto("1.234,500"), 12, Alinhamento::Direita},
        {2, 1, Texto("TEXTO LONGO"), 5},
        {2, 20, Texto("TEXTO LONGO"), 5, Alinhamento::Esquerda, true},
        {3, 1, [](const Linha&) { return std::optional<std::string>(); }},
        {4, 1, Texto("ABCDEF")},
        {4, 3, Texto("  ")},
        {5, 1, Texto("1234567890123"), 10, Alinhamento::Direita},
    };
    ImprimeCelulas(tabela, Linha{"CORTE", 0, false}, impressoras_, Ocasiao::Final, {.linha = 1, .coluna = 2});
    const charprint::Documento doc = trabalho_.Fechar().documento("RDprint1");
    // every cell one row lower and two columns to the right
    EXPECT_EQ(doc.row_text(1, 2), "  CORTE" + std::string(17, ' ') + "1.234,500");
    EXPECT_EQ(doc.row_text(1, 3), "  TEXTO LONGO        TEXTO");
    EXPECT_EQ(doc.row_text(1, 4), "");
    EXPECT_EQ(doc.row_text(1, 5), "  AB  EF");
    EXPECT_EQ(doc.row_text(1, 6), "  1234567890123");
}

// A cell moves on the occasions its layout names, and only while its
// condition holds.
TEST_F(CelulasTest, ExcecaoPorOcasiao) {
    const TabelaDeCelulas<Linha> tabela{
        {1, 1, Texto("SEMPRE"), 0, Alinhamento::Esquerda, false, Impressora::RDprint1, kComp17,
         {{Ocasiao::Final, 20}, {Ocasiao::Continuacao, 30, 2}}},
        {3, 1, Texto("DIVERSOS"), 0, Alinhamento::Esquerda, false, Impressora::RDprint1, kComp17,
         {{Ocasiao::Final, 20, 0, [](const Linha& l) { return !l.digitado; }}}},
    };
    struct Caso {
        Ocasiao ocasiao;
        bool digitado;
        int pagina_linha_sempre, coluna_sempre, coluna_diversos;
    } casos[] = {
        {Ocasiao::QuebraItens, false, 1, 1, 1},
        {Ocasiao::Final, false, 1, 20, 20},
        {Ocasiao::Final, true, 1, 20, 1},
        {Ocasiao::Continuacao, false, 2, 30, 1},
    };
    for (const Caso& c : casos) {
        ImprimeCelulas(tabela, Linha{"", 0, c.digitado}, impressoras_, c.ocasiao);
        const charprint::Documento& doc = rdprint1_.documento();
        const int pagina = doc.page_count();
        EXPECT_EQ(doc.text_at(pagina, c.pagina_linha_sempre, c.coluna_sempre, 6), "SEMPRE") << int(c.ocasiao);
        EXPECT_EQ(doc.text_at(pagina, 3, c.coluna_diversos, 8), "DIVERSOS") << int(c.ocasiao) << c.digitado;
        rdprint1_.Novapagina();
    }
}

// Each cell prints on its own component, in its own font: a font set goes
// through ImpF, the default font through Imp; the printer sees the bold
// cell's font in the ESC/P stream.
TEST_F(CelulasTest, ComponenteEFontePorCelula) {
    const TabelaDeCelulas<Linha> tabela{
        {1, 1, Texto("NO UM")},
        {2, 1, Texto("NEGRITO"), 0, Alinhamento::Esquerda, false, Impressora::RDprint2,
         TFonte{TTipoFonte::negrito}},
        {3, 1, Texto("PADRAO"), 0, Alinhamento::Esquerda, false, Impressora::RDprint2, kFontePadrao},
    };
    ImprimeCelulas(tabela, Linha{}, impressoras_);
    const charprint::Impressao impressao = trabalho_.Fechar();
    ASSERT_EQ(impressao.documentos.size(), 2u);
    EXPECT_EQ(impressao.documento("RDprint1").row_text(1, 1), "NO UM");
    const charprint::Documento& dois = impressao.documento("RDprint2");
    EXPECT_EQ(dois.row_text(1, 2), "NEGRITO");
    EXPECT_TRUE(dois.font_at(1, 2, 1).contem(TTipoFonte::negrito));
    EXPECT_TRUE(dois.font_at(1, 3, 1).contem(TTipoFonte::normal)) << dois.font_at(1, 3, 1).texto();
    const std::string escp = charprint::escp(dois);
    const std::size_t negrito = escp.find("\x1B" "E");
    ASSERT_NE(negrito, std::string::npos);
    EXPECT_LT(negrito, escp.find("NEGRITO"));
    EXPECT_LT(escp.find("NEGRITO"), escp.find("\x1B" "F")) << "bold ends after its cell";
}

TEST_F(CelulasTest, ComponenteAusenteEUmErroClaro) {
    const Impressoras so_um{&rdprint1_, nullptr};
    EXPECT_THROW(ImprimeCelulas(TabelaDeCelulas<Linha>{{1, 1, Texto("X"), 0, Alinhamento::Esquerda, false,
                                                        Impressora::RDprint2}},
                                Linha{}, so_um),
                 std::logic_error);
}

}  // namespace
}  // namespace impressao
