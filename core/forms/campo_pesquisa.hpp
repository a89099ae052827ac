#pragma once
// The search of the library's lookup fields: the lookup dialog
// F_PesquisaGlobal5, asked over the field's statement with its values bound.
#include "core/forms/u_pesquisa_global5.hpp"
#include "platform/forms/blocks/lookup_field.hpp"

namespace formularios {

// The dialog held by dialogo when the search runs (the library's single
// instance unless told otherwise); rtl::Exception when it was not created.
forms::LookupDialog PesquisaGlobal5(TF_PesquisaGlobal5*& dialogo = F_PesquisaGlobal5);

}  // namespace formularios
