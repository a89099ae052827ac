#include "platform/charprint/accents.hpp"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <unordered_map>

namespace charprint {
namespace {

// One stand-in byte per character, so every cell keeps its column on paper.
const std::unordered_map<char32_t, char>& stand_ins() {
    // Each value must stay a single ASCII byte: 'Æ' gives 'A', not "AE", and '…' gives one '.'.
    static const std::unordered_map<char32_t, char> table = {
        {U'À', 'A'}, {U'Á', 'A'}, {U'Â', 'A'}, {U'Ã', 'A'}, {U'Ä', 'A'}, {U'Å', 'A'}, {U'Æ', 'A'},
        {U'Ç', 'C'}, {U'È', 'E'}, {U'É', 'E'}, {U'Ê', 'E'}, {U'Ë', 'E'}, {U'Ì', 'I'}, {U'Í', 'I'},
        {U'Î', 'I'}, {U'Ï', 'I'}, {U'Ð', 'D'}, {U'Ñ', 'N'}, {U'Ò', 'O'}, {U'Ó', 'O'}, {U'Ô', 'O'},
        {U'Õ', 'O'}, {U'Ö', 'O'}, {U'Ø', 'O'}, {U'Ù', 'U'}, {U'Ú', 'U'}, {U'Û', 'U'}, {U'Ü', 'U'},
        {U'Ý', 'Y'}, {U'ß', 's'}, {U'à', 'a'}, {U'á', 'a'}, {U'â', 'a'}, {U'ã', 'a'}, {U'ä', 'a'},
        {U'å', 'a'}, {U'æ', 'a'}, {U'ç', 'c'}, {U'è', 'e'}, {U'é', 'e'}, {U'ê', 'e'}, {U'ë', 'e'},
        {U'ì', 'i'}, {U'í', 'i'}, {U'î', 'i'}, {U'ï', 'i'}, {U'ñ', 'n'}, {U'ò', 'o'}, {U'ó', 'o'},
        {U'ô', 'o'}, {U'õ', 'o'}, {U'ö', 'o'}, {U'ø', 'o'}, {U'ù', 'u'}, {U'ú', 'u'}, {U'û', 'u'},
        {U'ü', 'u'}, {U'ý', 'y'}, {U'ÿ', 'y'}, {U'ª', 'a'}, {U'º', 'o'}, {U'°', 'o'}, {U'²', '2'},
        {U'³', '3'}, {U'¹', '1'}, {U'«', '<'}, {U'»', '>'}, {U'§', 'S'}, {U'µ', 'u'}, {U'×', 'x'},
        {U'÷', '/'}, {U'·', '.'}, {U'´', '\''}, {U'¨', '"'}, {U'‘', '\''}, {U'’', '\''}, {U'“', '"'},
        {U'”', '"'}, {U'–', '-'}, {U'—', '-'}, {U'…', '.'}, {U'€', 'E'}, {U'¢', 'c'}, {U'£', 'L'},
        {U'\u00A0', ' '}, {U'\u00AD', '-'}, {U'─', '-'}, {U'━', '-'}, {U'═', '='}, {U'│', '|'},
    };
    return table;
}

// One PC-850 byte, or 0 when the code page lacks the character.
char pc850_byte(char32_t cp) {
    struct Converter {
        iconv_t cd = iconv_open("CP850", "UTF-32LE");
        ~Converter() {
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        }
    };
    // An iconv descriptor carries conversion state and must not be used by two threads at once, so
    // each thread opens its own on first use.
    thread_local Converter conv;
    if (conv.cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("Página de código CP850 indisponível neste sistema");
    // Low byte first, to match UTF-32LE whatever the host's byte order: 'é' (U+00E9) becomes E9 00
    // 00 00.
    char in[4] = {char(cp & 0xFF), char((cp >> 8) & 0xFF), char((cp >> 16) & 0xFF), char((cp >> 24) & 0xFF)};
    char out[4] = {};
    char* pin = in;
    char* pout = out;
    std::size_t in_left = sizeof in;
    std::size_t out_left = sizeof out;
    // Returns the descriptor to its initial state, so a character that failed earlier cannot
    // affect this one.
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(conv.cd, &pin, &in_left, &pout, &out_left) == static_cast<std::size_t>(-1)) return 0;
    return sizeof out - out_left == 1 ? out[0] : 0;
}

}  // namespace

char transliterar(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    const auto it = stand_ins().find(cp);
    return it == stand_ins().end() ? '?' : it->second;
}

std::string codificar(std::u32string_view texto, Acentuacao acentuacao) {
    std::string out;
    out.reserve(texto.size());
    for (char32_t cp : texto) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        if (acentuacao == Acentuacao::pc850) {
            if (const char b = pc850_byte(cp); b != 0) {
                out.push_back(b);
                continue;
            }
        }
        out.push_back(transliterar(cp));
    }
    return out;
}

}  // namespace charprint
