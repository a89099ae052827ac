#pragma once
// The library bound by DBSync for a print gets its LibExit on every way out.
#include <libpq-fe.h>

#include "host/biblioteca_carregada.hpp"

namespace host {

class LigacaoDaBiblioteca {
public:
    LigacaoDaBiblioteca(const BibliotecaCarregada& biblioteca, PGconn* conexao) : biblioteca_(biblioteca) {
        biblioteca_.DBSync(conexao);
    }
    ~LigacaoDaBiblioteca() {
        if (ligada_) biblioteca_.LibExit();
    }
    LigacaoDaBiblioteca(const LigacaoDaBiblioteca&) = delete;
    LigacaoDaBiblioteca& operator=(const LigacaoDaBiblioteca&) = delete;

    void Encerra() {
        ligada_ = false;
        biblioteca_.LibExit();
    }

private:
    const BibliotecaCarregada& biblioteca_;
    bool ligada_ = true;
};

}  // namespace host
