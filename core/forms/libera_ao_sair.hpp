#pragma once
// Scope guards for what one call opens or creates: when the call ends, also
// by an exception, it is closed or freed.
#include "platform/data/dataset.hpp"

namespace formularios {

// A form created for one call into its variable: the form is freed and the
// variable cleared.

template <class T>
class LiberaAoSair {
public:
    explicit LiberaAoSair(T*& variavel) : variavel_(variavel) {}
    ~LiberaAoSair() {
        if (variavel_) variavel_->Free();
        variavel_ = nullptr;
    }
    LiberaAoSair(const LiberaAoSair&) = delete;
    LiberaAoSair& operator=(const LiberaAoSair&) = delete;

private:
    T*& variavel_;
};

// A dataset opened for one call: closed again.
class FechaAoSair {
public:
    explicit FechaAoSair(data::TDataSet& dados) : dados_(dados) {}
    ~FechaAoSair() { dados_.Close(); }
    FechaAoSair(const FechaAoSair&) = delete;
    FechaAoSair& operator=(const FechaAoSair&) = delete;

private:
    data::TDataSet& dados_;
};

}  // namespace formularios
