/*
 * Builds and opens the items query of the certificates printed per invoice. An inner select joins
 * and groups the invoices of the chosen orders, and an outer one reduces each lowest and highest
 * pair to one value or "DIVERSOS". The orders reach the statement only through the rows of key 0
 * in CLAUSULA_IN, so that key must be filled before AbreItensPorNota runs, by
 * PedidosSelecionadosNaChaveZero or by the caller. The options edit the column and group lists
 * before they are joined into text.
 */
#include "printing/certificates/itens_por_nota.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/shared/u_zavro.hpp"
#include "platform/rtl/variant.hpp"

namespace certificados {

namespace {

// Shared by the code that fills CLAUSULA_IN and by the :CHAVE parameter, so both speak of the same
// rows.
constexpr int kChavePedidos = 0;

// Text joined with || in the ERP's statements, where a missing part counts
// as empty: concat() keeps that, where PostgreSQL's || would give NULL.
const char* const kPontoEmbarque = "concat(EMPRESA.CIDADE, ' - ', EMPRESA.UF)";
const char* const kEnderecoOrigem = "concat(EMPRESA.ENDERECO, ' ', EMPRESA.NUMERO)";
const char* const kDestino = "concat(CLIENTE.CIDADE, ' - ', CLIENTE.UF)";
const char* const kEnderecoDestino = "concat(CLIENTE.ENDERECO, ' ', CLIENTE.NUMERO)";
// A summed weight of 200 at 25 percent gives 50; with no composition, or a percentage of 0, it
// stays 200. COALESCE covers the NULL that the left join leaves for a product without a
// composition.
const char* const kPeso =
    "CASE WHEN SUM(ITEM.PESO) = 0 THEN 0"
    " WHEN COALESCE(C.PERCENTUAL, 0) = 0 THEN SUM(ITEM.PESO)"
    " ELSE SUM(ITEM.PESO) * C.PERCENTUAL / 100 END";

// The first value when both are equal (two NULLs are), else "DIVERSOS".
std::string UmOuDiversos(const std::string& coluna) {
    // The two ends are the MIN and MAX of the group, so equal ends mean that its non-NULL values
    // are all the same.
    return "CASE WHEN TMP." + coluna + "_INI IS NOT DISTINCT FROM TMP." + coluna + "_FIM THEN TMP." + coluna +
           "_INI ELSE 'DIVERSOS' END AS " + coluna;
}

std::string Lista(const std::vector<std::string>& partes, const std::string& recuo) {
    std::string out;
    for (std::size_t i = 0; i < partes.size(); ++i) out += (i ? "\n" + recuo + ", " : "") + partes[i];
    return out;
}

}  // namespace

std::string SqlItensPorNota(const OpcoesItensPorNota& opcoes) {
    std::vector<std::string> externas{"TMP.*", UmOuDiversos("CONSIGNATARIO"), UmOuDiversos("DESTINO"),
                                      UmOuDiversos("ENDERECO_DESTINO")};
    // Counts rows after the grouping: an invoice with three product rows carries 3 on each of
    // them.
    if (opcoes.observacao_do_pedido) externas.push_back("COUNT(1) OVER (PARTITION BY TMP.NOTAS) AS QTDE_ITEM_NOTA");
    // The two ends span the whole result, so every row carries the same text, such as "1201 a
    // 1207"; trim_scale drops the zeros after the decimal point.
    if (opcoes.por_produto)
        externas.insert(externas.begin() + 1,
                        "CASE WHEN TMP.NOTA_INI = TMP.NOTA_FIM THEN trim_scale(TMP.NOTA_INI)::varchar"
                        " ELSE trim_scale(TMP.NOTA_INI) || ' a ' || trim_scale(TMP.NOTA_FIM) END AS NOTAS");

    // A column used here outside an aggregate must also be in the group list below, or PostgreSQL
    // refuses the statement. The OVER () totals run on the grouped rows: QUANTIDADE_TOTAL is the
    // number of rows, not a sum of quantities, while PESO_TOTAL adds the rows' weights.
    std::vector<std::string> colunas{
        "COALESCE(C.DESCRICAO, PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO) AS DESCRICAO",
        "PROD.ESPECIE_VOLUME AS NATUREZA_VOLUME",
        std::string(kPontoEmbarque) + " AS PONTO_EMBARQUE",
        "EMPRESA.CIDADE",
        std::string(kEnderecoOrigem) + " AS ENDERECO_ORIGEM",
        "EMPRESA.RAZAO_SOCIAL AS REMETENTE",
        "MAX(COALESCE(NOTA.MARCA, ' ')) AS MARCA",
        "MIN(CLIENTE.RAZAO_SOCIAL) AS CONSIGNATARIO_INI",
        "MAX(CLIENTE.RAZAO_SOCIAL) AS CONSIGNATARIO_FIM",
        "EMPRESA.ESTABELECIMENTO_ORIGEM",
        "EMPRESA.RAZAO_SOCIAL AS EMBARCADOR",
        "concat(substr(ZAVRO_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO), 1, 100), ' PLACA: ',"
        " ROMANEIO.PLACA_VEICULO) AS MEIO_TRANSPORTE",
        "ROMANEIO.PLACA_VEICULO",
        "MIN(" + std::string(kDestino) + ") AS DESTINO_INI",
        "MAX(" + std::string(kDestino) + ") AS DESTINO_FIM",
        "MIN(" + std::string(kEnderecoDestino) + ") AS ENDERECO_DESTINO_INI",
        "MAX(" + std::string(kEnderecoDestino) + ") AS ENDERECO_DESTINO_FIM",
        "TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') AS HORA_LACRE",
        "ROMANEIO.NUMERO_LACRE",
        "NOTA.NOTA_SAIDA AS NOTAS",
        "CASE WHEN COALESCE(C.QUANTIDADE, 0) = 0 THEN SUM(ITEM.QUANTIDADE)"
        " ELSE SUM(ITEM.QUANTIDADE) * C.QUANTIDADE END AS QUANTIDADE",
        std::string(kPeso) + " AS PESO",
        "COUNT(*) OVER () AS QUANTIDADE_TOTAL",
        "SUM(" + std::string(kPeso) + ") OVER () AS PESO_TOTAL",
        "NOTA.DATA_EMISSAO",
        "PROD.SIF",
        "PROD.CODIGO_PRODUTO",
        "PED.SEQUENCIAL_PEDIDO",
    };
    std::vector<std::string> grupo{"PROD.DESCRICAO_CERTIFICADO", "PROD.DESCRICAO_FATURAMENTO",
                                   "PROD.ESPECIE_VOLUME",        "PROD.CODIGO_PRODUTO",
                                   kPontoEmbarque,               "EMPRESA.CIDADE",
                                   kEnderecoOrigem,              "EMPRESA.RAZAO_SOCIAL",
                                   "EMPRESA.ESTABELECIMENTO_ORIGEM", "ROMANEIO.NUMERO_LACRE",
                                   "ROMANEIO.DATA_SAIDA",        "ROMANEIO.CODIGO_VEICULO",
                                   "ROMANEIO.PLACA_VEICULO",     "NOTA.DATA_EMISSAO",
                                   "NOTA.NOTA_SAIDA",            "PED.SEQUENCIAL_PEDIDO"};
    if (opcoes.observacao_do_pedido) {
        colunas.push_back("PED.OBSERVACAO_CERTIFICADO");
        grupo.push_back("PED.OBSERVACAO_CERTIFICADO");
    }
    // The composition's values stand outside the sums in the description, quantity and weight, so
    // they must be grouped; a product with two differing compositions therefore gives two rows.
    for (const char* c : {"PROD.SIF", "C.QUANTIDADE", "C.PERCENTUAL", "C.DESCRICAO"}) grupo.push_back(c);
    if (opcoes.por_produto) {
        // the invoices of the whole result in place of the row's, the
        // company's inspection number in place of the product's
        const auto troca = [](std::vector<std::string>& v, const std::string& de, std::vector<std::string> por) {
            // The entry is found by its whole text and must be in the list, as erase needs a real
            // position. Rewording a column above means rewording it in the calls below too.
            const auto onde = std::find(v.begin(), v.end(), de);
            v.insert(v.erase(onde), por.begin(), por.end());
        };
        // The inner MIN and MAX work within each group, the outer ones across all the groups.
        troca(colunas, "NOTA.NOTA_SAIDA AS NOTAS",
              {"MIN(MIN(NOTA.NOTA_SAIDA)) OVER () AS NOTA_INI", "MAX(MAX(NOTA.NOTA_SAIDA)) OVER () AS NOTA_FIM"});
        troca(colunas, "PROD.SIF", {"EMPRESA.SIF", "PROD.SEQUENCIAL_PRODUTO"});
        // With the number out of the grouping, several invoices of one order can share a row;
        // NOTA.DATA_EMISSAO stays grouped, so invoices with different issue dates still stay
        // apart.
        troca(grupo, "NOTA.NOTA_SAIDA", {});
        troca(grupo, "PROD.SIF", {"EMPRESA.SIF", "PROD.SEQUENCIAL_PRODUTO"});
    }

    // An order counts only when it is on the same load list as its invoice. Sorting by NOTAS first
    // keeps an invoice's rows together, which a print that starts a new document at each invoice
    // relies on; by product there is one invoice text for all rows, so the product code alone
    // sorts.
    return "SELECT " + Lista(externas, "     ") +
           "\n  FROM (SELECT " + Lista(colunas, "             ") +
           "\n          FROM ZAVRO_MAT.NOTA_SAIDA NOTA"
           "\n          JOIN ZAVRO_FIN.CLIENTE ON NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE"
           "\n          JOIN ZAVRO_FIS.EMPRESA ON NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA"
           "\n          JOIN ZAVRO_VEN.ROMANEIO ON NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"
           "\n          JOIN ZAVRO_VEN.ITEM_SAIDA_PRODUTO ITEM ON NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"
           "\n          JOIN ZAVRO_VEN.PEDIDO PED ON NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO"
           "\n                                  AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO"
           "\n          JOIN ZAVRO_VEN.PRODUTO PROD ON ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"
           "\n          LEFT JOIN ZAVRO_VEN.COMPOSICAO_CERTIFICADO C ON ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO"
           "\n         WHERE PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = :CHAVE)"
           "\n           AND (NOTA.SITUACAO = :SITUACAO_GERADA OR NOTA.SITUACAO = :SITUACAO_IMPRESSA)"
           "\n         GROUP BY " + Lista(grupo, "                ") +
           "\n       ) TMP" +
           (opcoes.por_produto ? "\n ORDER BY TMP.CODIGO_PRODUTO" : "\n ORDER BY TMP.NOTAS, TMP.CODIGO_PRODUTO");
}

void AbreItensPorNota(data::TQuery& itens, const OpcoesItensPorNota& opcoes) {
    // The query is closed before its text changes, and the parameters are filled only once the
    // text that names them is in place.
    itens.Close();
    itens.SQL.SetText(SqlItensPorNota(opcoes));
    itens.ParamByName("CHAVE").AsInteger(kChavePedidos);
    itens.ParamByName("SITUACAO_GERADA").AsString("G");
    itens.ParamByName("SITUACAO_IMPRESSA").AsString("I");
    itens.Open();
}

void PedidosSelecionadosNaChaveZero(TF_CertificadoInspecao& form) {
    data::TQuery& pedidos = *form.Q_Pedidos;
    U_ZAVRO::LimpaClausulaIn(kChavePedidos);
    const std::vector<data::TBookmark> selecionados = form.DBGrid2->SelectedRows();
    // The key has already been emptied, so with nothing selected the items statement finds no
    // order and returns no rows.
    if (selecionados.empty()) return;
    // Reading the selected rows moves the query's own cursor, so its place is kept here and
    // restored after the loop.
    const data::TBookmark onde_estava = pedidos.GetBookmark();
    std::vector<rtl::Variant> chaves;
    chaves.reserve(selecionados.size());
    for (const data::TBookmark& b : selecionados) {
        pedidos.GotoBookmark(b);
        // A double holds whole numbers exactly up to 2^53, so order numbers below that pass
        // through unchanged.
        chaves.emplace_back(pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    }
    pedidos.GotoBookmark(onde_estava);
    U_ZAVRO::InsereClausulaIn(kChavePedidos, chaves);
}

}  // namespace certificados
