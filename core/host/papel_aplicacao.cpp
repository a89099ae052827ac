/*
 * Reads the application's secret from a file and proves it to the server as a bound parameter. The
 * secret is not cached, so each call of HabilitaPapelAplicacao reads the file again.
 */
#include "core/host/papel_aplicacao.hpp"

#include <cstdlib>
#include <fstream>

#include "core/host/diario.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/query.hpp"

namespace biblioteca {

std::string SegredoAplicacao() {
    const char* arquivo = std::getenv(kVariavelSegredoAplicacao);
    if (!arquivo || !*arquivo)
        throw data::EDatabaseError(std::string("Segredo da aplicação não configurado (") + kVariavelSegredoAplicacao +
                                   ").");
    // Only the first line counts. getline drops the "\n" but leaves the "\r" of a Windows file,
    // which the loop below strips; spaces remain part of the secret.
    std::ifstream entrada(arquivo);
    std::string segredo;
    if (!entrada || !std::getline(entrada, segredo))
        throw data::EDatabaseError(std::string("Não foi possível ler o segredo da aplicação em ") + arquivo + ".");
    while (!segredo.empty() && (segredo.back() == '\r' || segredo.back() == '\n')) segredo.pop_back();
    if (segredo.empty())
        throw data::EDatabaseError(std::string("O arquivo do segredo da aplicação está vazio: ") + arquivo + ".");
    return segredo;
}

void HabilitaPapelAplicacao(data::TDatabase& database) {
    data::TQuery query(database);
    query.SQL.SetText("SELECT zavro_acesso.habilita_aplicacao(:segredo)");
    query.ParamByName("segredo").AsString(SegredoAplicacao());
    query.ExecSQL();
    Anota("conexão própria: papel da aplicação habilitado");
}

}  // namespace biblioteca
