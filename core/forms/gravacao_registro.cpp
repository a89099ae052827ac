#include "core/forms/gravacao_registro.hpp"

#include <exception>

namespace formularios {

namespace {

// The frame of both: the steps in a transaction (the caller's, when one is
// running), committed; on failure rolled back, the record put back by
// recupera and the error passed on. The cache is cleared only after the
// commit.
template <class Passos, class Recupera>
void AplicaNaTransacao(data::TDataSet& tabela, Passos&& passos, Recupera&& recupera) {
    data::TDatabase& banco = tabela.Database();
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        passos();
        if (banco.InTransaction()) banco.Commit();
    } catch (...) {
        // Undoing must not hide the error that made it necessary.
        try {
            if (banco.InTransaction()) banco.Rollback();
        } catch (...) {
        }
        try {
            recupera();
        } catch (...) {
            // The save error is the one the user has to see.
        }
        throw;
    }
    tabela.CommitUpdates();
}

}  // namespace

void GravaRegistro(data::TDataSet& tabela, const TProcCommit& aoConfirmar) {
    AplicaNaTransacao(
        tabela,
        [&] {
            tabela.Post();
            tabela.ApplyUpdates();
            if (aoConfirmar) aoConfirmar(false);
        },
        [&] {
            if (tabela.Active() && !data::IsEditing(tabela.State())) tabela.Edit();
        });
}

void ExcluiRegistroAtual(data::TDataSet& tabela, const TProcCommit& aoConfirmar) {
    AplicaNaTransacao(
        tabela,
        [&] {
            tabela.Delete();
            tabela.ApplyUpdates();
            if (aoConfirmar) aoConfirmar(true);
        },
        [&] {
            if (tabela.Active()) tabela.CancelUpdates();
        });
}

}  // namespace formularios
