#pragma once
// The base of the host's print-parameter screens, under the name the
// certificate forms declare it by.
#include "core/forms/c_print_form5.hpp"

namespace certificados {

using TF_Print_Form5 = formularios::TF_Print_Form5;

}  // namespace certificados
