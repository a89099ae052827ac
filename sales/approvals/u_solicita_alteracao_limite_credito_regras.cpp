/*
 * Holds the decisions of the credit-limit requests that need no screen: a chain of permission
 * rules, a lookup by kind of person and two text conversions. The caller fills a
 * PermissaoSolicitarCredito and runs the chain on it. AparenciaDoTipoPessoa supplies a mask in the
 * form DocumentoMascarado takes. Nothing is kept between calls except the chain itself, built on
 * first use.
 */
#include "sales/approvals/u_solicita_alteracao_limite_credito_regras.hpp"

#include <algorithm>

#include "platform/forms/edit_mask.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/utf8.hpp"

namespace aprovacoes {

namespace {

using forms::rules::Outcome;

Outcome ControleAnaliseAtivo(PermissaoSolicitarCredito& p) {
    // Only an exact 1 passes, so a null read as 0 is refused.
    if (p.ativarControleAnaliseCredito == 1) return forms::rules::GoOn();
    return forms::rules::Error(
               "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de "
               "Análise de Crédito\" estiver marcado. Por favor, verifique!")
        .Then(p.fecha);
}

Outcome UsuarioPodeSolicitar(PermissaoSolicitarCredito& p) {
    if (p.solicitarCredito == 1) return forms::rules::GoOn();
    return forms::rules::Error(
               "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em "
               "Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.")
        .Then(p.fecha);
}

}  // namespace

const forms::rules::Chain<PermissaoSolicitarCredito>& VerificaPermissaoCredito() {
    static const forms::rules::Chain<PermissaoSolicitarCredito> cadeia{
        "VerificaPermissaoCredito",
        {{"controle de análise de crédito ativo", ControleAnaliseAtivo},
         {"usuário pode solicitar crédito", UsuarioPodeSolicitar}}};
    return cadeia;
}

std::optional<AparenciaTipoPessoa> AparenciaDoTipoPessoa(const std::string& tipoPessoa) {
    if (tipoPessoa == "F") return AparenciaTipoPessoa{"CPF ", "Nome ", "999.999.999-99;0;_"};
    if (tipoPessoa == "J") return AparenciaTipoPessoa{"CNPJ ", "Razão Social ", "99.999.999/9999-99;0;_"};
    return std::nullopt;
}

std::string DocumentoMascarado(const std::string& documento, const std::string& mascara) {
    const forms::EditMask mask(mascara);
    // With the "F" mask, "12345678901" comes out as "123.456.789-01".
    if (mask.empty() || documento.empty()) return documento;
    return rtl::utf8::encode(mask.Fill(rtl::utf8::decode(documento)));
}

std::optional<double> CodigoClienteFiltro(const std::string& texto) {
    const std::string codigo = rtl::Trim(texto);
    if (codigo.empty()) return 0.0;
    // Fifteen digits stay below 2^53, so the double holds the code exactly. " 42 " gives 42, while
    // "-1" and "4.2" give nullopt.
    if (codigo.size() > 15 || !std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stod(codigo);
}

}  // namespace aprovacoes
