#pragma once
// What the order list and the expedition check need from the state
// tax-registry lookup: one CNPJ of one state, looked up for a company within a
// time-out, gives a result code and the answer text to keep with the
// customer's occurrence.
#include <chrono>
#include <string>

namespace aprovacoes {

inline constexpr int kCadastroHabilitado = 0;     // "111"/"112": the registration is enabled
inline constexpr int kCadastroNaoHabilitado = 1;  // a registration was found, not enabled
inline constexpr int kCadastroRejeitado = -1;     // the registry rejected the CNPJ/IE itself
inline constexpr int kCadastroSemWebservice = 2;  // the state has no registry service
// No usable answer was read (gateway unreachable, slow, refused, cut, not
// configured ...): the customer was not consulted, never "enabled".
inline constexpr int kCadastroNaoConsultado = 9;

struct RespostaConsultaCadastro {
    int resultado = kCadastroNaoConsultado;
    std::string xml;  // the answer text as received or cached; empty when none
};

class IConsultaCadastro {
public:
    virtual ~IConsultaCadastro() = default;
    // An outage is the result kCadastroNaoConsultado, not an exception.
    virtual RespostaConsultaCadastro Consulta(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                                              std::chrono::milliseconds TempoLimite) = 0;
};

}  // namespace aprovacoes
