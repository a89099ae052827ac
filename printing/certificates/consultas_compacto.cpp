/*
 * Runs the edible test and the lot marking over a whole set of orders, which both take from the
 * database instead of from an argument. The key table must therefore be filled before either
 * function is called.
 */
#include "printing/certificates/consultas_compacto.hpp"

#include "platform/data/query.hpp"

namespace certificados {
namespace {

std::string etiquetado(const std::string& etiqueta) { return etiqueta.empty() ? " " : " " + etiqueta + " "; }

}  // namespace

std::optional<double> ComestivelDosPedidos(const std::string& etiqueta) {
    data::TQuery q;
    // An edible product selects the edible geometry: its row comes first.
    q.SQL.Add("SELECT" + etiquetado(etiqueta) + "DISTINCT COALESCE(PROD.COMESTIVEL, 0) COMESTIVEL,");
    // Ranks 1 ahead of every other value, so the first row answers for all the orders: a mix of 0
    // and 1 reads as 1.
    q.SQL.Add("       CASE WHEN COALESCE(PROD.COMESTIVEL, 0) = 1 THEN 0 ELSE 1 END ORDEM");
    q.SQL.Add("  FROM ZAVRO_MAT.NOTA_SAIDA         NOTA,");
    q.SQL.Add("       ZAVRO_VEN.ITEM_SAIDA_PRODUTO ITEM,");
    q.SQL.Add("       ZAVRO_VEN.PRODUTO            PROD");
    q.SQL.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO");
    q.SQL.Add("   AND NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)");
    q.SQL.Add(" ORDER BY ORDEM");
    q.Open();
    // No row means no invoiced item, which differs from a COMESTIVEL of 0.
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName("COMESTIVEL").AsFloat();
}

void MarcaLotesDosPedidos(const std::string& tipo_documento, std::int64_t numero_documento,
                          const std::string& etiqueta) {
    data::TQuery q;
    q.SQL.Add("SELECT" + etiquetado(etiqueta) + "ZAVRO_PCP.PKG_CERTIFICADO__MARCA_LOTES_PEDIDOS(");
    q.SQL.Add("  :TIPO_DOCUMENTO, :NUMERO_DOCUMENTO)");
    q.ParamByName("TIPO_DOCUMENTO").AsString(tipo_documento);
    q.ParamByName("NUMERO_DOCUMENTO").AsInteger(numero_documento);
    // The server function does the marking; its result is not fetched.
    q.ExecSQL();
}

}  // namespace certificados
