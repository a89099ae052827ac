#include "platform/charprint/escp.hpp"
#include "platform/charprint/rdprint.hpp"

#include <gtest/gtest.h>

#include <cstdio>

using namespace charprint;
using namespace std::string_literals;  // the byte strings hold NULs

namespace {

std::string hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        out += buf;
    }
    return out;
}

}  // namespace

// Checked by hand against the Epson ESC/P command reference.
TEST(Escp, SmallTwoPageDocumentMatchesHandCheckedBytes) {
    Trabalho job;
    TRDprint rd{job, "RDprint1", {4, 20, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S17cpp}};
    job.Abrir();
    rd.ImpF(1, 3, "Março", {TTipoFonte::comp17});
    rd.ImpF(3, 2, "ÁB", {TTipoFonte::normal, TTipoFonte::negrito});
    rd.Novapagina();
    rd.Imp(2, 1, "x");
    const std::string expected =
        "\x1B@"                        // initialise
        "\x1B" "2" "\x1B" "C\x04"      // 1/6" line spacing, form of 4 lines
        // row 1: column 3 at 17.14 cpi = 2 x 3.5/60" = 7/60", condensed on, accent transliterated
        "\x1B$\x07\x00" "\x0F" "Marco" "\r\n"
        "\r\n"                         // row 2 empty
        // row 3: column 2 = 3.5/60" rounded to 4/60", condensed off, bold on
        "\x1B$\x04\x00" "\x12" "\x1B" "E" "AB" "\r\n"
        "\f"                           // row 4 never printed: form feed ends the page
        // page 2, same geometry: nothing re-sent
        "\r\n"
        "\x1B$\x00\x00" "\x0F" "\x1B" "F" "x" "\r\n"
        "\f"
        "\x1B@"s;                       // leave the printer as found
    const std::string actual = escp(job.Fechar().documento("RDprint1"));
    EXPECT_EQ(hex(actual), hex(expected));
}

TEST(Escp, CodePageStylesAndGeometryChangesBetweenPages) {
    Trabalho job;
    TRDprint rd{job, "RDprint2", {2, 10, TTamanhoQteLPP::Seis, TFonteTamanhoPadrao::S10cpp}, Acentuacao::pc850};
    job.Abrir();
    rd.ImpF(1, 1, "Ç", {TTipoFonte::expandido, TTipoFonte::sublinhado});
    rd.ImpF(1, 5, "i", {TTipoFonte::italico, TTipoFonte::comp12});
    rd.TamanhoQteLPP(TTamanhoQteLPP::Oito);
    rd.TamanhoQteLinhas(3);
    rd.Novapagina();
    rd.ImpF(1, 2, "w", {TTipoFonte::comp20});
    rd.ImpF(1, 3, "f", {TTipoFonte::comp15});
    const std::string expected =
        "\x1B@"
        "\x1B(t\x03\x00\x01\x03\x00" "\x1Bt\x01"  // PC-850 as character table 1
        "\x1B" "2" "\x1B" "C\x02"
        "\x1B$\x00\x00" "\x1BW\x01" "\x1B-\x01" "\x80"                    // expanded, underlined Ç
        "\x1B$\x18\x00" "\x1BM" "\x1BW\x00" "\x1B" "4" "\x1B-\x00" "i"    // column 5 = 24/60", 12 cpi italic
        "\r\n\f"
        "\x1B" "0" "\x1B" "C\x03"                                       // page 2: 1/8", 3 lines
        "\x1B$\x06\x00" "\x0F" "\x1B" "5" "w"                            // 20 cpi = condensed 12 cpi
        "\x1B$\x0C\x00" "\x1Bg" "\x12" "f"                               // 15 cpi
        "\r\n\f"
        "\x1B@"s;
    EXPECT_EQ(hex(escp(job.Fechar().documento("RDprint2"))), hex(expected));
}

TEST(Escp, FormLongerThanEscCTakesEndsWithLineFeeds) {
    Trabalho job;
    TRDprint rd{job, "RDprint1", {130, 10, TTamanhoQteLPP::Oito, TFonteTamanhoPadrao::S10cpp}};
    job.Abrir();
    rd.Imp(2, 1, "a");
    const std::string expected = "\x1B@" "\x1B" "0" "\r\n" "\x1B$\x00\x00" "a\r\n"s + std::string(128, '\n') + "\x1B@";
    EXPECT_EQ(hex(escp(job.Fechar().documento("RDprint1"))), hex(expected));
}
