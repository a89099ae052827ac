#pragma once
// What a registry lookup leaves on the customer, for the expedition check and
// for the order list's save alike: the occurrence of the lookup and the block
// of a customer the registry does not enable. Plain statements on the given
// connection: nothing here commits, they belong to the caller's transaction.
#include <optional>
#include <string>

namespace data {
class TDatabase;
}

namespace aprovacoes {

inline constexpr const char* kHistoricoConsultaSefaz = "Consulta Automática Sefaz";

// The registry's answer kept with an occurrence, as a file.
struct ArquivoSefaz {
    std::string nome;
    std::string conteudo;
};

// The file's name: the customer's CGC, today's local date "ddmmyyyy" and ".xml".
std::string NomeArquivoSefaz(const std::string& CGC);

// ZAVRO_FIN.OCORRENCIA_CLIENTE of kind "Z" with the history text, now and by
// the session user; without a file its name and content are null.
void GravaOcorrenciaSefaz(data::TDatabase& banco, double CodigoCliente, const std::string& Historico,
                          const std::optional<ArquivoSefaz>& arquivo);

// ZAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE "NEGATIVADO - INATIVO NA SEFAZ", type
// "B", reason type 7, now and by the session user.
void BloqueiaClienteSefaz(data::TDatabase& banco, double CodigoCliente);

}  // namespace aprovacoes
