#pragma once
// The scopes of the host's print road: a library bound by DBSync gets its
// LibExit on every way out, and the host's transaction is rolled back unless
// the print reached its commit.
#include <libpq-fe.h>

#include "host/biblioteca_carregada.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"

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

class TransacaoDoHost {
public:
    explicit TransacaoDoHost(data::TDatabase& banco) : banco_(banco) { banco_.StartTransaction(); }
    ~TransacaoDoHost() {
        if (!banco_.InTransaction()) return;
        try {
            banco_.Rollback();
        } catch (const data::EDatabaseError&) {
            // the connection is gone, and the server undid the transaction with it
        }
    }
    TransacaoDoHost(const TransacaoDoHost&) = delete;
    TransacaoDoHost& operator=(const TransacaoDoHost&) = delete;

    void Confirma() { banco_.Commit(); }

private:
    data::TDatabase& banco_;
};

}  // namespace host
