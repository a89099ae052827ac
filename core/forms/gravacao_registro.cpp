#include "core/forms/gravacao_registro.hpp"

#include <exception>

namespace formularios {

namespace {

void IniciaTransacao(data::TDatabase& banco) {
    if (!banco.InTransaction()) banco.StartTransaction();
}

void ConfirmaTransacao(data::TDatabase& banco) {
    if (banco.InTransaction()) banco.Commit();
}

// Undoing must not hide the error that made it necessary.
void DesfazTransacao(data::TDatabase& banco) noexcept {
    try {
        if (banco.InTransaction()) banco.Rollback();
    } catch (...) {
    }
}

}  // namespace

void GravaRegistro(data::TDataSet& tabela, const TProcCommit& aoConfirmar) {
    data::TDatabase& banco = tabela.Database();
    IniciaTransacao(banco);
    try {
        tabela.Post();
        tabela.ApplyUpdates();
        if (aoConfirmar) aoConfirmar(false);
        ConfirmaTransacao(banco);
    } catch (...) {
        DesfazTransacao(banco);
        try {
            if (tabela.Active() && !data::IsEditing(tabela.State())) tabela.Edit();
        } catch (...) {
            // The save error is the one the user has to see.
        }
        throw;
    }
    tabela.CommitUpdates();
}

void ExcluiRegistroAtual(data::TDataSet& tabela, const TProcCommit& aoConfirmar) {
    data::TDatabase& banco = tabela.Database();
    IniciaTransacao(banco);
    try {
        tabela.Delete();
        tabela.ApplyUpdates();
        if (aoConfirmar) aoConfirmar(true);
        ConfirmaTransacao(banco);
    } catch (...) {
        DesfazTransacao(banco);
        try {
            if (tabela.Active()) tabela.CancelUpdates();
        } catch (...) {
        }
        throw;
    }
    tabela.CommitUpdates();
}

}  // namespace formularios
