/*
 * Reads an order and its card history for the link client, with a fresh query on the caller's
 * connection for each question. The order comes back as one structure whose amounts and weight the
 * database has already written as digit texts, through the shared SQL expression. The other
 * functions answer narrower questions from the history table alone or joined to the order. Nothing
 * here writes or opens a transaction.
 */
#include "integration/payment_links/pedido_cartao.hpp"

#include <cmath>

#include "platform/data/query.hpp"

namespace links_pagamento {

std::string ExpressaoInteiroSemSeparadores(const std::string& expressao, int casas) {
    const std::string mascara = casas == 3 ? "FM999999999999990.000" : "FM999999999999990.00";
    return "replace(regexp_replace(to_char(round((" + expressao + ")::numeric, " + std::to_string(casas) + "), '" +
           mascara + "'), '^(-?)0\\.', '\\1.'), '.', '')";
}

std::optional<DadosPedido> LePedido(data::TDatabase& conexao, double sequencialPedido) {
    data::TQuery pedido(conexao);
    // Each LATERAL part gives at most one row, an aggregate or a LIMIT 1, so none of them
    // multiplies the order, and ON true keeps an order that has no items, history or receivables.
    // The sum over no receivables is null, which is what lets valor_total_nota fall back to the
    // latest history amount and then to 0. "Latest" goes by the history key, not by date.
    pedido.SQL.SetText(
        "SELECT p.numero_pedido, p.id_link, p.order_number_link, p.cartao_situacao,"
        "       e.tipo_integracao_api, e.id_integracao_api,"
        "       " +
        ExpressaoInteiroSemSeparadores(
            "COALESCE(zavro_ven.pkg_pedido__busca_valor_pre_autorizacao(p.sequencial_pedido), 0)", 2) +
        " AS valor_total,"
        "       " +
        ExpressaoInteiroSemSeparadores("COALESCE(it.peso, 0)", 3) +
        " AS peso,"
        "       substr(COALESCE(it.descricao, ''), 1, 512) AS descricao_produtos,"
        "       " +
        ExpressaoInteiroSemSeparadores("COALESCE(h.valor, 0)", 2) +
        " AS valor_enviado,"
        "       " +
        ExpressaoInteiroSemSeparadores("COALESCE(tr.valor, h.valor, 0)", 2) +
        " AS valor_total_nota"
        "  FROM zavro_ven.pedido p"
        "  LEFT JOIN zavro_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca"
        "  LEFT JOIN LATERAL ("
        "       SELECT sum(i.peso_kg) AS peso,"
        "              string_agg(rpad(COALESCE(i.descricao, ''), 20) || ' - ' ||"
        "                         to_char(i.peso_descricao_kg, '9G999D000') || '(KG) - ' ||"
        "                         to_char(i.valor, 'L999G999D00') || '|', '' ORDER BY i.sequencial_item_pedido)"
        "                AS descricao"
        "         FROM zavro_ven.pkg_pedido__itens_link_pagamento(p.sequencial_pedido) i) it ON true"
        "  LEFT JOIN LATERAL ("
        "       SELECT hv.valor FROM zavro_ven.historico_transacao_cartao hv"
        "        WHERE hv.sequencial_pedido = p.sequencial_pedido"
        "        ORDER BY hv.id_historico_transacao_cartao DESC LIMIT 1) h ON true"
        "  LEFT JOIN LATERAL ("
        "       SELECT sum(t.valor) AS valor"
        "         FROM zavro_fin.relacionamento_titulo_receber r"
        "         JOIN zavro_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        "        WHERE r.sequencial_pedido = p.sequencial_pedido) tr ON true"
        " WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO");
    pedido.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    pedido.Open();
    if (pedido.IsEmpty()) return std::nullopt;
    DadosPedido dados;
    dados.NUMERO_PEDIDO = pedido.FieldByName("NUMERO_PEDIDO").AsString();
    dados.ID_LINK = pedido.FieldByName("ID_LINK").AsString();
    dados.ORDER_NUMBER_LINK = pedido.FieldByName("ORDER_NUMBER_LINK").AsString();
    dados.CARTAO_SITUACAO = pedido.FieldByName("CARTAO_SITUACAO").AsString();
    // The payment kind comes from a LEFT JOIN, so the type may be null; such an order counts as
    // not integrated.
    dados.integradoCielo =
        !pedido.FieldByName("TIPO_INTEGRACAO_API").IsNull() && pedido.FieldByName("TIPO_INTEGRACAO_API").AsFloat() == 1;
    dados.ID_INTEGRACAO_API = pedido.FieldByName("ID_INTEGRACAO_API").AsString();
    dados.VALOR_TOTAL = pedido.FieldByName("VALOR_TOTAL").AsString();
    dados.PESO = pedido.FieldByName("PESO").AsString();
    dados.DESCRICAO_PRODUTOS = pedido.FieldByName("DESCRICAO_PRODUTOS").AsString();
    dados.VALOR_ENVIADO = pedido.FieldByName("VALOR_ENVIADO").AsString();
    dados.VALOR_TOTAL_NOTA = pedido.FieldByName("VALOR_TOTAL_NOTA").AsString();
    return dados;
}

bool AutorizacaoVigente(data::TDatabase& conexao, double sequencialPedido) {
    data::TQuery vigencia(conexao);
    // An aggregate without GROUP BY returns one row even when nothing matches, so the field can be
    // read without an IsEmpty test. With no "A" row both max values are null, the comparison is
    // null and the outer COALESCE makes it false. The max around data_entrega only satisfies the
    // aggregate, as all rows belong to one order.
    vigencia.SQL.SetText(
        "SELECT COALESCE(COALESCE(max(h.vigencia_autorizacao), max(p.data_entrega)) >= LOCALTIMESTAMP(0), false)"
        "       AS VIGENTE"
        "  FROM zavro_ven.historico_transacao_cartao h"
        "  JOIN zavro_ven.pedido p ON p.sequencial_pedido = h.sequencial_pedido"
        " WHERE h.sequencial_pedido = :SEQUENCIAL_PEDIDO AND h.operacao = 'A'");
    vigencia.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    vigencia.Open();
    return vigencia.FieldByName("VIGENTE").AsBoolean();
}

std::optional<long long> CentavosDoUltimoLink(data::TDatabase& conexao, double sequencialPedido) {
    data::TQuery ultimo(conexao);
    // A row with a null amount answers 0, which differs from the empty result for an order with no
    // link row. Rounding after the multiplication gives whole cents, 19.99 becoming 1999, and
    // llround only converts the type.
    ultimo.SQL.SetText(
        "SELECT round(COALESCE(valor, 0) * 100) AS CENTAVOS FROM zavro_ven.historico_transacao_cartao"
        " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO AND operacao = 'A'"
        " ORDER BY id_historico_transacao_cartao DESC LIMIT 1");
    ultimo.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    ultimo.Open();
    if (ultimo.IsEmpty()) return std::nullopt;
    return std::llround(ultimo.FieldByName("CENTAVOS").AsFloat());
}

bool LinkRegistradoNoHistorico(data::TDatabase& conexao, double sequencialPedido, const std::string& shortUrl) {
    data::TQuery historico(conexao);
    // Compares the address exactly and accepts a row of any operation, not just "A".
    historico.SQL.SetText(
        "SELECT 1 FROM zavro_ven.historico_transacao_cartao"
        " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO AND link_preautorizacao = :LINK LIMIT 1");
    historico.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    historico.ParamByName("LINK").AsString(shortUrl);
    historico.Open();
    return !historico.IsEmpty();
}

}  // namespace links_pagamento
