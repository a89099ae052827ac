#pragma once
// A form created for one call into its variable: when the call ends, also
// by an exception, the form is freed and the variable cleared.
namespace formularios {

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

}  // namespace formularios
