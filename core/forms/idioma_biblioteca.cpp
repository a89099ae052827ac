/*
 * Looks up the dispatcher through the data module's pointer on each call, so callers must not keep
 * the reference beyond that module's life.
 */
#include "core/forms/idioma_biblioteca.hpp"

#include "core/host/datamodule_library.hpp"
#include "platform/rtl/exceptions.hpp"

namespace formularios {

i18n::LangDispatcher& DispatcherDaBiblioteca() {
    if (!biblioteca::DataModule_Library)
        throw rtl::Exception("O módulo de dados da biblioteca não foi criado.");
    return biblioteca::DataModule_Library->siLangDispatcher_Main;
}

}  // namespace formularios
