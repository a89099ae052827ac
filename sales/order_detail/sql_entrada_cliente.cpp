/*
 * Builds the queries behind choosing an order's customer, representative, sales category, price
 * table, payment terms and payment kind. Fixed statements come from a macro and are kept after
 * first use; those with optional conditions are assembled on each call and returned by value.
 * Search and check statements for the same field share text fragments, which ties what is offered
 * to what is accepted. A parameter appears in the text only when its condition was chosen, so the
 * caller must bind according to the same flags it passed.
 */
#include "sales/order_detail/sql_entrada_cliente.hpp"

#include "platform/rtl/exceptions.hpp"

namespace pedidos::sql_entrada_cliente {

// Defines a function that keeps its text in a local static, initialised once even with concurrent
// first calls. The SQL may contain commas because a raw string literal is a single token to the
// preprocessor.
#define ENTRADA_SQL(nome, texto)              \
    const std::string& nome() {               \
        static const std::string sql = texto; \
        return sql;                           \
    }

namespace {

// This and the two region fragments begin with AND and rely on the aliases CR and C, so they fit
// only after a WHERE in a query that joins both. A link is active when both its removal date and
// its removal user are null; one of them filled is enough to end it.
const char* const kLigacaoAtiva = " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL"
                                  " AND CR.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)";
const char* const kNaRegiao = " AND C.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO AS numeric)";
// The region numbers must be in ZAVRO.CLAUSULA_IN under key 2 when the query runs; with none
// there, no customer matches.
const char* const kNasRegioes =
    " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 2)";

// The region filters are additions to the active link, never replacements for it, so they also
// need REPRESENTANTE bound. Nenhum adds nothing, not even the active-link condition, so customers
// whose links were all removed still appear.
std::string FiltroDeClientes(FiltroClientes filtro) {
    switch (filtro) {
    case FiltroClientes::Nenhum:
        return {};
    case FiltroClientes::DoRepresentante:
        return kLigacaoAtiva;
    case FiltroClientes::DaRegiao:
        return std::string(kLigacaoAtiva) + kNaRegiao;
    case FiltroClientes::DasRegioesDoRepresentante:
        return std::string(kLigacaoAtiva) + kNasRegioes;
    }
    // Reached only by a value outside the enumeration, which then filters nothing.
    return {};
}

// One branch of the category candidates, of the representative's links (R)
// or the customer's (C).
std::string RamoCategorias(char tipo, UsoCategorias uso) {
    // Any letter other than R takes the customer's branch. The letter also becomes the TIPO
    // column, by which the combined modes sort.
    const bool representante = tipo == 'R';
    const std::string ligacao = representante ? "CPR" : "CPC";
    // Both branches give the same columns in the same order, as UNION ALL needs. The link's
    // default mark is quoted in the SQL because DEFAULT is a reserved word.
    std::string sql = "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO AS \"Código\", CP.DESCRICAO AS \"Descrição\", " +
                      ligacao + ".\"default\" AS \"Padrão\", CP.CATEGORIA_DEFAULT AS \"Principal\", CAST('" +
                      std::string(1, tipo) +
                      "' AS varchar) AS TIPO, CP.FATURAMENTO_PRODUTO_FALTA"
                      "  FROM ZAVRO_VEN.CATEGORIA_PEDIDO CP";
    if (representante)
        sql += "  JOIN ZAVRO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CPR"
               "    ON CPR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
               " WHERE CPR.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)";
    else
        sql += "  JOIN ZAVRO_VEN.CATEGORIA_PEDIDO_CLIENTE CPC"
               "    ON CPC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
               " WHERE CPC.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)";
    // Padrao adds no condition, so it also counts inactive categories; the other two uses demand
    // ATIVA = 1.
    switch (uso) {
    case UsoCategorias::Padrao:
        break;
    case UsoCategorias::Validacao:
        // The PEDIDO parameter carries the key of a category here, not that of an order.
        sql += " AND CP.ATIVA = 1 AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:PEDIDO AS numeric)";
        break;
    case UsoCategorias::Pesquisa:
        // A category without a company restriction set is open to every
        // company.
        sql += " AND CP.ATIVA = 1"
               " AND (COALESCE(CP.PERMISSAO_EMPRESA, 0) = 0"
               "      OR (CP.PERMISSAO_EMPRESA = 1"
               "          AND EXISTS (SELECT 1 FROM ZAVRO_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
               "                       WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
               "                         AND CE.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric))))";
        break;
    }
    return sql;
}

}  // namespace

std::string PesquisaClientes(FiltroClientes filtro) {
    // DISTINCT is needed because a customer appears once per representative link. WHERE 1 = 1
    // gives the optional fragments something to attach their AND to, even when there are none. The
    // sort is by the second column, the trade name.
    return "SELECT DISTINCT E.CODIGO_ENTIDADE AS \"Código\", E.FANTASIA AS \"Fantasia\", E.NOME AS \"Razão Social\","
           "       E.CPF_CNPJ AS \"CNPJ\""
           "  FROM ZAVRO_FIN.CLIENTE C"
           "  JOIN ZAVRO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
           "  JOIN ZAVRO_VEN.V_ENTIDADE E ON C.ID_ENTIDADE = E.ID_ENTIDADE"
           " WHERE 1 = 1" +
           FiltroDeClientes(filtro) + " ORDER BY 2";
}

// Looks only for a customer behind the entity code, whoever represents it; no row means there is
// none. ClienteDoRepresentante makes the narrower check.
ENTRADA_SQL(ClienteExiste, R"SQL(SELECT E.NOME
  FROM ZAVRO_VEN.ENTIDADE E
  JOIN ZAVRO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE
 WHERE E.CODIGO_ENTIDADE = CAST(:ENTIDADE_CLIENTE AS numeric))SQL")

std::string ClienteDoRepresentante(FiltroClientes filtro) {
    std::string sql = "SELECT CR.*"
                      "  FROM ZAVRO_FIN.CLIENTE_REPRESENTANTE CR"
                      "  JOIN ZAVRO_FIN.CLIENTE C ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
                      "  JOIN ZAVRO_VEN.ENTIDADE E ON C.ID_ENTIDADE = E.ID_ENTIDADE"
                      " WHERE E.CODIGO_ENTIDADE = CAST(:ENTIDADE_CLIENTE AS numeric)";
    // The active link is required whatever the filter, so even Nenhum needs REPRESENTANTE bound
    // here, unlike in PesquisaClientes.
    sql += kLigacaoAtiva;
    if (filtro == FiltroClientes::DaRegiao) sql += kNaRegiao;
    if (filtro == FiltroClientes::DasRegioesDoRepresentante) sql += kNasRegioes;
    return sql;
}

ENTRADA_SQL(RegioesDoRepresentante, R"SQL(SELECT DISTINCT SEQUENCIAL_REGIAO_VENDA
  FROM ZAVRO_FIN.REGIAO_REPRESENTANTE
 WHERE CODIGO_REPRESENTANTE = CAST(:representante AS numeric))SQL")

ENTRADA_SQL(Q_Entidade, R"SQL(SELECT ID_ENTIDADE, CODIGO_ENTIDADE
  FROM ZAVRO_VEN.ENTIDADE
 WHERE CODIGO_ENTIDADE = CAST(:CODIGO_ENTIDADE AS numeric))SQL")

std::string CategoriasCandidatas(int modo, UsoCategorias uso) {
    // Mode 0 reads the representative's categories, 1 the customer's, and 2 and 3 read both.
    // Rejecting other values first matters, since they would leave the candidate list empty and
    // the SQL malformed. Modes 0 and 1 need only REPRESENTANTE or only CLIENTE bound; the combined
    // modes need both.
    if (modo < 0 || modo > 3)
        throw rtl::Exception("Filtro de categoria de venda não previsto: " + std::to_string(modo));
    const bool ambas = modo >= 2;
    std::string candidatas;
    if (modo == 0) candidatas = RamoCategorias('R', uso);
    if (modo == 1) candidatas = RamoCategorias('C', uso);
    // A category linked on both sides stays as two rows, because their TIPO differs.
    if (ambas) candidatas = RamoCategorias('R', uso) + " UNION ALL " + RamoCategorias('C', uso);
    std::string colunas = "\"Código\", \"Descrição\", \"Padrão\"";
    if (ambas) colunas += ", \"Principal\", TIPO AS \"Tipo\"";
    // The subquery counts different codes, not rows: with 5 and 7 from the representative and 7
    // from the customer, three rows come back and CATEGORIA_PEDIDO is 2. The search leaves these
    // columns out of its result.
    if (uso != UsoCategorias::Pesquisa)
        colunas += ", FATURAMENTO_PRODUTO_FALTA,"
                   " (SELECT COUNT(DISTINCT \"Código\") FROM CANDIDATAS) AS CATEGORIA_PEDIDO";
    // A link without its default mark never comes before the marked one.
    std::string ordem = " ORDER BY ";
    // The letters decide precedence: descending puts R before C, so mode 2 prefers the
    // representative's categories and mode 3 the customer's. This comes before the default marks,
    // so a marked category of the second side still follows all those of the first.
    if (modo == 2) ordem += "\"Tipo\" DESC, ";
    if (modo == 3) ordem += "\"Tipo\", ";
    ordem += "\"Padrão\" DESC NULLS LAST, \"Principal\" DESC NULLS LAST";
    // Without DISTINCT the query may sort by Principal although it is not selected. PostgreSQL
    // refuses that with DISTINCT, which is why the combined modes add Principal and Tipo to their
    // columns.
    if (!ambas) return "WITH CANDIDATAS AS (" + candidatas + ") SELECT " + colunas + " FROM CANDIDATAS" + ordem;
    return "WITH CANDIDATAS AS (" + candidatas + ") SELECT DISTINCT " + colunas + " FROM CANDIDATAS" + ordem;
}

// With DESCENTRALIZADA at 1 only tables of the given company remain; 0 or null admits every
// company's. A null CANCELADO counts as not cancelled. The customer's default table comes first,
// so the first row can serve as the proposal.
ENTRADA_SQL(TabelasDoCliente, R"SQL(SELECT T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA,
       T.VARIACAO_UNIDADE_VENDIDA
  FROM ZAVRO_FIN.CLIENTE_TABELA_PRECO C
  JOIN ZAVRO_VEN.TABELA_PRECO T ON C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE C.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1
   AND (COALESCE(CAST(:DESCENTRALIZADA AS numeric), 0) <> 1 OR T.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric))
 ORDER BY COALESCE(C.PADRAO, 0) DESC, T.NUMERO_TABELA)SQL")

ENTRADA_SQL(TabelasDoRepresentante, R"SQL(SELECT T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA,
       T.VARIACAO_UNIDADE_VENDIDA, COUNT(1) OVER () AS QTDE_TABELA
  FROM ZAVRO_VEN.TABELA_PRECO T
  JOIN ZAVRO_VEN.TABELA_PRECO_REPRESENTANTE TP ON TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE TP.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1
   AND (COALESCE(CAST(:DESCENTRALIZADA AS numeric), 0) <> 1 OR T.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)))SQL")

std::string CondicoesDoCliente(bool principal) {
    // Terms come from the customer's situation and must also suit the price table, by its kind: CA
    // lists its terms directly, CO has them on its item prices, and UN accepts any. A table of
    // another kind yields nothing. The EXISTS test keeps several matching item prices from
    // repeating a term.
    std::string sql = R"SQL(SELECT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO
  FROM ZAVRO_FIN.CLIENTE C
  JOIN ZAVRO_FIN.CONDICAO_SITUACAO S ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE
  JOIN ZAVRO_VEN.CONDICAO_PAGAMENTO P ON S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE C.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)
   AND EXISTS (SELECT 1 FROM ZAVRO_VEN.TABELA_PRECO_CONDICAO TC
                 JOIN ZAVRO_VEN.TABELA_PRECO TP ON TC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO
                WHERE TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
                  AND TP.TIPO_PRECO = 'CA' AND TP.NUMERO_TABELA = CAST(:NUMERO_TABELA AS numeric)
               UNION
               SELECT 1 FROM ZAVRO_VEN.ITEM_PRECO IP
                 JOIN ZAVRO_VEN.TABELA_PRECO TP ON IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO
                WHERE IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
                  AND TP.TIPO_PRECO = 'CO' AND TP.NUMERO_TABELA = CAST(:NUMERO_TABELA AS numeric)
               UNION
               SELECT 1 FROM ZAVRO_VEN.TABELA_PRECO TP
                WHERE TP.TIPO_PRECO = 'UN' AND TP.NUMERO_TABELA = CAST(:NUMERO_TABELA AS numeric)))SQL";
    // Must be added before ORDER BY, which is why the sort is appended last.
    if (principal) sql += " AND S.PRINCIPAL = 1";
    return sql + " ORDER BY P.CODIGO_CONDICAO_PAGAMENTO";
}

// An aggregate without grouping gives exactly one row, so a customer with no kinds returns 0 and
// null. The minimum is the customer's kind when QTDE is 1; above that it is merely the lowest key.
ENTRADA_SQL(ContaEspeciesCliente, R"SQL(SELECT COUNT(ID_ESPECIE_COBRANCA) AS QTDE,
       MIN(ID_ESPECIE_COBRANCA) AS ID_ESPECIE_COBRANCA
  FROM ZAVRO_FIN.ESPECIE_COBRANCA_CLIENTE
 WHERE CODIGO_CLIENTE = CAST(:CLIENTE AS numeric))SQL")

ENTRADA_SQL(ContaEspeciesRepresentante, R"SQL(SELECT COUNT(ID_ESPECIE_COBRANCA) AS QTDE,
       MIN(ID_ESPECIE_COBRANCA) AS ID_ESPECIE_COBRANCA
  FROM ZAVRO_FIN.ESPECIE_COBRANCA_REPRES
 WHERE CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric))SQL")

ENTRADA_SQL(EspeciesPermitidasCliente, R"SQL(WITH K AS (
  SELECT E.ID_ESPECIE_COBRANCA, E.DESCRICAO, EC.PADRAO, E.TIPO, E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA
    FROM ZAVRO_FIN.ESPECIE_COBRANCA E
    JOIN ZAVRO_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
   WHERE ZAVRO_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(
           E.ID_ESPECIE_COBRANCA, CAST(:SEQUENCIAL_CONDICAO_PAGAMENTO AS numeric)) = 1
     AND EC.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric))
SELECT (SELECT COUNT(DISTINCT ID_ESPECIE_COBRANCA) FROM K) AS ESPECIE_COBRANCA, K.*,
       SUM(COALESCE(K.PADRAO, 0)) OVER () AS TOTAL_PADRAO
  FROM K
 ORDER BY COALESCE(K.PADRAO, 0) DESC, K.ID_ESPECIE_COBRANCA)SQL")

ENTRADA_SQL(EspeciesRepresentante, R"SQL(SELECT E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO, E.VALIDA_MINIMO_PARCELAS,
       E.VALOR_MINIMO_PARCELA
  FROM ZAVRO_FIN.ESPECIE_COBRANCA E
  JOIN ZAVRO_FIN.ESPECIE_COBRANCA_REPRES ECR ON ECR.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
 WHERE ECR.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric))SQL")

ENTRADA_SQL(CadastroEntidadeCliente, R"SQL(SELECT E.CODIGO_ENTIDADE, E.CEP, CI.ID_CIDADE, CI.DESCRICAO,
       CI.CODIGO_MUNICIPIO_IBGE
  FROM ZAVRO_VEN.ENTIDADE E
  JOIN ZAVRO_FIN.CLIENTE CL ON CL.ID_ENTIDADE = E.ID_ENTIDADE
  LEFT JOIN ZAVRO_FIN.CEP CE ON CE.CEP = E.CEP
  LEFT JOIN ZAVRO_FIN.CIDADE CI ON CE.CODIGO_CIDADE = CI.ID_CIDADE
 WHERE E.CODIGO_ENTIDADE = CAST(:CODIGO_ENTIDADE AS numeric))SQL")

ENTRADA_SQL(CadastroEnderecoCliente, R"SQL(SELECT CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, CE.CEP, CI.ID_CIDADE,
       CI.DESCRICAO,
       CI.CODIGO_MUNICIPIO_IBGE
  FROM ZAVRO_FIN.CLIENTE CL
  LEFT JOIN ZAVRO_FIN.CEP CE ON CE.CEP = CL.CEP
  LEFT JOIN ZAVRO_FIN.CIDADE CI ON CE.CODIGO_CIDADE = CI.ID_CIDADE
 WHERE CL.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric))SQL")

namespace {

// Produces a row for each pairing of a representative's region with a user of that region, so one
// representative can repeat. The region must have some user even when kDoUsuario is not added.
const char* const kRepresentantesDasRegioes =
    "  FROM ZAVRO_FIN.REPRESENTANTE R"
    "  JOIN ZAVRO_VEN.V_ENTIDADE E ON R.ID_ENTIDADE = E.ID_ENTIDADE"
    "  JOIN ZAVRO_FIN.REGIAO_REPRESENTANTE RR ON R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE"
    "  JOIN ZAVRO_FIN.REGIAO_USUARIO RU ON RR.SEQUENCIAL_REGIAO_VENDA = RU.SEQUENCIAL_REGIAO_VENDA"
    " WHERE 1 = 1";
// The user is the database login of the session, not a bound parameter, so the result depends on
// the connection that runs it.
const char* const kDoUsuario = " AND RU.USERNAME = CAST(session_user AS text)";
// The user condition is built in, so team searches have no variant that covers everyone, unlike
// the region ones.
const char* const kRepresentantesDasEquipes =
    "  FROM ZAVRO_VEN.V_ENTIDADE E"
    "  JOIN ZAVRO_FIN.REPRESENTANTE R ON E.ID_ENTIDADE = R.ID_ENTIDADE"
    "  JOIN ZAVRO_VEN.EQUIPE_VENDA_MEMBRO EQP_MEMBRO ON R.CODIGO_REPRESENTANTE = EQP_MEMBRO.CODIGO_REPRESENTANTE"
    "  JOIN ZAVRO_VEN.EQUIPE_VENDA EQP ON EQP_MEMBRO.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA"
    "  JOIN ZAVRO_VEN.EQUIPE_VENDA_USUARIO EQP_USUARIO ON EQP_USUARIO.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA"
    " WHERE EQP_USUARIO.USERNAME = CAST(session_user AS text)";
// The team code is bound as text and converted on the server, while the region is bound as a
// number.
const char* const kDaEquipe = " AND EQP.CODIGO_EQUIPE_VENDA = zavro.texto_como_numero(CAST(:EQUIPE AS text))";

}  // namespace

// DISTINCT folds the repeated region and user pairings into one line per representative. The three
// flags are independent and their conditions add up.
std::string PesquisaRepresentantesRegiao(bool todas, bool porRegiao, bool porCliente) {
    std::string sql = std::string("SELECT DISTINCT E.CODIGO_ENTIDADE AS \"Código\", E.FANTASIA AS \"Nome Fantasia\"") +
                      kRepresentantesDasRegioes;
    if (!todas) sql += kDoUsuario;
    if (porRegiao) sql += " AND RR.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO AS numeric)";
    // EXISTS tests for an active link to the customer without adding rows. The customer is given
    // by entity code, not by customer code.
    if (porCliente)
        sql += " AND EXISTS (SELECT 1 FROM ZAVRO_FIN.CLIENTE_REPRESENTANTE CR"
               "               JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
               "               JOIN ZAVRO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE"
               "              WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
               "                AND CR.USUARIO_EXCLUSAO IS NULL AND CR.DATA_EXCLUSAO IS NULL"
               "                AND EC.CODIGO_ENTIDADE = CAST(:ENTIDADE_CLIENTE AS numeric))";
    return sql;
}

std::string PesquisaRepresentantesEquipe(bool porEquipe) {
    std::string sql = std::string("SELECT DISTINCT E.CODIGO_ENTIDADE AS \"Código\", R.NOME_FANTASIA AS \"Nome "
                                  "Fantasia\", R.RAZAO_SOCIAL AS \"Razão Social\"") +
                      kRepresentantesDasEquipes;
    if (porEquipe) sql += kDaEquipe;
    return sql;
}

// There is no DISTINCT, so the number of rows says nothing: with todas, two regions of three users
// each give six equal rows. Only whether a row exists, and its code, is meaningful.
std::string RepresentanteDaRegiao(bool todas, bool porRegiao) {
    std::string sql = std::string("SELECT R.CODIGO_REPRESENTANTE") + kRepresentantesDasRegioes +
                      " AND E.CODIGO_ENTIDADE = CAST(:CODIGO_ENTIDADE_REPRESENTANTE AS numeric)";
    if (!todas) sql += kDoUsuario;
    // Filters the same region as the search does, because the join makes both region columns
    // equal, but the parameter has another name than in PesquisaRepresentantesRegiao.
    if (porRegiao) sql += " AND RU.SEQUENCIAL_REGIAO_VENDA = CAST(:SEQUENCIAL_REGIAO_VENDA AS numeric)";
    return sql;
}

// Uses the same team joins as PesquisaRepresentantesEquipe, so a typed code is accepted under the
// conditions by which the search lists it. A representative in several of the user's teams returns
// one row per team unless porEquipe narrows it.
std::string RepresentanteDaEquipe(bool porEquipe) {
    std::string sql = std::string("SELECT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.NOME_FANTASIA") +
                      kRepresentantesDasEquipes +
                      " AND E.CODIGO_ENTIDADE = CAST(:codigo_entidade_representante AS numeric)";
    if (porEquipe) sql += kDaEquipe;
    return sql;
}

}  // namespace pedidos::sql_entrada_cliente
