/*
 * Builds and runs the statements that decide a document's page geometry and mark its production
 * lots. The two edible tests share one statement text and one reader, and differ only in the
 * condition that picks the orders: a bound order number or the rows of a key table. The two
 * marking functions call server functions for their side effect alone. A test that finds no
 * product yields nullopt, not zero, so a caller can tell "nothing to print" from "not edible".
 */
#include "printing/certificates/consultas_certificado.hpp"

#include "platform/data/query.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/exceptions.hpp"

namespace certificados {
namespace {

std::string etiquetado(const std::string& etiqueta) { return etiqueta.empty() ? " " : " " + etiqueta + " "; }

// The edible test's statement over the orders `pedidos` names (a condition
// on NOTA.SEQUENCIAL_PEDIDO).
void EscreveTesteComestivel(data::TQuery& q, const std::string& pedidos, const std::string& etiqueta) {
    // An edible product selects the edible geometry: its row comes first.
    q.SQL.Add("SELECT" + etiquetado(etiqueta) + "DISTINCT COALESCE(PROD.COMESTIVEL, 0) COMESTIVEL,");
    // ORDEM is selected because a DISTINCT query can sort only by what it selects. Values 0 and 1
    // give the rows (0, 1) and (1, 0), and the sort puts the edible one first. Values other than 1
    // all tie at ORDEM 1.
    q.SQL.Add("       CASE WHEN COALESCE(PROD.COMESTIVEL, 0) = 1 THEN 0 ELSE 1 END ORDEM");
    q.SQL.Add("  FROM ZAVRO_MAT.NOTA_SAIDA         NOTA,");
    q.SQL.Add("       ZAVRO_VEN.ITEM_SAIDA_PRODUTO ITEM,");
    q.SQL.Add("       ZAVRO_VEN.PRODUTO            PROD");
    q.SQL.Add(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA");
    q.SQL.Add("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO");
    // `pedidos` supplies the operator and its operand, so it must be a complete right-hand side.
    q.SQL.Add("   AND NOTA.SEQUENCIAL_PEDIDO " + pedidos);
    q.SQL.Add(" ORDER BY ORDEM");
}

// Opens the query, so every parameter must be bound before the call. Only the first row is read;
// the sort has already put the deciding value there.
std::optional<double> Comestivel(data::TQuery& q) {
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName("COMESTIVEL").AsFloat();
}

}  // namespace

std::optional<double> ComestivelDoPedido(std::int64_t sequencial_pedido, const std::string& etiqueta) {
    data::TQuery q;
    EscreveTesteComestivel(q, "= :SEQUENCIAL_PEDIDO", etiqueta);
    q.ParamByName("SEQUENCIAL_PEDIDO").AsInteger(sequencial_pedido);
    return Comestivel(q);
}

std::optional<double> ComestivelDosPedidos(const std::string& etiqueta) {
    data::TQuery q;
    EscreveTesteComestivel(q, "IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)", etiqueta);
    return Comestivel(q);
}

void MarcaLotesDoItem(std::int64_t sequencial_pedido, std::int64_t sequencial_produto,
                      const std::string& tipo_documento, std::int64_t numero_documento,
                      const std::string& etiqueta) {
    data::TQuery q;
    // The function is called through a SELECT whose result nobody reads, hence ExecSQL instead of
    // Open.
    q.SQL.Add("SELECT" + etiquetado(etiqueta) + "ZAVRO_PCP.PKG_CERTIFICADO__MARCA_LOTES_ITEM(");
    q.SQL.Add("  :SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO, :TIPO_DOCUMENTO, :NUMERO_DOCUMENTO)");
    q.ParamByName("SEQUENCIAL_PEDIDO").AsInteger(sequencial_pedido);
    q.ParamByName("SEQUENCIAL_PRODUTO").AsInteger(sequencial_produto);
    q.ParamByName("TIPO_DOCUMENTO").AsString(tipo_documento);
    q.ParamByName("NUMERO_DOCUMENTO").AsInteger(numero_documento);
    q.ExecSQL();
}

void MarcaLotesDosPedidos(const std::string& tipo_documento, std::int64_t numero_documento,
                          const std::string& etiqueta) {
    data::TQuery q;
    q.SQL.Add("SELECT" + etiquetado(etiqueta) + "ZAVRO_PCP.PKG_CERTIFICADO__MARCA_LOTES_PEDIDOS(");
    q.SQL.Add("  :TIPO_DOCUMENTO, :NUMERO_DOCUMENTO)");
    q.ParamByName("TIPO_DOCUMENTO").AsString(tipo_documento);
    q.ParamByName("NUMERO_DOCUMENTO").AsInteger(numero_documento);
    q.ExecSQL();
}

// Abort raises once the box is closed, so control never comes back to the caller.
void NaoHaProdutosParaImprimir() {
    forms::MessageDlg("Não há produtos para imprimir!", forms::mtError, forms::TMsgDlgButtons{forms::mbOK});
    rtl::Abort();
}

}  // namespace certificados
