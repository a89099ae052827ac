#include "sales/approvals/retorno_cadastro.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace aprovacoes {

namespace {

// Rejections of the CNPJ or IE asked about (NfeConsultaCadastro). A CPF is
// never looked up, so its rejections (263, 264) cannot be an answer here.
constexpr std::array<std::string_view, 4> kRejeicoesDoDocumento = {
    "258",  // CNPJ da consulta inválido
    "259",  // CNPJ da consulta não cadastrado como contribuinte na UF
    "260",  // IE da consulta inválida
    "261",  // IE da consulta não cadastrada como contribuinte na UF
};

std::string Minusculas(std::string_view texto) {
    std::string saida(texto);
    std::transform(saida.begin(), saida.end(), saida.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return saida;
}

}  // namespace

TSentidoRetorno SentidoRetorno(std::string_view cStat) {
    if (cStat == "111" || cStat == "112") return TSentidoRetorno::Cadastro;
    if (std::find(kRejeicoesDoDocumento.begin(), kRejeicoesDoDocumento.end(), cStat) != kRejeicoesDoDocumento.end())
        return TSentidoRetorno::Rejeicao;
    return TSentidoRetorno::NaoConsultado;
}

bool RetornoLegivel(std::string_view Texto) {
    const std::string minusculas = Minusculas(Texto);
    if (minusculas.find("<html") != std::string::npos || minusculas.find("<!doctype") != std::string::npos)
        return false;
    const auto abre = Texto.find("<retConsCad");
    if (abre == std::string_view::npos) return false;
    const auto fecha = Texto.find("</retConsCad>", abre);
    if (fecha == std::string_view::npos) return false;
    // "<retConsCad>" or "<retConsCad versao=...>", not a longer element name.
    const char depois = Texto.size() > abre + 11 ? Texto[abre + 11] : '\0';
    return depois == '>' || depois == ' ' || depois == '\t' || depois == '\r' || depois == '\n';
}

}  // namespace aprovacoes
