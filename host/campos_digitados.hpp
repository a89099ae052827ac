#pragma once
// What a person types into the certificate form before printing, given to
// the stand-in host as "NAME=VALUE" options or lines of a file. Names are
// those of the form's controls; each value is checked as its control would
// take it, and refused with a clear message before anything connects,
// prints or marks a lot.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "printing/certificates/host_form/certificado_inspecao.hpp"

namespace host {

// A field the form has not, or a value its control would not take.
class CampoInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CamposDigitados {
    // Control name and typed text, in the order given; Memo1 is kept apart.
    std::vector<std::pair<std::string, std::string>> valores;
    // Memo1, one entry per line typed.
    std::vector<std::string> memo;
    bool vazio() const { return valores.empty() && memo.empty(); }
};

// Reads the "NAME=VALUE" lines of `arquivo` (none when empty; blank lines
// and lines starting with "#" are skipped), then the `atribuicoes`. A value
// is everything after the first "=", blanks included. Memo1 may be given
// once per line; any other field once. Throws CampoInvalido.
CamposDigitados LeCamposDigitados(const std::vector<std::string>& atribuicoes, const std::string& arquivo = {});

// Types the fields into the form's controls.
void AplicaCamposDigitados(certificados::TF_CertificadoInspecao& form, const CamposDigitados& campos);

// One line per field: name, caption, what it takes.
std::string DescricaoDosCampos();

}  // namespace host
