/*
 * Supplies text, month-name, date and rounding helpers that keep no state between calls. Padding
 * and justification measure decoded characters, so an accented letter takes one column. Trimming
 * and digit filtering work on bytes, which is enough because blanks and ASCII digits never occur
 * inside a multi-byte UTF-8 sequence.
 */
#include "core/shared/rotinas.hpp"

#include "platform/rtl/utf8.hpp"

#include <cfenv>
#include <cmath>

namespace Rotinas {

std::string SomenteDigitos(std::string_view Texto) {
    std::string out;
    for (char c : Texto)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string TiraEspacosEsquerda(std::string_view Texto) {
    const auto first = Texto.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(Texto.substr(first));
}

std::string TiraEspacosDireita(std::string_view Texto) {
    const auto last = Texto.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(Texto.substr(0, last + 1));
}

std::string TiraEspacos(std::string_view Texto) {
    return TiraEspacosEsquerda(TiraEspacosDireita(Texto));
}

std::string AlinhaDireita(std::string_view Texto, int Largura) {
    // A text wider than Largura makes this negative, which ReplicaCaractere turns into no padding.
    const int falta = Largura - static_cast<int>(rtl::utf8::length(Texto));
    return ReplicaCaractere(' ', falta) + TiraEspacos(Texto);
}

std::string ReplicaCaractere(char Caractere, int Quantidade) {
    // The sign is tested before the cast, since a negative count would become a huge size_t.
    return Quantidade > 0 ? std::string(static_cast<std::size_t>(Quantidade), Caractere) : std::string();
}

std::string ReplicaTexto(std::string_view Texto, int Quantidade) {
    std::string out;
    for (int i = 0; i < Quantidade; ++i) out += Texto;
    return out;
}

std::string NomeMes(int Mes) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                        "Maio",    "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",  "Novembro", "Dezembro"};
    return Mes >= 1 && Mes <= 12 ? nomes[Mes - 1] : std::string();
}

void DecodificaDataHora(TDataHora& Partes, rtl::TDateTime DataHora) {
    const auto p = rtl::ToParts(DataHora);
    Partes = {static_cast<std::uint16_t>(p.year),   static_cast<std::uint16_t>(p.month),
              static_cast<std::uint16_t>(p.day),    static_cast<std::uint16_t>(p.hour),
              static_cast<std::uint16_t>(p.minute), static_cast<std::uint16_t>(p.second),
              static_cast<std::uint16_t>(p.millisecond)};
}

std::string JustificaTexto(std::string_view Texto, int Largura) {
    std::u32string t = rtl::utf8::decode(Texto);
    const auto largura = static_cast<std::size_t>(Largura < 0 ? 0 : Largura);
    if (t.size() >= largura) return rtl::utf8::encode(t.substr(0, largura));
    // With no blank there is no gap to widen, so a single word comes back shorter than Largura.
    if (t.find(U' ') == std::u32string::npos) return std::string(Texto);
    // Each gap from the left gets one extra blank in turn; once the scan has
    // passed the last gap, what is still missing goes in at the scan position.
    std::size_t p = 0;
    while (t.size() < largura) {
        const auto blank = p < t.size() ? t.find(U' ', p) : std::u32string::npos;
        if (blank != std::u32string::npos) {
            t.insert(blank + 1, 1, U' ');
            // Steps over the blank found and the one just added, so the next search reaches a
            // later blank: "a b c" in 7 becomes "a  b c", then "a  b  c".
            p = blank + 2;
        } else {
            // The scan never returns to the first gap: "a b" in 6 widens its gap once, then gets
            // its last two blanks here, just before the "b".
            t.insert(std::min(p, t.size()), 1, U' ');
            p += 1;
        }
    }
    return rtl::utf8::encode(t);
}

double ArredondaDecimais(std::uint8_t Casas, double Valor) {
    // The whole computation runs in the processor's default mode (to nearest,
    // ties to even), whatever mode a caller may have left set.
    struct ModoPadrao {
        // This initializer runs before the constructor body, so it holds the caller's mode; the
        // destructor puts that back on return.
        int anterior = std::fegetround();
        ModoPadrao() { std::fesetround(FE_TONEAREST); }
        ~ModoPadrao() { std::fesetround(anterior); }
    } modo;
    const float f = std::pow(10.0f, static_cast<float>(Casas));
    const long double produto = static_cast<long double>(Valor) * static_cast<long double>(f);
    // nearbyintl follows the current rounding mode, hence the guard above: 0.125 with 2 places
    // gives 12.5, which goes to 12 and returns 0.12.
    return static_cast<double>(std::nearbyintl(produto) / static_cast<long double>(f));
}

rtl::TDateTime PrimeiroDiaMes(rtl::TDateTime Data) { return rtl::StartOfTheMonth(Data); }

}  // namespace Rotinas
