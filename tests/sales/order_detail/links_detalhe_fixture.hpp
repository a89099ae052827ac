#pragma once
// The order detail of order 501 paid by card, with the card-payment
// provider's stand-in on loopback configured as API 7 (every resource, a
// stored token the provider accepts) and the main data module's parameters
// the link client's own connection copies.
//
// Payment kinds on top of the detail fixture: 2 (CARTAO, "CT") integrated
// with API 7, 3 (CARTAO MAQUININHA, "CT") not integrated; 1 (BOLETO) as
// there. Representative 7 may take all three. Order 501 is of kind 2 and
// holds one item worth 1.234,50 (the amount its link asks for).
#include <string>
#include <vector>

#include "integration/payment_links/link_pagamento.hpp"
#include "platform/grid/table_view.hpp"
#include "sales/order_detail/u_historico_transacao_pagamento.hpp"
#include "tests/integration/payment_links/links_fixture.hpp"
#include "tests/integration/payment_links/provedor_cielo_simulado.hpp"
#include "tests/sales/order_detail/detalhe_pedido_fixture.hpp"

namespace detalhepedido {

inline constexpr int kEspecieBoleto = 1;
inline constexpr int kEspecieCartao = 2;
inline constexpr int kEspecieCartaoSemIntegracao = 3;
inline constexpr const char* kTokenGuardado = "tok-guardado-detalhe-41d7";

class LinksDetalheDb : public DetalhePedidoDb {
protected:
    void SetUp() override {
        DetalhePedidoDb::SetUp();
        using testsupport::quote_literal;
        std::string sql =
            "INSERT INTO zavro_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, validade_token)"
            " VALUES (7, 'CIELO CHECKOUT', " +
            quote_literal(provedor.Url()) + ", " + quote_literal(testlinks::ProvedorCieloSimulado::kUsuario) + ", " +
            quote_literal(testlinks::ProvedorCieloSimulado::kSenha) + ", " + quote_literal(kTokenGuardado) +
            ", LOCALTIMESTAMP(0) + interval '1 day');";
        for (const auto& [nome, caminho] : testlinks::RecursosDoProvedor())
            sql += "INSERT INTO zavro_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure)"
                   " VALUES (7, " + quote_literal(nome) + ", " + quote_literal(caminho) + ");";
        sql += R"SQL(
UPDATE zavro_fin.especie_cobranca SET tipo_integracao_api = 1, id_integracao_api = 7 WHERE id_especie_cobranca = 2;
INSERT INTO zavro_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api)
VALUES (3, 'CARTAO MAQUININHA', 'CT', 0);
INSERT INTO zavro_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (7, 2), (7, 3);
UPDATE zavro_ven.pedido SET id_especie_cobranca = 2 WHERE sequencial_pedido = 501;
INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   tipo_unidade_medida, valor_unitario, expedido)
VALUES (50101, 501, 1, 10, 'P', 123.45, 0);
)SQL";
        Executa(sql);
        provedor.AceitaToken(kTokenGuardado);
    }

    // Entra, with the server, user and password the link client's own
    // connection takes from the main data module.
    void EntraComProvedor() {
        Entra();
        const testsupport::PgServer* servidor = testsupport::PgServer::get();
        data::TDatabase& banco = biblioteca::DataModule_Library->Database1;
        banco.Params.SetValues("SERVER NAME", "host=" + servidor->host + " port=" + servidor->port +
                                                  " dbname=" + testsupport::database().name());
        banco.Params.SetValues("USER NAME", kGerente);
        banco.Params.SetValues("PASSWORD", servidor->role_password);
    }

    // Order 501's payment kind and link columns, as a close and the payments
    // found through the link would have left them.
    static void Pedido501(int especie, const std::string& idLink, const std::string& orderNumber = "") {
        using testsupport::quote_literal;
        Executa("UPDATE zavro_ven.pedido SET id_especie_cobranca = " + std::to_string(especie) +
                ", id_link = " + (idLink.empty() ? "NULL" : quote_literal(idLink)) +
                ", url_link = " + (idLink.empty() ? "NULL" : quote_literal("https://cielo.invalid/" + idLink)) +
                ", order_number_link = " + (orderNumber.empty() ? "NULL" : quote_literal(orderNumber)) +
                ", cartao_situacao = " + (idLink.empty() ? "NULL" : "'P'") + " WHERE sequencial_pedido = 501");
    }

    // "ID_LINK|URL_LINK|ORDER_NUMBER_LINK|CARTAO_SITUACAO" of order 501 ("-" for NULL).
    static std::string ColunasCartao() {
        return Valor(
            "SELECT COALESCE(id_link, '-') || '|' || COALESCE(url_link, '-') || '|' ||"
            " COALESCE(order_number_link, '-') || '|' || COALESCE(cartao_situacao, '-')"
            " FROM zavro_ven.pedido WHERE sequencial_pedido = 501");
    }
    // "OPERACAO/STATUS" of order 501's history rows, in insertion order.
    static std::vector<std::string> Historico501() {
        return Coluna(
            "SELECT operacao || '/' || status FROM zavro_ven.historico_transacao_cartao"
            " WHERE sequencial_pedido = 501 ORDER BY id_historico_transacao_cartao");
    }

    testlinks::ProvedorCieloSimulado provedor;
};

// What the history dialog shows: its column headers, then one line per row,
// the cells joined by "|".
inline std::vector<std::string> TextosHistorico(const pedidos::TF_HistoricoTransacaoPagamento& dialogo) {
    const grid::TableView& vista = *dialogo.cxGridTransacaoDBTV;
    const std::vector<grid::Column*> colunas = vista.visible_columns();
    std::vector<std::string> linhas;
    std::string titulos;
    for (const grid::Column* coluna : colunas) titulos += (titulos.empty() ? "" : "|") + coluna->caption;
    linhas.push_back(titulos);
    for (int r = 0; r < vista.row_count(); ++r) {
        std::string linha;
        for (std::size_t c = 0; c < colunas.size(); ++c)
            linha += (c == 0 ? "" : "|") + vista.display_text(vista.row(r).record_index, *colunas[c]);
        linhas.push_back(linha);
    }
    return linhas;
}

}  // namespace detalhepedido
