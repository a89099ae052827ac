#pragma once
#include <string>

namespace certificados {

// The rule of both certificate forms' RemoveQuebraLinha: within the length of
// the text trimmed of blanks and control characters, each carriage return and
// line feed of the text as given becomes one blank; nothing is trimmed.
std::string SemQuebrasDeLinha(const std::string& texto);

}  // namespace certificados
