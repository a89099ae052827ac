/*
 * Checks that the UTF-8 helpers count and cut by character and convert to code points and to
 * cp1252, replacing what cannot be mapped instead of failing.
 */
#include "platform/rtl/utf8.hpp"

#include <gtest/gtest.h>

using namespace rtl;

TEST(Utf8, CountsAndCutsCharactersNotBytes) {
    struct Case { std::string text; std::size_t len; std::string left2, right2, mid; };
    const Case cases[] = {
        {"Março", 5, "Ma", "ço", "arç"},
        {"ÇÃO", 3, "ÇÃ", "ÃO", "ÃO"},
        {"abc", 3, "ab", "bc", "bc"},
        {"", 0, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::length(c.text), c.len);
        EXPECT_EQ(utf8::left(c.text, 2), c.left2);
        EXPECT_EQ(utf8::right(c.text, 2), c.right2);
        // The start counts from 0 here, and a length past the end is cut, so "abc" gives "bc".
        EXPECT_EQ(utf8::substr(c.text, 1, 3), c.mid);
    }
}

TEST(Utf8, InvalidBytesCountAsOneCharacterEach) {
    // 0xC3 opens a two-byte character, but "b" cannot continue it, so only that byte is replaced
    // and "b" survives.
    const std::string broken = std::string("a") + char(0xC3) + "b" + char(0xFF);
    EXPECT_EQ(utf8::length(broken), 4u);
    EXPECT_EQ(utf8::decode(broken), (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD}));
    EXPECT_EQ(utf8::encode(utf8::decode("São Paulo €")), "São Paulo €");
}

TEST(Utf8, Cp1252RoundTripAndUnmappableCharacters) {
    const std::string text = "Ação € “ok” – 50%";
    const std::string bytes = utf8::to_cp1252(text);
    EXPECT_EQ(bytes, "A\xE7\xE3o \x80 \x93ok\x94 \x96 50%");
    EXPECT_EQ(utf8::from_cp1252(bytes), text);
    EXPECT_EQ(utf8::to_cp1252("日本"), "??");
    // Byte 0x81 has no character in cp1252.
    EXPECT_EQ(utf8::from_cp1252("\x81"), "?");
}
