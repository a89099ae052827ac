/*
 * Both refusals open with the same phrase from Onde. InteiroObrigatorio throws its own, while
 * ValorNaoPrevisto only builds the exception, so the caller has to throw it.
 */
#include "core/shared/parametro_obrigatorio.hpp"

#include <cmath>

namespace U_ZAVRO {
namespace {

std::string Empresa(double empresa) {
    // Rounding to an integer first prints company 12 as "12"; std::to_string on the double itself
    // would give "12.000000".
    return std::to_string(static_cast<long long>(std::llround(empresa)));
}

std::string Onde(const ParametroObrigatorio& p) {
    return "Parâmetro \"" + std::string(p.nome) + "\" da empresa " + Empresa(p.empresa);
}

}  // namespace

std::int64_t InteiroObrigatorio(const rtl::Variant& valor, const ParametroObrigatorio& parametro) {
    if (valor.is_clear())
        throw EParametroInvalido(Onde(parametro) + " não informado! Informe-o no cadastro de " +
                                 std::string(parametro.cadastro) + ".");
    return valor.as_int();
}

EParametroInvalido ValorNaoPrevisto(const ParametroObrigatorio& parametro, std::int64_t valor,
                                    std::string_view aceitos) {
    return EParametroInvalido(Onde(parametro) + " com valor inválido (" + std::to_string(valor) + ")! Informe " +
                              std::string(aceitos) + " no cadastro de " + std::string(parametro.cadastro) + ".");
}

}  // namespace U_ZAVRO
