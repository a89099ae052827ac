/*
 * Keeps at most one open request per order in a table. RegistraTentativa writes the row before a
 * request leaves, TentativaEmAberto finds it afterwards, and EncerraTentativa deletes it.
 */
#include "integration/payment_links/tentativa_link.hpp"

#include "platform/data/query.hpp"

namespace links_pagamento {

std::optional<std::string> TentativaEmAberto(TVarnellaCheckoutConn& conexao, double sequencialPedido) {
    data::TQuery tentativa(conexao.FDConnection());
    // COALESCE turns a null date into empty text, so a caller must test whether the optional holds
    // a value, not whether the text is empty.
    tentativa.SQL.SetText(
        "SELECT COALESCE(to_char(data_tentativa, 'DD/MM/YYYY HH24:MI'), '') AS QUANDO"
        "  FROM zavro_ven.tentativa_link_pagamento WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO");
    tentativa.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    tentativa.Open();
    if (tentativa.IsEmpty()) return std::nullopt;
    return tentativa.FieldByName("QUANDO").AsString();
}

void RegistraTentativa(TVarnellaCheckoutConn& conexao, double sequencialPedido) {
    data::TQuery registra(conexao.FDConnection());
    // ON CONFLICT relies on a unique key on sequencial_pedido; a second request overwrites the
    // time and user instead of failing.
    registra.SQL.SetText(
        "INSERT INTO zavro_ven.tentativa_link_pagamento (sequencial_pedido, data_tentativa, usuario)"
        " VALUES (:SEQUENCIAL_PEDIDO, LOCALTIMESTAMP(0), session_user)"
        " ON CONFLICT (sequencial_pedido) DO UPDATE"
        " SET data_tentativa = EXCLUDED.data_tentativa, usuario = EXCLUDED.usuario");
    registra.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    registra.ExecSQL();
}

void EncerraTentativa(TVarnellaCheckoutConn& conexao, double sequencialPedido) {
    data::TQuery encerra(conexao.FDConnection());
    encerra.SQL.SetText("DELETE FROM zavro_ven.tentativa_link_pagamento WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO");
    encerra.ParamByName("SEQUENCIAL_PEDIDO").AsFloat(sequencialPedido);
    encerra.ExecSQL();
}

}  // namespace links_pagamento
