/*
 * Holds the global pointer to the lookup dialog, null at start.
 */
#include "core/forms/u_pesquisa_global_xe.hpp"

namespace formularios {

TF_PesquisaGlobalXE* F_PesquisaGlobalXE = nullptr;

}  // namespace formularios
