/*
 * Turns a document into one ESC/P byte string that opens and closes with the ESC @ reset. escp
 * walks the pages in order, sends line spacing and form length when they differ from the page
 * before, then goes row by row; for each run it sets the position, then the font, then appends the
 * encoded text. One Estado lives across all pages as a mirror of what the printer was last told,
 * and mudar sends the differences from it. Any new command that changes pitch or style has to
 * update that mirror too.
 */
#include "platform/charprint/escp.hpp"

#include "platform/charprint/accents.hpp"
#include "platform/charprint/runs.hpp"

namespace charprint {
namespace {

constexpr char ESC = '\x1B';

enum class Pitch { p10, p12, p15 };

// What the printer is set to; only changes are sent.
struct Estado {
    // These defaults have to match the printer's state after ESC @, because the first run is
    // compared with them; a wrong one would leave a needed command unsent.
    Pitch pitch = Pitch::p10;
    bool condensado = false;
    bool expandido = false;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
};

Estado estado_de(TFonte f) {
    Estado e;
    // Tested densest first, like resolver, so one pitch wins if a set names several. A set with
    // `normal` alone takes no branch and keeps 10 cpi.
    if (f.contem(TTipoFonte::comp20)) {
        e.pitch = Pitch::p12;  // condensed 12 cpi is 20 cpi
        e.condensado = true;
    } else if (f.contem(TTipoFonte::comp17)) {
        e.condensado = true;  // condensed 10 cpi is 17.14 cpi
    } else if (f.contem(TTipoFonte::comp15)) {
        e.pitch = Pitch::p15;
    } else if (f.contem(TTipoFonte::comp12)) {
        e.pitch = Pitch::p12;
    }
    e.expandido = f.contem(TTipoFonte::expandido);
    e.negrito = f.contem(TTipoFonte::negrito);
    e.italico = f.contem(TTipoFonte::italico);
    e.sublinhado = f.contem(TTipoFonte::sublinhado);
    return e;
}

void mudar(std::string& out, Estado& atual, const Estado& novo) {
    if (novo.pitch != atual.pitch) {
        out += ESC;
        out += novo.pitch == Pitch::p10 ? 'P' : novo.pitch == Pitch::p12 ? 'M' : 'g';
    }
    // Pitch and condensed are compared separately: comp12 to comp20 sends just 0x0F, as both use
    // 12 cpi, while comp17 to comp20 sends just ESC M.
    if (novo.condensado != atual.condensado) out += novo.condensado ? '\x0F' : '\x12';
    if (novo.expandido != atual.expandido) {
        out += ESC;
        out += 'W';
        // Appended as a char, so the zero byte really enters the stream; appended as a C string it
        // would add nothing.
        out += novo.expandido ? '\x01' : '\x00';
    }
    if (novo.negrito != atual.negrito) {
        out += ESC;
        out += novo.negrito ? 'E' : 'F';
    }
    if (novo.italico != atual.italico) {
        out += ESC;
        out += novo.italico ? '4' : '5';
    }
    if (novo.sublinhado != atual.sublinhado) {
        out += ESC;
        out += '-';
        out += novo.sublinhado ? '\x01' : '\x00';
    }
    atual = novo;
}

// ESC C takes at most 127 lines; a longer form is ended by line feeds.
constexpr int kMaxFormLines = 127;

void geometria(std::string& out, const Geometria& g) {
    out += ESC;
    // Spacing goes before the length, because ESC C counts lines of the spacing in force: 66 lines
    // are 11 inches at 6 per inch but 8.25 at 8.
    out += g.lpp == TTamanhoQteLPP::Oito ? '0' : '2';
    if (g.linhas <= kMaxFormLines) {
        out += ESC;
        out += 'C';
        out += static_cast<char>(g.linhas);
    }
}

void posicionar(std::string& out, const Geometria& g, int coluna) {
    // An odd 1/120 position rounds up: 7 gives (7 + 1) / 2 = 4, while 12 gives 13 / 2 = 6.
    const int unidades_60 = (posicao_120(g, coluna) + 1) / 2;  // ESC $ counts 1/60 inch
    out += ESC;
    out += '$';
    // Low byte first: 300 goes out as 44, then 1.
    out += static_cast<char>(unidades_60 % 256);
    out += static_cast<char>(unidades_60 / 256);
}

}  // namespace

std::string escp(const Documento& documento) {
    std::string out{ESC, '@'};
    if (documento.acentuacao == Acentuacao::pc850) {
        // assign PC-850 to character table 1, then select table 1
        out += std::string{ESC, '(', 't', '\x03', '\x00', '\x01', '\x03', '\x00'};
        out += std::string{ESC, 't', '\x01'};
    }
    Estado estado;
    const Geometria* anterior = nullptr;
    for (const Pagina& pagina : documento.paginas) {
        const Geometria& g = pagina.geometria();
        // Columns and default pitch are not compared, since each run brings its own position and
        // font.
        if (!anterior || anterior->lpp != g.lpp || anterior->linhas != g.linhas) geometria(out, g);
        anterior = &g;
        const auto& linhas = pagina.linhas();
        for (int row = 1; row <= pagina.ultima_linha(); ++row) {
            if (const auto it = linhas.find(row); it != linhas.end()) {
                for (const Trecho& t : trechos(it->second)) {
                    // The position is absolute, so neither the previous run's end nor its pitch
                    // shifts this one.
                    posicionar(out, g, t.coluna);
                    mudar(out, estado, estado_de(t.fonte));
                    out += codificar(t.texto, documento.acentuacao);
                }
            }
            // Sent for rows without text as well, or later rows would move up.
            out += "\r\n";
        }
        if (g.linhas <= kMaxFormLines) {
            out += '\f';
        } else {
            // Rows up to the last printed one have already fed the paper, so the rest is added
            // here: 200 lines with 150 used gives 150 + 50 feeds.
            out.append(static_cast<std::size_t>(g.linhas - pagina.ultima_linha()), '\n');
        }
    }
    out += std::string{ESC, '@'};
    return out;
}

}  // namespace charprint
