#pragma once
// Scope guards for what one call opens or creates: when the call ends, also
// by an exception, it is closed or freed.
#include "platform/data/dataset.hpp"
#include "platform/forms/blocks/scopes.hpp"

namespace formularios {

// A form created for one call into a variable others read (a unit's form
// variable, a form's field); the variable holds the form when the guard is
// made. When the call ends the form is freed as forms::Owned frees it (not
// twice, should its own close have freed it) and the variable is cleared.
// A form held only by the call itself needs no variable: forms::Owned.
template <class T>
class LiberaAoSair {
public:
    explicit LiberaAoSair(T*& variavel) : variavel_(variavel), formulario_(variavel) {}
    ~LiberaAoSair() {
        formulario_.reset();
        variavel_ = nullptr;
    }
    LiberaAoSair(const LiberaAoSair&) = delete;
    LiberaAoSair& operator=(const LiberaAoSair&) = delete;

private:
    T*& variavel_;
    forms::Owned<T> formulario_;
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
