/*
 * Decides which selected orders may go on a load list and words the messages for those that may
 * not. The functions work only on their arguments, with no screen or database access:
 * AplicaRegraMarchant returns a decision holding the orders to include, an abort flag and an
 * optional message, and the caller has to act on it.
 */
#include "sales/orders/regras_montagem_romaneio.hpp"

#include <cmath>

#include "platform/rtl/convert.hpp"
#include "platform/rtl/strutils.hpp"

namespace pedidos::montagem_romaneio {

// Keys travel as doubles; rounding to a whole number first gives "1234", where std::to_string on
// the double would give "1234.000000".
std::string TextoChave(double chave) {
    return std::to_string(static_cast<long long>(std::llround(chave)));
}

// The trailing separator is kept because MsgMarchantNaoIncluidos continues the sentence right
// after it: 12 and 15 give "12, 15, ".
std::string TextoChavesMarchant(const std::vector<double>& chaves) {
    std::string texto;
    for (double c : chaves) texto += TextoChave(c) + ", ";
    return texto;
}

// Unlike TextoChavesMarchant, this leaves no blanks and no trailing comma: 12 and 15 give "12,15",
// and no keys give an empty text.
std::string JuntaChaves(const std::vector<double>& chaves) {
    std::string texto;
    for (double c : chaves) {
        if (!texto.empty()) texto += ",";
        texto += TextoChave(c);
    }
    return texto;
}

std::string MsgMarchantNaoIncluidos(const std::string& textoMarchant) {
    return " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: " +
           textoMarchant + "não serão incluidos no romaneio!";
}

std::string MsgPedidoFaturado(double pedido) {
    return "Operação não Permitida! O Pedido (" + TextoChave(pedido) + "), está Faturado!";
}

std::string MsgPedidosEmOutroRomaneio(const std::vector<double>& pedidos) {
    std::string chaves;
    for (double pedido : pedidos) chaves += (chaves.empty() ? "" : ", ") + TextoChave(pedido);
    if (pedidos.size() == 1)
        return "O pedido " + chaves + " não foi incluído no romaneio: já está em outro romaneio.";
    return "Os pedidos " + chaves + " não foram incluídos no romaneio: já estão em outro romaneio.";
}

bool CandidatoMarchant(const std::string& composicao, double qtdeMarchant) {
    return composicao == "R" && qtdeMarchant > 0;
}

// A Marchant order needs a load list to itself, so ordinary orders win whenever both kinds are
// selected. On an abort incluir is left unfilled.
DecisaoMarchant AplicaRegraMarchant(const SituacaoMarchant& s) {
    DecisaoMarchant d;
    const std::string textoMarchant = TextoChavesMarchant(s.marchant);
    if (!s.listaMostrada) {
        if (s.marchant.size() > 1 && s.ordinarios.empty()) {
            d.aborta = true;
            d.mensagem = MensagemRegra{forms::mtError, kMsgUmRomaneioPorMarchant};
            return d;
        }
        if (!s.marchant.empty() && !s.ordinarios.empty())
            d.mensagem = MensagemRegra{forms::mtInformation, MsgMarchantNaoIncluidos(textoMarchant)};
        // Marchant {7} alone gives {7}; Marchant {7, 8} with ordinary {3} gives {3} and the
        // message. Several Marchant orders alone have already aborted above.
        d.incluir = s.ordinarios.empty() ? s.marchant : s.ordinarios;
        return d;
    }
    if (s.listaTemMarchant) {
        d.aborta = true;
        d.mensagem = MensagemRegra{forms::mtInformation, kMsgRomaneioJaTemMarchant};
        return d;
    }
    // With a list already shown, a Marchant order cannot join it; the ordinary ones still do, and
    // with none of them there is nothing to add, so it aborts.
    if (s.linhaAtualMarchant) {
        d.mensagem = MensagemRegra{forms::mtInformation, MsgMarchantNaoIncluidos(textoMarchant)};
        d.aborta = s.ordinarios.empty();
    }
    if (!d.aborta) d.incluir = s.ordinarios;
    return d;
}

// Any filter but "R" selects by team, kept as text; "R" selects by region, sent as a number, so "
// 12 " becomes 12 and text that is no number raises.
ParametroGrupo ParametroDoGrupo(const std::string& filtro, const std::string& eqpVenda, const std::string& regVenda) {
    if (filtro != "R") return {"CODIGO_EQUIPE_VENDA", rtl::Variant(rtl::Trim(eqpVenda))};
    return {"SEQUENCIAL_REGIAO_VENDA", rtl::Variant(static_cast<double>(rtl::StrToInt(rtl::Trim(regVenda))))};
}

}  // namespace pedidos::montagem_romaneio
