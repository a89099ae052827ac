#include <stdexcept>

#include "host/comandos.hpp"

namespace host {

void Imprime(const Configuracao&, const std::string& exportacao, const std::vector<double>&, const std::string&) {
    throw std::runtime_error("impressão pelo host ainda não disponível (" + exportacao + ")");
}

}  // namespace host
