#pragma once
// Settings a rule cannot do without, read as whole numbers.
//
// A setting left empty (or a company without its row) reads as Null, and the
// conversion's own error ("Could not convert variant of type (Null) into
// type (Integer)") tells a clerk neither what is wrong nor where to fix it.
// These reads name the setting as its screen captions it, the company, and
// the screen where it is filled in.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/variant.hpp"

namespace U_ZAVRO {

// A setting that is missing or holds no valid value.
class EParametroInvalido : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

struct ParametroObrigatorio {
    std::string_view nome;      // the setting as its screen captions it: "Filtro Categoria Pedido"
    std::string_view cadastro;  // the screen it is filled in on: "Parâmetro Comercial"
    double empresa = 0;         // the company whose setting it is
};

// The setting's value as a whole number; Null or Empty raise
// EParametroInvalido naming it.
std::int64_t InteiroObrigatorio(const rtl::Variant& valor, const ParametroObrigatorio& parametro);

// The refusal of a setting whose value the rule does not know, with the
// values it accepts ("0, 1, 2 ou 3").
EParametroInvalido ValorNaoPrevisto(const ParametroObrigatorio& parametro, std::int64_t valor,
                                    std::string_view aceitos);

}  // namespace U_ZAVRO
