/*
 * Prints text at row and column positions into pages that two printer components build inside one
 * shared job, then checks the pages, the journal and the plain text. Printing works only between
 * Abrir and Fechar, and Fechar hands back the finished documents together with the journal.
 * Geometry and default font belong to the component: they shape its pages as these are filled, and
 * the geometry outlasts the job.
 */
#include "platform/charprint/plain_text.hpp"
#include "platform/charprint/rdprint.hpp"

#include <gtest/gtest.h>

using namespace charprint;

namespace {

const TFonte comp17{TTipoFonte::comp17};

// The certificate form's two printers sharing one job.
struct HostForm : ::testing::Test {
    Trabalho job;
    // The braces give lines, columns, line pitch and default font. The job is declared above both
    // printers because they are built on it and members are constructed in order.
    TRDprint RDprint1{job, "RDprint1", {44, 136, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S17cpp}};
    TRDprint RDprint2{job, "RDprint2", {50, 92, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S10cpp}};
};

}  // namespace

TEST_F(HostForm, PrintingWithoutAnOpenJobIsAnError) {
    EXPECT_THROW(RDprint1.ImpF(1, 1, "X", comp17), ErroImpressao);
    EXPECT_THROW(RDprint1.Imp(1, 1, "X"), ErroImpressao);
    EXPECT_THROW(RDprint1.Novapagina(), ErroImpressao);
    EXPECT_THROW(job.Fechar(), ErroImpressao);
    try {
        RDprint2.ImpF(1, 1, "X", comp17);
        FAIL();
    } catch (const ErroImpressao& e) {
        // The message names the component and the method, so a form with several printers shows
        // which call failed.
        EXPECT_NE(std::string(e.what()).find("Nenhum trabalho de impressão aberto: RDprint2.ImpF"), std::string::npos);
    }

    job.Abrir("Certificado");
    EXPECT_THROW(job.Abrir("Outro"), ErroImpressao);  // one job at a time
    // The refused second Abrir has not replaced the title of the job already open.
    EXPECT_EQ(job.titulo(), "Certificado");
    RDprint1.ImpF(1, 1, "X", comp17);
    job.Fechar();
    EXPECT_THROW(RDprint1.ImpF(1, 1, "Y", comp17), ErroImpressao);  // closed again
}

TEST_F(HostForm, EachComponentGetsItsOwnPagesInTheSharedJob) {
    job.Abrir("Guia", Destino::visualizar);
    RDprint2.ImpF(1, 1, "GUIA", comp17);
    RDprint1.ImpF(1, 1, "CERT", comp17);
    RDprint1.Novapagina();
    RDprint1.ImpF(2, 1, "CERT 2", comp17);
    const Impressao done = job.Fechar();

    EXPECT_EQ(done.titulo, "Guia");
    EXPECT_EQ(done.destino, Destino::visualizar);
    // Documents stand in the order in which the components first printed, so RDprint2 comes before
    // RDprint1.
    ASSERT_EQ(done.documentos.size(), 2u);
    EXPECT_EQ(done.documentos[0].impressora, "RDprint2");
    EXPECT_EQ(done.documento("RDprint1").page_count(), 2);
    EXPECT_EQ(done.documento("RDprint1").row_text(2, 2), "CERT 2");
    EXPECT_EQ(done.documento("RDprint2").page_count(), 1);

    // a new job starts from nothing
    job.Abrir();
    EXPECT_EQ(RDprint1.documento().page_count(), 0);
    // RDprint1 printed nothing in this job, so the result has no document for it and the lookup
    // throws, whereas documento() on the component just showed zero pages.
    EXPECT_THROW(job.Fechar().documento("RDprint1"), std::out_of_range);
}

TEST_F(HostForm, MultiPageJobWithEmptyPagesAndFormFeedsInPlainText) {
    job.Abrir();
    RDprint1.ImpF(2, 3, "PAGINA 1", comp17);
    EXPECT_EQ(RDprint1.Novapagina(), 2);
    EXPECT_EQ(RDprint1.Novapagina(), 3);  // page 2 stays empty
    RDprint1.ImpF(1, 1, "PAGINA 3", comp17);
    EXPECT_EQ(RDprint1.Novapagina(), 4);  // last page empty too
    const Documento doc = job.Fechar().documento("RDprint1");
    ASSERT_EQ(doc.page_count(), 4);
    EXPECT_TRUE(doc.pagina(2).vazia());
    // Row 1 of page 1 is empty and gives the first newline; rows after the last printed one are
    // not written. Form feeds stand between pages, so four pages have three, and the last one is
    // followed by the empty page 4.
    EXPECT_EQ(texto_simples(doc), "\n  PAGINA 1\n\f\fPAGINA 3\n\f");
    EXPECT_THROW(doc.pagina(5), std::out_of_range);
}

TEST_F(HostForm, NovapaginaBeforeAnyTextEndsAnEmptyFirstPage) {
    job.Abrir();
    // Novapagina returns the number of the page it starts. Page 1 counts although nothing was
    // printed on it.
    EXPECT_EQ(RDprint2.Novapagina(), 2);
    RDprint2.Imp(1, 1, "X");
    EXPECT_EQ(job.Fechar().documento("RDprint2").page_count(), 2);
}

TEST_F(HostForm, DefaultFontFillsInSetsWithoutAPitch) {
    job.Abrir();
    RDprint1.Imp(1, 1, "A");                                    // S17cpp
    RDprint1.ImpF(1, 2, "B", {TTipoFonte::negrito});            // style only: default pitch
    RDprint1.ImpF(1, 3, "C", {TTipoFonte::normal});
    RDprint1.ImpF(1, 4, "D", {TTipoFonte::expandido});
    RDprint1.ImpF(1, 5, "E", {TTipoFonte::comp12, TTipoFonte::comp20});  // densest wins
    RDprint2.Imp(1, 1, "F");                                    // S10cpp
    // The new default reaches only text printed afterwards; "F" on page 1 keeps its font.
    RDprint2.FonteTamanhoPadrao(TFonteTamanhoPadrao::S05cpp);
    RDprint2.Novapagina();
    RDprint2.Imp(1, 1, "G");
    const auto& d1 = RDprint1.documento();
    EXPECT_EQ(d1.font_at(1, 1, 1), comp17);
    EXPECT_EQ(d1.font_at(1, 1, 2), (TFonte{TTipoFonte::negrito, TTipoFonte::comp17}));
    // Normal counts as a pitch of its own, so comp17 is not added here as it is to negrito and
    // expandido.
    EXPECT_EQ(d1.font_at(1, 1, 3), TFonte{TTipoFonte::normal});
    EXPECT_EQ(d1.font_at(1, 1, 4), (TFonte{TTipoFonte::expandido, TTipoFonte::comp17}));
    EXPECT_EQ(d1.font_at(1, 1, 5), TFonte{TTipoFonte::comp20});
    EXPECT_EQ(RDprint2.documento().font_at(1, 1, 1), TFonte{TTipoFonte::normal});
    // S05cpp is expressed as two styles together, normal and expandido, where S10cpp gave normal
    // alone.
    EXPECT_EQ(RDprint2.documento().font_at(2, 1, 1), (TFonte{TTipoFonte::normal, TTipoFonte::expandido}));
}

TEST_F(HostForm, GeometryChangeOnAnOpenJob) {
    job.Abrir();
    // nothing printed yet: the change applies to the current page
    RDprint1.TamanhoQteLPP(TTamanhoQteLPP::Oito);
    RDprint1.TamanhoQteLinhas(48);
    RDprint1.TamanhoQteColunas(155);
    RDprint1.FonteTamanhoPadrao(TFonteTamanhoPadrao::S20cpp);
    EXPECT_TRUE(RDprint1.ImpF(48, 150, "2026", comp17));  // beyond the host's 44 x 136

    // once printed, the page keeps its geometry; the next pages take the new one
    RDprint1.TamanhoQteLinhas(20);
    RDprint1.TamanhoQteColunas(40);
    // Row 30 and column 100 lie outside the new 20 x 40 but inside the 48 x 155 that page 1 was
    // printed with.
    EXPECT_TRUE(RDprint1.ImpF(30, 100, "AINDA CABE", comp17));
    RDprint1.Novapagina();
    EXPECT_FALSE(RDprint1.ImpF(30, 1, "NAO CABE", comp17));
    // Clipped text still returns true, since part of it was printed: columns 38 to 40 take "COR".
    // False means that nothing was printed.
    EXPECT_TRUE(RDprint1.ImpF(20, 38, "CORTADO", comp17));

    // an empty page follows a change made after Novapagina
    RDprint1.Novapagina();
    RDprint1.TamanhoQteLinhas(10);

    const auto& doc = RDprint1.documento();
    EXPECT_EQ(doc.pagina(1).geometria(), (Geometria{48, 155, TTamanhoQteLPP::Oito, TFonteTamanhoPadrao::S20cpp}));
    EXPECT_EQ(doc.pagina(2).geometria(), (Geometria{20, 40, TTamanhoQteLPP::Oito, TFonteTamanhoPadrao::S20cpp}));
    // Page 3 was still empty when the line count changed to 10, so it took the new value without
    // another Novapagina.
    EXPECT_EQ(doc.pagina(3).geometria().linhas, 10);
    EXPECT_EQ(doc.row_text(2, 20), std::string(37, ' ') + "COR");

    // bad values are refused and change nothing
    EXPECT_THROW(RDprint1.TamanhoQteLinhas(0), std::invalid_argument);
    EXPECT_THROW(RDprint1.TamanhoQteColunas(-5), std::invalid_argument);
    EXPECT_EQ(RDprint1.TamanhoQteLinhas(), 10);
    EXPECT_EQ(RDprint1.TamanhoQteColunas(), 40);

    // the geometry stays on the component after the job, for the next one
    job.Fechar();
    job.Abrir();
    RDprint1.Imp(1, 1, "X");
    EXPECT_EQ(RDprint1.documento().pagina(1).geometria().linhas, 10);
    EXPECT_EQ(RDprint2.TamanhoQteLinhas(), 50);  // the other printer is untouched
}

TEST_F(HostForm, JournalMarksDroppedAndClippedCalls) {
    job.Abrir();
    EXPECT_TRUE(RDprint1.ImpF(35, 30, "123", comp17));
    // Row 50 is below the last of the 44 lines, so the whole call is dropped, yet it is still
    // journalled.
    EXPECT_FALSE(RDprint1.ImpF(50, 64, "SAO PAULO", {TTipoFonte::normal}));
    EXPECT_TRUE(RDprint1.ImpF(44, 130, "Março 2026", comp17));
    RDprint1.Novapagina();
    EXPECT_FALSE(RDprint2.Imp(1, 93, "X"));
    const Impressao done = job.Fechar();
    // The journal keeps the calls of both printers in the order they were made, each with the page
    // it was made on. Clipped calls are marked apart from dropped ones although ImpF returned true
    // for them.
    EXPECT_EQ(journal_text(done.diario),
              "RDprint1 p1 ImpF(35, 30, \"123\", [comp17])\n"
              "RDprint1 p1 ImpF(50, 64, \"SAO PAULO\", [normal]) DESCARTADA\n"
              "RDprint1 p1 ImpF(44, 130, \"Março 2026\", [comp17]) CORTADA\n"
              "RDprint1 p2 Novapagina()\n"
              "RDprint2 p1 Imp(1, 93, \"X\") DESCARTADA\n");
    // Columns 130 to 136 leave room for seven characters. They are counted as characters and not
    // as UTF-8 bytes, or the two-byte ç would cost one more.
    EXPECT_EQ(done.documento("RDprint1").row_text(1, 44), std::string(129, ' ') + "Março 2");
}

TEST_F(HostForm, RightAlignedTextAndRules) {
    RDprint2.TamanhoQteColunas(80);
    job.Abrir("Impressão de Pedidos");
    RDprint2.ImpF(1, 2, "PEDIDO 123", {TTipoFonte::normal});
    // The column given is where the text ends: 15 characters ending at 80 start at 66.
    EXPECT_TRUE(RDprint2.ImpDireita(1, 80, "DATA 17/12/2026", {TTipoFonte::normal}));
    EXPECT_TRUE(RDprint2.LinhaHorizontal(2, 1, 80));
    EXPECT_TRUE(RDprint2.ImpDireita(3, 80, "UNITÁRIO"));
    // Twelve characters ending at column 3 would start at -8. The text is dropped whole, not
    // clipped on the left.
    EXPECT_FALSE(RDprint2.ImpDireita(4, 3, "LONGO DEMAIS"));  // would start before column 1
    // An end column before the start column is a caller's error and throws, unlike text that
    // merely falls off the page.
    EXPECT_THROW(RDprint2.LinhaHorizontal(5, 10, 9), std::invalid_argument);
    const auto& doc = RDprint2.documento();
    EXPECT_EQ(doc.text_at(1, 1, 66, 15), "DATA 17/12/2026");
    EXPECT_EQ(doc.text_at(1, 3, 73, 8), "UNITÁRIO");
    std::string rule;
    // The rule character takes three bytes in UTF-8, so it is appended as a string: 80 columns
    // make 240 bytes.
    for (int i = 0; i < 80; ++i) rule += "─";
    EXPECT_EQ(doc.row_text(1, 2), rule);
}
