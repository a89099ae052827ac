#pragma once
// The library's screens are declared as tables (platform/forms/blocks/
// layout.hpp) and loaded here: a translated declaration binds to the
// language dispatcher of the library's data module.
#include <utility>
#include <vector>

#include "core/forms/idioma_biblioteca.hpp"
#include "platform/forms/blocks/layout.hpp"

namespace formularios {

template <class F>
void MontaTela(F& form, const forms::layout::Screen& tela, const forms::layout::Methods<F>& metodos,
               std::vector<forms::layout::Source> fontes = {}) {
    forms::layout::Bindings ligacoes{std::move(fontes), nullptr};
    if (!tela.translation.name.empty()) ligacoes.dispatcher = &DispatcherDaBiblioteca();
    forms::layout::Load(form, tela, metodos, ligacoes);
}

}  // namespace formularios
