#include "integration/payment_links/bloco_conexao.hpp"

#include <libpq-fe.h>

namespace links_pagamento {

namespace {

constexpr const char* kPontoDoBloco = "dovr_link_pagamento";

// A transaction of the block's own that is rolled back unless committed.
class TransacaoPropria {
public:
    explicit TransacaoPropria(data::TDatabase& conexao) : conexao_(conexao) { conexao_.StartTransaction(); }
    ~TransacaoPropria() {
        if (!confirmada_ && conexao_.InTransaction()) {
            try {
                conexao_.Rollback();
            } catch (...) {
                // the error that ended the block is the one the caller sees
            }
        }
    }
    void Confirma() {
        confirmada_ = true;
        conexao_.Commit();
    }

private:
    data::TDatabase& conexao_;
    bool confirmada_ = false;
};

// A savepoint in the caller's transaction, rolled back to unless released.
class PontoDeSalvamento {
public:
    explicit PontoDeSalvamento(data::TDatabase& conexao) : conexao_(conexao) {
        conexao_.ExecuteDirect(std::string("SAVEPOINT ") + kPontoDoBloco);
    }
    ~PontoDeSalvamento() {
        if (liberado_) return;
        try {
            conexao_.ExecuteDirect(std::string("ROLLBACK TO SAVEPOINT ") + kPontoDoBloco);
            conexao_.ExecuteDirect(std::string("RELEASE SAVEPOINT ") + kPontoDoBloco);
        } catch (...) {
            // the error that ended the block is the one the caller sees
        }
    }
    void Libera() {
        conexao_.ExecuteDirect(std::string("RELEASE SAVEPOINT ") + kPontoDoBloco);
        liberado_ = true;
    }

private:
    data::TDatabase& conexao_;
    bool liberado_ = false;
};

}  // namespace

bool TransacaoAberta(const data::TDatabase& conexao) {
    if (conexao.InTransaction()) return true;
    return conexao.Handle() && PQtransactionStatus(conexao.Handle()) != PQTRANS_IDLE;
}

void ExecutaBloco(data::TDatabase& conexao, const std::function<void()>& escreve) {
    if (TransacaoAberta(conexao)) {
        PontoDeSalvamento ponto(conexao);
        escreve();
        ponto.Libera();
        return;
    }
    TransacaoPropria transacao(conexao);
    escreve();
    transacao.Confirma();
}

}  // namespace links_pagamento
