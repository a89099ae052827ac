/*
 * Keeps one dlopen handle and looks entry points up in it by name. After unloading the handle is
 * null, which makes a lookup throw and a second unload do nothing.
 */
#include "host/biblioteca_carregada.hpp"

#include <dlfcn.h>

#include <stdexcept>

namespace host {

BibliotecaCarregada::BibliotecaCarregada(const std::string& caminho) : caminho_(caminho) {
    // Binding at once makes an unresolved function fail here, not in a later call.
    handle_ = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("não foi possível carregar ") + caminho + ": " + dlerror());
}

BibliotecaCarregada::~BibliotecaCarregada() { Descarrega(); }

void BibliotecaCarregada::Descarrega() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void* BibliotecaCarregada::Simbolo(const std::string& nome) const {
    if (!handle_) throw std::runtime_error(caminho_ + " já foi descarregada");
    dlerror();
    void* simbolo = dlsym(handle_, nome.c_str());
    if (!simbolo) throw std::runtime_error(caminho_ + " não exporta " + nome);
    return simbolo;
}

}  // namespace host
