// The other statements of the screen and its actions: the one-material
// refresh, the campaign list, the print query, the stock job and its last
// run, the settings, lookups, picker, order-opening checks and customer
// details.
#include "consultas_fixture.hpp"
#include "platform/data/errors.hpp"

using namespace teste_estoque;

namespace {

class AcoesEstoque : public ConsultasEstoqueDb {
protected:
    // Binder for statements without parameters; Coluna and Abre expect a function to bind with in
    // any case.
    static void Nada(data::TQuery&) {}
    // The company is captured by value, so the returned function can be stored in a case table and
    // called long after this one has returned.
    static std::function<void(data::TQuery&)> Empresa(std::int64_t e) {
        return [e](data::TQuery& q) { consulta_estoque::VinculaEmpresa(q, e); };
    }
};

// The one-material refresh gives the sums of the material's rows of the
// product query (1001 and 1002 share material 101).
TEST_F(AcoesEstoque, OneMaterialRefreshSumsTheMaterialsProductRows) {
    Almoxarifados({11});
    // Each name is read from both queries, so a column added here must exist under the same name
    // in the two statements.
    const char* figuras[] = {"estoque_peso", "estoque_caixa", "pedido_peso", "pedido_caixa",
                             "producao_dia_peso", "producao_dia_caixa", "disponivel_peso", "disponivel_caixa",
                             "quantidade_bloqueada", "peso_bloqueado", "disponivel_peso_producao",
                             "disponivel_caixa_producao"};
    // The delivery date is optional in both binders, so the sums are compared with a date and
    // without one.
    for (const std::optional<int> entrega : {std::optional<int>(30), std::optional<int>()}) {
        SCOPED_TRACE(entrega ? "delivery in 30 days" : "no delivery date");
        const std::optional<rtl::TDateTime> data = entrega ? std::optional(DaquiA(*entrega)) : std::nullopt;
        consulta_estoque::ParametrosConsulta p;
        p.data_entrega = data;
        data::TQuery produtos, grade;
        consulta_estoque::DefineSql(produtos, consulta_estoque::kSqlConsulta);
        consulta_estoque::VinculaConsulta(produtos, p);
        produtos.Open();
        consulta_estoque::DefineSql(grade, consulta_estoque::kSqlAtualizaGrid);
        // The refresh gets the same date as the product query; with different dates the two sets
        // of figures could not be compared.
        consulta_estoque::VinculaAtualizaGrid(grade, 101, data);
        grade.Open();
        for (const char* f : figuras) {
            double soma = 0;
            int linhas = 0;
            // The product query returns other materials as well, so the rows of material 101 are
            // picked out here, starting again from the first record for each figure.
            for (produtos.First(); !produtos.Eof(); produtos.Next())
                if (produtos.FieldByName("codigo_material").AsFloat() == 101) {
                    soma += produtos.FieldByName(f).AsFloat();
                    ++linhas;
                }
            // Guards the sum: with no matching row it would stay 0 and could agree with a refresh
            // that is 0 as well.
            EXPECT_EQ(linhas, 2);
            // The sum here and the refresh's figure may round differently, hence a tolerance
            // instead of equality.
            EXPECT_NEAR(grade.FieldByName(f).AsFloat(), soma, 1e-9) << f;
        }
    }
}

// Company 1 has open campaign items, so every campaign of it is listed; the
// list is ordered by range and start, "Nenhuma" after the campaigns of its
// range. Before any order is due only the campaign in force is left.
TEST_F(AcoesEstoque, CampaignListOffersTheCompanysCampaignsInItsOrder) {
    // entrega_em counts days from today, negative for the past. chaves and textos run in parallel:
    // the same position in both is the same row of the list.
    struct Caso { const char* caso; std::int64_t empresa; int entrega_em; std::vector<std::string> chaves, textos; };
    // With a delivery date 30 days ahead, company 1 gets all four entries; 10 days back, campaigns
    // 8 and 10 drop out while "Nenhuma" (key 0) and 7 keep their order.
    const Caso casos[] = {
        {"company 1", 1, 30, {"8", "0", "7", "10"}, {"(8)QUEIMA PICANHA", "Nenhuma", "(7)SEMANA DO LOMBO", "(10)ANTIGA"}},
        {"company 1, nothing due yet", 1, -10, {"0", "7"}, {"Nenhuma", "(7)SEMANA DO LOMBO"}},
        {"company 2", 2, 30, {"0", "9"}, {"Nenhuma", "(9)ALCATRA NORTE"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto vincula = [&](data::TQuery& q) {
            consulta_estoque::VinculaCampanhaFifo(q, c.empresa, DaquiA(c.entrega_em));
        };
        const std::string sql(consulta_estoque::kSqlCampanhaFifo);
        // Vectors compare position by position, so the expectation covers the list's order as well
        // as its content.
        EXPECT_EQ(Coluna(sql, vincula, "id_campanha_fifo"), c.chaves);
        EXPECT_EQ(Coluna(sql, vincula, "descricao"), c.textos);
    }
}

// The reference text and the program's statement run over the same selection with the same binder,
// and their whole results must agree.
TEST_F(AcoesEstoque, PrintQueryGivesTheRowsOfTheReferencePort) {
    struct Caso { const char* caso; std::vector<int> produtos; bool desconsidera; std::optional<int> entrega_em; std::size_t linhas; };
    // Selecting a product does not guarantee a row: all seven give four rows, and 1005 alone gives
    // none.
    const Caso casos[] = {
        {"every product, the day's production discounted", {1001, 1002, 1003, 1004, 1005, 1006, 1007}, true, 30, 4},
        {"every product, no date", {1001, 1002, 1003, 1004, 1005, 1006, 1007}, false, std::nullopt, 4},
        {"two products of one material", {1001, 1002}, false, 30, 2},
        {"a product without stock or reservation", {1005}, false, 30, 0},
    };
    const std::string referencia = Referencia("consulta_rel");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The products reach the query through key 99, not through the binder, so they have to be
        // written before either statement is opened.
        Chave(99, c.produtos);
        const auto vincula = [&](data::TQuery& q) {
            consulta_estoque::VinculaConsultaRel(q, c.desconsidera,
                                                 c.entrega_em ? std::optional(DaquiA(*c.entrega_em)) : std::nullopt);
        };
        const Resultado esperado = Abre(referencia, vincula);
        // The reference is checked against a known row count first; otherwise two results that
        // were both wrongly empty would pass as equal.
        EXPECT_EQ(esperado.linhas.size(), c.linhas);
        EXPECT_EQ(Abre(std::string(consulta_estoque::kSqlConsultaRel), vincula), esperado);
    }
}

// A run stamps the job and leaves every stock figure as it was; a missing job
// and a failing one are reported, not swallowed.
TEST_F(AcoesEstoque, StockJobRunsAndReportsAMissingOrFailingJob) {
    Almoxarifados({11, 21});
    consulta_estoque::ParametrosConsulta p;
    p.data_entrega = DaquiA(30);
    // A function rather than a stored result, because the same query has to be run again after the
    // job to compare the figures.
    const auto figuras = [&] {
        return Abre(std::string(consulta_estoque::kSqlConsulta),
                    [&](data::TQuery& q) { consulta_estoque::VinculaConsulta(q, p); });
    };
    // Tells three states apart: one "<null>" for a job without a stamp, one date after a run, and
    // an empty list when the job's row is gone.
    const auto ultima = [&] {
        return Coluna(std::string(consulta_estoque::kSqlUltimaAtualizacaoEstoque), Nada, "last_date");
    };
    const auto saldos = [] { return testsupport::database().column("SELECT count(*) FROM zavro_mat.saldo_estoque"); };
    const Resultado antes = figuras();
    const auto saldos_antes = saldos();
    EXPECT_EQ(ultima(), std::vector<std::string>{"<null>"});
    executa(std::string(consulta_estoque::kSqlAtualizaEstoque));
    EXPECT_EQ(figuras(), antes);
    // Stops the test here if the row is missing, since the next line reads element 0.
    ASSERT_EQ(ultima().size(), 1u);
    EXPECT_NE(ultima()[0], "<null>");
    // The number of balance rows must have changed. It shows that the routine really did
    // something, without which the unchanged figures above would prove little.
    EXPECT_NE(saldos(), saldos_antes);

    // The function has to exist before the cast to regprocedure can resolve its name. Setting
    // last_date back to null removes the stamp of the good run, so the check after the failure can
    // tell whether a new one was written.
    exec("CREATE FUNCTION public.estoque_em_falha() RETURNS void LANGUAGE plpgsql "
         "AS $$ BEGIN RAISE EXCEPTION 'balanço travado'; END $$;"
         "UPDATE zavro.job SET rotina = 'public.estoque_em_falha()'::regprocedure, last_date = NULL");
    try {
        executa(std::string(consulta_estoque::kSqlAtualizaEstoque));
        // Reached only when nothing was thrown. The message is then compared whole, so the
        // routine's own text must arrive without any addition.
        ADD_FAILURE() << "a failing job passed for done";
    } catch (const data::EDBEngineError& e) {
        EXPECT_EQ(std::string(e.what()), "balanço travado");
    }
    EXPECT_EQ(ultima(), std::vector<std::string>{"<null>"});

    exec("DELETE FROM zavro.job");
    try {
        executa(std::string(consulta_estoque::kSqlAtualizaEstoque));
        ADD_FAILURE() << "a missing job passed for done";
    } catch (const data::EDBEngineError& e) {
        // P0002 is PostgreSQL's code for no data found, which sets the missing job apart from a
        // routine that fails.
        EXPECT_EQ(e.SqlState(), "P0002");
    }
    EXPECT_TRUE(ultima().empty());
}

// One table drives many small statements: each row names the text, its binder, one column and the
// values expected in it, in order.
TEST_F(AcoesEstoque, SettingsLookupsAndChecksReadTheFixture) {
    struct Caso { const char* caso; std::string_view sql; std::function<void(data::TQuery&)> vincula; const char* campo;
                  std::vector<std::string> valores; };
    // A null field reads "<null>", as for company 2 without a default warehouse. The customer
    // without an address gives a single space, which is neither null nor an empty text.
    const Caso casos[] = {
        {"user's base", consulta_estoque::kSqlFuncionario, Nada, "base_estoque_comercial", {"C"}},
        {"company's quota split", consulta_estoque::kSqlParametroVenda, Empresa(2), "cota_estoque_segmentar", {"R"}},
        {"company's automatic cuts", consulta_estoque::kSqlParametroVenda, Empresa(1), "corte_automatico_pedido", {"1"}},
        {"default warehouse", consulta_estoque::kSqlAlmoxarifadoPadrao, Empresa(1), "almoxarifado_padrao", {"11"}},
        {"no default warehouse", consulta_estoque::kSqlAlmoxarifadoPadrao, Empresa(2), "almoxarifado_padrao", {"<null>"}},
        {"the company's warehouses", consulta_estoque::kSqlAlmoxarifadosEmpresa, Empresa(2), "codigo_almoxarifado", {"21"}},
        {"activity branch", consulta_estoque::kSqlRamoAtividadeEmpresa, Empresa(3), "ramo_atividade", {"COM"}},
        {"regions", consulta_estoque::kSqlRegioesVenda, Nada, "Nome", {"< Todas >", "SERRA", "LITORAL"}},
        {"sectors", consulta_estoque::kSqlSetoresVenda, Nada, "Fantasia", {"< TODAS >", "SUL", "NORTE"}},
        {"may change orders", consulta_estoque::kSqlAlterarPedidos, Nada, "alterar_pedidos", {"1"}},
        {"may see orders", consulta_estoque::kSqlVisualizarPedidos, Nada, "visualizar_pedidos", {"0"}},
        {"sales team", consulta_estoque::kSqlEquipeVenda,
         [](data::TQuery& q) { q.ParamByName("id_equipe_venda").AsInteger(5); }, "descricao", {"EQUIPE CINCO"}},
        {"customer's address", consulta_estoque::kSqlCliente,
         [](data::TQuery& q) { q.ParamByName("codigo_cliente").AsInteger(1); }, "endereco", {"RUA 1 10"}},
        {"customer without address", consulta_estoque::kSqlCliente,
         [](data::TQuery& q) { q.ParamByName("codigo_cliente").AsInteger(2); }, "endereco", {" "}},
    };
    // The UPDATE covers a table that already has a row, the INSERT an empty one. Only one of them
    // takes effect, and both leave the same settings.
    exec("UPDATE zavro.config_zavro SET estoque_automatico = 1, estoque_on_line = 0;"
         "INSERT INTO zavro.config_zavro (estoque_automatico, estoque_on_line)"
         " SELECT 1, 0 WHERE NOT EXISTS (SELECT 1 FROM zavro.config_zavro)");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto valores = Coluna(std::string(c.sql), c.vincula, c.campo);
        // The entry for all stays out of the sort, as it must come first. The rest is put in
        // descending order, which is why the expected lists have SERRA before LITORAL and SUL
        // before NORTE.
        if (c.sql == consulta_estoque::kSqlRegioesVenda || c.sql == consulta_estoque::kSqlSetoresVenda)
            std::sort(valores.begin() + 1, valores.end(), std::greater<>());  // DISTINCT gives no order
        EXPECT_EQ(valores, c.valores);
    }
    EXPECT_EQ(Coluna(std::string(consulta_estoque::kSqlConfiguracao), Nada, "estoque_on_line"),
              std::vector<std::string>{"0"});
}

// The user's own row only: compared with LIKE, the "_" of CONSULTA_ESTOQUE
// also matched another user's row.
TEST_F(AcoesEstoque, TheUsersBaseIsReadFromTheUsersOwnRow) {
    // The name differs from the session user's only where that one has "_", a wildcard for any one
    // character in LIKE. Its base is F instead of C, so reading the wrong row would show.
    exec("INSERT INTO zavro_rh.funcionario (username, nome, base_estoque_comercial)"
         " VALUES ('CONSULTAXESTOQUE', 'OUTRO USUÁRIO', 'F')");
    const std::string original =
        Trocando(std::string(consulta_estoque::kSqlFuncionario), "username = session_user", "username like trim(session_user)");
    // Two rows prove that the added user does match under LIKE; without this, the next expectation
    // would say nothing about the operator.
    EXPECT_EQ(Abre(original, Nada).linhas.size(), 2u);
    EXPECT_EQ(Coluna(std::string(consulta_estoque::kSqlFuncionario), Nada, "base_estoque_comercial"),
              std::vector<std::string>{"C"});
}

// The picker offers the company's warehouses not chosen yet (key 3), of a
// permitted company only; the company travels as a parameter.
TEST_F(AcoesEstoque, WarehousePickerOffersTheCompanysWarehousesNotChosenYet) {
    // Marks 11 as chosen, which leaves company 1 with 12 only; company 2's list does not change.
    Chave(3, {11});
    const std::string sql(consulta_estoque::kSqlSeletorAlmoxarifados);
    EXPECT_EQ(Abre(sql, Empresa(1)).linhas, std::vector<std::string>{"0|12|CÂMARA 12|0|"});
    EXPECT_EQ(Abre(sql, Empresa(2)).linhas, std::vector<std::string>{"0|21|CÂMARA 21|1|"});
    // For company 3 the answer is an empty list, not an error.
    EXPECT_TRUE(Abre(sql, Empresa(3)).linhas.empty());
}

// The campaign reservations of a company with daily quotas: the original
// text's date is a scalar UNION ALL that gives two rows for a daily quota, so
// the whole quota search failed.
TEST_F(AcoesEstoque, CampaignReservationsOfADailyQuotaNoLongerFailTheSearch) {
    Almoxarifados({11});
    consulta_estoque::ParametrosConsulta p;
    p.data_entrega = DaquiA(30);
    p.base_estoque_comercial = "C";
    const auto vincula = [&](data::TQuery& q) { consulta_estoque::VinculaConsulta(q, p); };
    const std::string nosso(consulta_estoque::kSqlConsulta);
    // The failing form is built from the current statement in two replacements. The searched
    // pieces must match kSqlConsulta to the letter, line breaks and indentation included, so a
    // change of layout there has to be repeated here.
    const std::string original = Trocando(
        nosso,
        "(case when p2.tipo_validacao_cota = 'D' then date_trunc('day', localtimestamp(0))\n"
        "                     else (select max(dv2.data)",
        "((select max(dv2.data)");
    // Closes what the first replacement opened; only after both do the brackets match. max()
    // without GROUP BY gives one row even when nothing matches, so for type D the second branch
    // adds another and the scalar subquery has two. For type U that branch is empty and one row
    // remains.
    const std::string original_completo = Trocando(
        original,
        "                              and p2.tipo_validacao_cota = 'U')\n"
        "                end) between",
        "                              and p2.tipo_validacao_cota = 'U'\n"
        "                            union all\n"
        "                           select date_trunc('day', localtimestamp(0))\n"
        "                             from dual\n"
        "                            where p2.tipo_validacao_cota = 'D')) between");
    try {
        Abre(original_completo, vincula);
        ADD_FAILURE() << "the original text did not fail";
    } catch (const data::EDBEngineError& e) {
        EXPECT_EQ(e.SqlState(), "21000");  // more than one row from a scalar subquery
    }
    // The same binder and data now go through the statement in use, which must return its two rows
    // where the variant above raised an error.
    EXPECT_EQ(Abre(nosso, vincula).linhas.size(), 2u);
}

}  // namespace
