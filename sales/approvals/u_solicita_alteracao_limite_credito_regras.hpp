#pragma once
// The rules of the credit-limit requests that need no screen: who may file a
// request, how a client's kind of person shows its tax id, and the client
// code of the list's filter.
#include <functional>
#include <optional>
#include <string>

#include "platform/forms/blocks/rule_chain.hpp"

namespace aprovacoes {

// What the permission check reads for the current company and the session
// user (each null as 0), and how the screen closes when refused.
struct PermissaoSolicitarCredito {
    double ativarControleAnaliseCredito = 0;
    double solicitarCredito = 0;
    std::function<void()> fecha{};
};

// Credit analysis in use, then the user allowed to request: each refusal
// shows its error and closes the screen.
const forms::rules::Chain<PermissaoSolicitarCredito>& VerificaPermissaoCredito();

// Captions and tax-id mask of a kind of person: "F" a person (CPF), "J" a
// company (CNPJ); nothing for any other value.
struct AparenciaTipoPessoa {
    std::string captionDocumento;
    std::string captionNome;
    std::string mascaraDocumento;
};
std::optional<AparenciaTipoPessoa> AparenciaDoTipoPessoa(const std::string& tipoPessoa);

// The tax id as the mask shows it (its digits in the mask's places); the
// text itself when there is no mask or nothing to show.
std::string DocumentoMascarado(const std::string& documento, const std::string& mascara);

// The client code of the filter: empty is 0 (every client); anything but
// digits is no code at all.
std::optional<double> CodigoClienteFiltro(const std::string& texto);

}  // namespace aprovacoes
