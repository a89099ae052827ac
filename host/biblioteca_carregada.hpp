#pragma once
// A library loaded with dlopen (local symbols, everything bound at once) and
// its entry points as the host calls them.
#include <libpq-fe.h>

#include <string>

namespace host {

using FnDBSync = void (*)(void*, void*, void*);
using FnLibExit = void (*)();
using FnFormulario = void (*)(void*, bool);
using FnImpressao = void (*)(void*);

class BibliotecaCarregada {
public:
    // Throws std::runtime_error with dlerror()'s text.
    explicit BibliotecaCarregada(const std::string& caminho);
    ~BibliotecaCarregada();
    BibliotecaCarregada(const BibliotecaCarregada&) = delete;
    BibliotecaCarregada& operator=(const BibliotecaCarregada&) = delete;

    // The exported routine; throws when the library has none of that name.
    void* Simbolo(const std::string& nome) const;
    template <class F>
    F Rotina(const std::string& nome) const {
        return reinterpret_cast<F>(Simbolo(nome));
    }
    // The binding and shutdown every library exports.
    void DBSync(PGconn* conexao) const { Rotina<FnDBSync>("DBSync")(nullptr, conexao, nullptr); }
    void LibExit() const { Rotina<FnLibExit>("LibExit")(); }
    const std::string& Caminho() const { return caminho_; }
    // Unloads now (the destructor then does nothing).
    void Descarrega();

private:
    std::string caminho_;
    void* handle_ = nullptr;
};

}  // namespace host
