#pragma once
// The company's billing date refused by the server, and the host's own
// transaction around a layout that reads it: a refused lookup undoes only
// itself, the host's writes before and after it stay and commit together.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "support/pg_test_env.hpp"

namespace certificados::teste {

// From now on the server refuses every billing-date lookup.
inline void ServidorRecusaFaturamento() {
    testsupport::database().exec(
        "CREATE OR REPLACE FUNCTION zavro_ven.pkg_nota_saida__data_faturamento(p_codigo_empresa numeric)"
        " RETURNS timestamp(0) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'faturamento fechado'; END $$");
}

// `imprime` inside a transaction of the host's database in which the host
// writes invoice 10 of company 5 before it and invoice 11 after it: the
// transaction is still open afterwards and its commit keeps both.
inline void NaTransacaoDoHost(data::TDatabase& db, const std::function<void()>& imprime) {
    const auto grava = [](int numero) {
        data::TQuery q;
        q.SQL.Add("INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa) VALUES (:N, 5)");
        q.ParamByName("N").AsInteger(numero);
        q.ExecSQL();
    };
    db.StartTransaction();
    grava(10);
    imprime();
    if (!db.InTransaction()) {
        ADD_FAILURE() << "the host's transaction ended inside the print";
        return;
    }
    grava(11);
    db.Commit();
    EXPECT_EQ(testsupport::database().column("SELECT string_agg(sequencial_nota_saida::text, ',' ORDER BY 1)"
                                             "  FROM zavro_mat.nota_saida WHERE codigo_empresa = 5"),
              std::vector<std::string>{"10,11"});
}

}  // namespace certificados::teste
