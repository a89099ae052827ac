#pragma once
// Hands an ESC/P stream to the system's print spooler untouched, the way a
// dot-matrix printer needs it (lp -o raw). The bytes go through a private
// temporary file and the spooler is started without a shell, so neither the
// queue name nor the printed text can turn into a command.
#include <string>
#include <string_view>
#include <vector>

namespace charprint {

// lp -o raw [-d fila] <file>; an empty queue means the system's default
// printer. Throws std::runtime_error when the spooler cannot be started or
// refuses the job, std::invalid_argument for a queue name lp would misread.
void enviar_lp(std::string_view bytes, const std::string& fila = {});

// Runs programa_e_argumentos with the path of a temporary file holding the
// bytes appended as its last argument, waits for it, and removes the file.
void enviar_por_arquivo(std::string_view bytes, std::vector<std::string> programa_e_argumentos);

}  // namespace charprint
