#pragma once
// The base of the host's print-parameter screens. The print base form is not
// built yet; until it is, the certificate forms descend from the plain form
// here, and only here, so re-basing them is a one-line change.
#include "platform/forms/form.hpp"

namespace certificados {

using TF_Print_Form5 = forms::TForm;

}  // namespace certificados
