#pragma once
// Which registry answers say something about the registration looked up.
// The registry service answers with a status code (cStat) whatever happened:
// a registration found, a rejection of the CNPJ/IE asked about, but also its
// own outages (108, 109), a refusal of the caller (656 "Consumo Indevido",
// certificate and schema rejections) or an error it did not catalogue (999).
// Only the first two kinds are answers about the customer; every other code,
// and a text that is not a registry answer at all, means the customer was not
// consulted. The codes are listed, with their source, in README.md.
#include <string_view>

namespace aprovacoes {

enum class TSentidoRetorno {
    Cadastro,       // 111/112: the registration(s) found
    Rejeicao,       // the registry rejected the document itself
    NaoConsultado,  // a service status or a refusal of the request
};

TSentidoRetorno SentidoRetorno(std::string_view cStat);

// The text is a registry answer (a retConsCad element, opened and closed) and
// not a web page that happens to hold a cStat, such as a proxy's error page.
bool RetornoLegivel(std::string_view Texto);

}  // namespace aprovacoes
