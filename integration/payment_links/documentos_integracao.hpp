#pragma once
// The small fixed pieces of the integration-API layer: the verb and the log
// word of an operation letter, the status bands of the log, and the documents
// the layer writes itself (error, expired payment, header).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/rtl/datetime.hpp"

namespace links_pagamento {

// Documents keep their pairs in the order they were written.
using Json = nlohmann::ordered_json;

enum class TAutenticacao { BASIC, OAUTH2 };

// "I" POST, "U" PUT, "G" GET, "D" DELETE, any other first letter PATCH.
std::string RetornaMetodoRequisicao(std::string_view operacao);
// The log's operation word of a verb: "INCLUSÃO", "ALTERAÇÃO", "CONSULTA",
// "EXCLUSÃO" or "PATCH".
std::string PalavraOperacaoLog(std::string_view verbo);
// "delete" for a first letter "D", "insert" for "I", "update" otherwise.
std::string RetornaOperacao(std::string_view operacao);

struct FaixaStatus {
    const char* situacao;         // of the log row
    const char* ultima_mensagem;  // of the resource
    int resolve_integracao;       // 0 success, 1 otherwise
};
FaixaStatus FaixaDoStatus(int status);

// {"errorCode": "404", "status": "Erro", "message": mensagem} as text.
std::string RetornaJsonErro(const std::string& mensagem);
// The document that stands for a payment whose link expired unused.
std::string RetornaJsonPagamentoExpirado(rtl::TDateTime agora);
// {"documento", "operacao", "id_integracao" (a number)}.
Json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao, const std::string& Aid_integracao);

// A local date and time in ISO 8601 written as if it were UTC
// ("2024-03-11T10:00:00.000Z").
std::string DataIsoComoUtc(rtl::TDateTime valor);
// An ISO 8601 date, date and time, or date and time with an offset, as the
// UTC date and time it stands for (no offset: already UTC). Throws
// rtl::EConvertError for anything else.
rtl::TDateTime LeDataIsoUtc(std::string_view texto);

}  // namespace links_pagamento
