#pragma once
// The state tax-registry check of an order's customer, run by the header
// rules while the order is saved: a company customer is looked up in the
// registry, the answer kept as a customer occurrence and, when the
// registration is not enabled, the customer blocked.
//
// The occurrence and the block are plain statements on the caller's
// connection: inside the save transaction they are kept or undone with the
// order, and nothing here commits.
#include <chrono>
#include <string>

#include "sales/approvals/consulta_cadastro.hpp"

namespace data {
class TDatabase;
}

namespace pedidos {

// The clerk waits on the save while the registry answers, so the order's check
// gives up sooner than the expedition's batch check (12 s); a registry that
// does not answer in time leaves the order "N", which asks for a release.
inline constexpr std::chrono::milliseconds kTempoLimiteConsultaSefazCliente{5000};

inline constexpr const char* kSefazHabilitado = "H";
inline constexpr const char* kSefazBloqueado = "B";
inline constexpr const char* kSefazNaoConsultado = "N";

// "H" for a customer that is not a company (no lookup) and for an answer
// 0 (enabled), 2 (the state has no registry service) or -1 (a rejection the
// registry answered), each with the occurrence; "B" for 1 (not enabled), with
// the occurrence and a block; "N" for no usable answer (an outage, a time-out,
// any other result) and for a lookup that raised, storing nothing. A lost
// database connection is no registry answer: it propagates.
std::string ConsultaSefazCliente(data::TDatabase& banco, aprovacoes::IConsultaCadastro& consulta, double CodigoEmpresa,
                                 double CodigoCliente,
                                 std::chrono::milliseconds TempoLimite = kTempoLimiteConsultaSefazCliente);

// ZAVRO_FIN.OCORRENCIA_CLIENTE "Consulta Automática Sefaz", the file named
// CGC + today's local date "DDMMYYYY" + ".xml" holding the answer.
void RegistraOcorrenciaSefazCliente(data::TDatabase& banco, double CodigoCliente, const std::string& CGC,
                                    const std::string& XML);
// ZAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE "NEGATIVADO - INATIVO NA SEFAZ", type
// "B", reason type 7.
void RegistraBloqueioSefazCliente(data::TDatabase& banco, double CodigoCliente);

}  // namespace pedidos
