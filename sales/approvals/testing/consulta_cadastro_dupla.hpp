#pragma once
// Test double of the registry lookup: records every call and answers from a
// queue (then from padrao), or through responde when a test sets it (which
// may also throw, as a broken lookup would).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "sales/approvals/consulta_cadastro.hpp"

namespace aprovacoes::testing {

class ConsultaCadastroDupla : public IConsultaCadastro {
public:
    struct Chamada {
        double CodigoEmpresa;
        std::string CNPJ;
        std::string UF;
        std::chrono::milliseconds TempoLimite;
    };

    std::vector<Chamada> chamadas;
    std::deque<RespostaConsultaCadastro> respostas;
    RespostaConsultaCadastro padrao;
    std::function<RespostaConsultaCadastro(const Chamada&)> responde;

    RespostaConsultaCadastro Consulta(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF,
                                      std::chrono::milliseconds TempoLimite) override {
        chamadas.push_back({CodigoEmpresa, CNPJ, UF, TempoLimite});
        if (responde) return responde(chamadas.back());
        if (respostas.empty()) return padrao;
        RespostaConsultaCadastro resposta = respostas.front();
        respostas.pop_front();
        return resposta;
    }
};

}  // namespace aprovacoes::testing
