/*
 * Exercises a page kept as a grid of one-character cells, each with its own font, counted from row
 * 1 and column 1. A write lays text along one row from a given cell and reports whether it fitted,
 * was clipped at the right edge or was dropped; the tests then read characters and fonts back from
 * the cells. Writes may come in any order, a later one winning cell by cell, and the geometry can
 * change only until text is on the page.
 */
#include "platform/charprint/page.hpp"

#include <gtest/gtest.h>

using namespace charprint;

namespace {

const TFonte comp17{TTipoFonte::comp17};
const TFonte normal{TTipoFonte::normal};

Pagina page(int lines = 10, int cols = 20) { return Pagina{Geometria{lines, cols, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S17cpp}}; }

}  // namespace

TEST(Pagina, LaterWriteReplacesEarlierCellsOneByOne) {
    Pagina p = page();
    p.escrever(1, 1, "ABCDEFGH", comp17);
    p.escrever(1, 3, "xy", normal);     // inside: only two cells change
    p.escrever(1, 7, "1234", normal);   // overlaps the tail and runs on
    p.escrever(1, 12, "", normal);      // empty text changes nothing
    EXPECT_EQ(p.row_text(1), "ABxyEF1234");
    EXPECT_EQ(p.font_at(1, 2), comp17);
    EXPECT_EQ(p.font_at(1, 3), normal);
    EXPECT_EQ(p.font_at(1, 6), comp17);
    EXPECT_EQ(p.font_at(1, 7), normal);
    EXPECT_EQ(p.font_at(1, 11), TFonte{});  // never written
    // blanks written over text erase it
    p.escrever(1, 2, "   ", comp17);
    EXPECT_EQ(p.row_text(1), "A   EF1234");
    // text_at returns the full width asked for, 34 and three blanks, whereas row_text leaves out
    // the unwritten rest of the row.
    EXPECT_EQ(p.text_at(1, 9, 5), "34   ");
}

TEST(Pagina, PlacementsOutsideThePageAreDroppedWholeAndOverrunsClipped) {
    struct Case { int row, col; const char* text; Colocacao result; const char* row_after; };
    // Column 18 of 20 leaves three cells, so ABCDE is clipped to ABC, while a negative column
    // drops the whole text instead of showing its tail. The 20-character row fits exactly and does
    // not count as clipped.
    const Case cases[] = {
        {0, 1, "ZERO", Colocacao::descartada, ""},
        {11, 1, "ABAIXO", Colocacao::descartada, ""},
        {-3, 5, "NEG", Colocacao::descartada, ""},
        {5, 0, "COL0", Colocacao::descartada, ""},
        {5, 21, "DEPOIS", Colocacao::descartada, ""},
        {5, -2, "ANTES", Colocacao::descartada, ""},
        {5, 18, "ABCDE", Colocacao::cortada, "                 ABC"},
        {5, 20, "ÇÃO", Colocacao::cortada, "                   Ç"},
        {10, 1, "12345678901234567890", Colocacao::colocada, "12345678901234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.row) + "," + std::to_string(c.col));
        Pagina p = page();
        EXPECT_EQ(p.escrever(c.row, c.col, c.text, comp17), c.result);
        if (c.result == Colocacao::descartada) {
            EXPECT_TRUE(p.vazia());
        } else {
            EXPECT_EQ(p.row_text(c.row), c.row_after);
        }
    }
}

TEST(Pagina, WritesInAnyOrderGoingBackUpThePage) {
    Pagina p = page();
    p.escrever(9, 2, "RODAPE", comp17);   // footer first
    p.escrever(2, 2, "ITEM 1", comp17);
    p.escrever(3, 12, "9,50", comp17);    // later column first
    p.escrever(3, 2, "ITEM 2", comp17);
    p.escrever(8, 2, "CONTINUA...", comp17);
    // This is the highest row number in use, not the row written last, which is 8.
    EXPECT_EQ(p.ultima_linha(), 9);
    EXPECT_EQ(p.row_text(1), "");
    EXPECT_EQ(p.row_text(2), " ITEM 1");
    EXPECT_EQ(p.row_text(3), " ITEM 2    9,50");
    EXPECT_EQ(p.row_text(8), " CONTINUA...");
    EXPECT_EQ(p.row_text(9), " RODAPE");
}

TEST(Pagina, OneCellPerCharacterAndControlsAsBlanks) {
    Pagina p = page();
    p.escrever(1, 1, "Março", comp17);
    p.escrever(1, 6, "|", comp17);  // right after the 5 cells of "Março"
    EXPECT_EQ(p.text_at(1, 1, 6), "Março|");
    EXPECT_EQ(p.text_at(1, 4, 1), "ç");

    // Tab, CR, LF and DEL take one blank cell each. The literal is split because D would otherwise
    // be read as part of the hex escape.
    p.escrever(2, 1, "A\tB\r\nC\x7F" "D", comp17);
    EXPECT_EQ(p.row_text(2), "A B  C D");

    p.escrever(3, 1, std::string("x") + char(0xFF) + "y", comp17);  // a broken byte is one cell
    EXPECT_EQ(p.row_text(3), "x\uFFFDy");

    EXPECT_EQ(p.escrever(4, 16, "AÇÚCAR", comp17), Colocacao::cortada);  // 6 characters, 5 cells left
    EXPECT_EQ(p.text_at(4, 16, 5), "AÇÚCA");
}

TEST(Pagina, GeometryChangesOnlyWhileEmptyAndMustBePositive) {
    Pagina p = page();
    p.mudar_geometria({5, 30, TTamanhoQteLPP::Oito, TFonteTamanhoPadrao::S10cpp});
    EXPECT_EQ(p.geometria().colunas, 30);
    EXPECT_THROW(p.mudar_geometria({0, 30}), std::invalid_argument);
    EXPECT_THROW(p.mudar_geometria({5, -1}), std::invalid_argument);
    p.escrever(1, 1, "X", normal);
    // The values must be valid here: invalid_argument derives from logic_error, so bad numbers
    // could satisfy this check without proving that a written page refuses the change.
    EXPECT_THROW(p.mudar_geometria({6, 30}), std::logic_error);
    EXPECT_EQ(p.geometria().linhas, 5);
}
