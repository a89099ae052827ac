#pragma once
// Reading one pair out of a provider's answer without knowing where it sits.
#include <string>

namespace links_pagamento {

// The text of the first pair named value (its name trimmed, compared without
// regard to case), searched depth-first through the pairs of the root object:
// an object is searched in turn, an array through its first element, which
// must be an object (an empty array or another first element ends the whole
// search). A matching pair whose text is empty does not end it. The text is
// first reduced to 7-bit ASCII (any other character becomes "?"). Empty when
// there is no such pair, the root is not an object or the text is not JSON.
std::string getCamposJsonString(const std::string& json, const std::string& value);

}  // namespace links_pagamento
