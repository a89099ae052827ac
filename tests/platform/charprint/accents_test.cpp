#include "platform/charprint/accents.hpp"

#include "platform/rtl/utf8.hpp"

#include <gtest/gtest.h>

using namespace charprint;

TEST(Acentos, PortugueseLettersInPc850OrAsAscii) {
    const std::u32string text = rtl::utf8::decode("ÇÃO ção Nº 1ª São é─€✓");
    EXPECT_EQ(codificar(text, Acentuacao::transliterar), "CAO cao No 1a Sao e-E?");
    // PC-850: Ç 80, Ã C7, ç 87, ã C6, º A7, ª A6, é 82, ─ C4; € and ✓ are not in the page
    EXPECT_EQ(codificar(text, Acentuacao::pc850),
              "\x80\xC7O \x87\xC6o N\xA7 1\xA6 S\xC6o \x82\xC4" "E?");
}

TEST(Acentos, EveryCharacterStaysOneByte) {
    // one byte per cell keeps columns in place on paper
    for (const char* s : {"ÁÉÍÓÚáéíóúÂÊÔâêôÀàÜü", "«»…–—“”‘’", "\u00A0ßæÆ"}) {
        const std::u32string text = rtl::utf8::decode(s);
        EXPECT_EQ(codificar(text, Acentuacao::transliterar).size(), text.size()) << s;
        EXPECT_EQ(codificar(text, Acentuacao::pc850).size(), text.size()) << s;
    }
}
