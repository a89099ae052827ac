/*
 * Writes an optional journal, one line per event, to a file or to stderr. IniciaDiario must run
 * first: until it opens a destination, Anota does nothing.
 */
#include "core/host/diario.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/rtl/strutils.hpp"

namespace biblioteca {

namespace {
struct Diario {
    std::FILE* arquivo = nullptr;
    // True only for a file opened here; stderr is never closed.
    bool proprio = false;
    std::string nome;
    ~Diario() {
        if (arquivo && proprio) std::fclose(arquivo);
    }
};
// A local static is built on first use, so it is ready even during start-up of other globals.
Diario& diario() {
    static Diario d;
    return d;
}
}  // namespace

void IniciaDiario(std::string_view nome_biblioteca) {
    Diario& d = diario();
    // The name is replaced even when the journal is already open.
    d.nome = std::string(nome_biblioteca);
    if (d.arquivo) return;
    const char* destino = std::getenv("DOVR_LIBRARY_JOURNAL");
    if (!destino || !*destino) return;
    if (std::string_view(destino) == "-") {
        d.arquivo = stderr;
        return;
    }
    d.arquivo = std::fopen(destino, "a");
    d.proprio = d.arquivo != nullptr;
}

void Anota(std::string_view linha) {
    Diario& d = diario();
    if (!d.arquivo) return;
    // One event, one line: a line break inside the text is written escaped,
    // so no text can pass for a line of its own.
    std::string texto = d.nome + ": ";
    for (char c : linha) {
        if (c == '\n') texto += "\\n";
        else if (c == '\r') texto += "\\r";
        else texto += c;
    }
    texto += '\n';
    std::fwrite(texto.data(), 1, texto.size(), d.arquivo);
    // Flushed per line, so entries survive a crash of the host.
    std::fflush(d.arquivo);
}

bool DiarioAtivo() { return diario().arquivo != nullptr; }

const std::string& NomeBiblioteca() { return diario().nome; }

// Hides the value when the trimmed name is PASSWORD in any case: "password=abc" becomes
// "password=(oculto)". Other lines pass unchanged.
std::string ParametroParaDiario(std::string_view linha) {
    auto igual = linha.find('=');
    std::string nome(linha.substr(0, igual));
    if (igual != std::string_view::npos && rtl::SameText(rtl::Trim(nome), "PASSWORD"))
        return nome + "=(oculto)";
    return std::string(linha);
}

}  // namespace biblioteca
