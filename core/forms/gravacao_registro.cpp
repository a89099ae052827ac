#include "core/forms/gravacao_registro.hpp"

#include <optional>

#include "platform/data/transaction_scope.hpp"

namespace formularios {

namespace {

// The frame of both: the steps in a transaction that also ends the
// caller's, if one is running; on failure rolled back, the record put back
// by recupera and the error passed on. The cache is cleared only after the
// commit.
template <class Passos, class Recupera>
void AplicaNaTransacao(data::TDataSet& tabela, Passos&& passos, Recupera&& recupera) {
    std::optional<data::TransactionScope> transacao(std::in_place, tabela.Database(),
                                                    data::CallerTransaction::TakeOver);
    try {
        passos();
        transacao->Commit();
    } catch (...) {
        transacao.reset();  // rolled back before the record is put back
        // Putting the record back must not hide the error that made it
        // necessary.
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
