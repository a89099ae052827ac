/*
 * Builds the SQL and bound parameters for the delivery fields: freight mode, delivery place, port,
 * shipping customer and returned invoice. Functions that return a LookupSearch feed a search list,
 * while those that return a BoundSql resolve one typed key to its description. Where a list is
 * restricted, its description query shares the same SQL fragment, so a key the list would not
 * offer finds no description either. Typed keys pass through Numero first and are bound as
 * numbers, never joined into the text.
 */
#include "sales/order_detail/sql_campos_entrega.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/rtl/convert.hpp"

namespace pedidos::sql_campos_entrega {

namespace {

// A typed key that is no number cannot name a row; asking the server would
// only raise a conversion error.
constexpr const char* kNada = "SELECT CAST(NULL AS varchar) FROM public.dual WHERE 1 = 0";

// Text that parses to infinity or NaN is refused too, since neither can match a key. Callers must
// not use numero when this returns false.
bool Numero(const std::string& codigo, double& numero) {
    return rtl::TryStrToFloat(codigo, numero) && std::isfinite(numero);
}

}  // namespace

// Lists the freight modes with the defaults first. The customer's own mode and the company's
// FRETE_PADRAO are both marked with PADRAO 1, and equal marks are ordered by code;
// COBRAR_FRETE_VENDA is filled only on the customer's mode. The joins ON true keep the modes
// listed when the customer or the company's parameters have no row. FRETE_PADRAO is cast only when
// it is all digits, because other text would make the statement fail. Modes 3 and 4 need an XML
// version starting with 4 or higher: "4.00" shows them, while "3.10" or no version hides them.
const std::string& Q_ModalidadePadrao() {
    static const std::string sql = R"SQL(SELECT /*PRG#270*/ M.CODIGO_MODALIDADE_FRETE,
       CAST(substr(CAST(trim_scale(M.CODIGO_MODALIDADE_FRETE) AS text) || ' - ' || COALESCE(M.DESCRICAO, ''), 1, 120)
            AS varchar) AS DESC_MODALIDADE,
       CAST(CASE WHEN M.CODIGO_MODALIDADE_FRETE = CLI.CODIGO_MODALIDADE_FRETE THEN 1
                 WHEN M.CODIGO_MODALIDADE_FRETE = PAR.FRETE_PADRAO THEN 1 ELSE 0 END AS numeric) AS PADRAO,
       CAST(CASE WHEN M.CODIGO_MODALIDADE_FRETE = CLI.CODIGO_MODALIDADE_FRETE
                 THEN COALESCE(CLI.COBRAR_FRETE_VENDA, 0) ELSE 0 END AS numeric) AS COBRAR_FRETE_VENDA
  FROM ZAVRO_FIS.MODALIDADE_FRETE_NFE M
  LEFT JOIN (SELECT C.CODIGO_MODALIDADE_FRETE, C.COBRAR_FRETE_VENDA
               FROM ZAVRO_FIN.CLIENTE C
              WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)) CLI ON true
  LEFT JOIN (SELECT CASE WHEN trim(P.FRETE_PADRAO) ~ '^[0-9]+$' THEN CAST(trim(P.FRETE_PADRAO) AS numeric) END
                      AS FRETE_PADRAO
               FROM ZAVRO_VEN.PARAMETROS P
              WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)) PAR ON true
  LEFT JOIN (SELECT E.VERSAO_XML_NFE
               FROM ZAVRO_FIS.EMPRESA E
              WHERE E.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)) EMP ON true
 WHERE M.CODIGO_MODALIDADE_FRETE IS NOT NULL
   AND (substr(COALESCE(EMP.VERSAO_XML_NFE, '0'), 1, 1) >= '4' OR M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4))
 ORDER BY PADRAO DESC, M.CODIGO_MODALIDADE_FRETE)SQL";
    // The text is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return sql;
}

// A delivery place without a company name of its own shows the customer's. A null customer lists
// nothing, because an SQL comparison with NULL is never true.
forms::LookupSearch LocaisEntrega(const rtl::Variant& codigoCliente) {
    return {{"SELECT L.NUMERO_MATRICULA AS \"Matrícula\", L.CNPJ_COBRANCA AS \"Cnpj\","
             "       COALESCE(L.RAZAO_SOCIAL, C.RAZAO_SOCIAL) AS \"Razão Social\","
             "       L.SEQUENCIAL_LOCAL_ENTREGA AS \"Local\""
             "  FROM ZAVRO_FIN.LOCAL_ENTREGA L"
             "  LEFT JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE"
             " WHERE L.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)"
             " ORDER BY L.NUMERO_MATRICULA",
             {{"CODIGO_CLIENTE", codigoCliente}}},
            4, 3, 1, true, {}};
}

forms::LookupSearch Portos() {
    return {{"SELECT P.SEQUENCIAL_PORTO AS \"Código\", P.DESCRICAO AS \"Descrição\", P.UF AS \"UF\""
             "  FROM ZAVRO_VEN.PORTO P ORDER BY P.DESCRICAO",
             {}},
            1, 2, 1, true, {}};
}

forms::BoundSql DescricaoPorto(const std::string& codigo) {
    double numero = 0;
    // kNada names no parameter, so it goes out with an empty list and returns no row, just like an
    // unknown code.
    if (!Numero(codigo, numero)) return {kNada, {}};
    return {"SELECT DESCRICAO FROM ZAVRO_VEN.PORTO WHERE SEQUENCIAL_PORTO = :CODIGO", {{"CODIGO", numero}}};
}

namespace {

// An active link of the customer to the representative (only with one).
std::string VinculoAtivo(int representante) {
    // Zero or a negative number means no restriction. The fragment starts with AND and refers to
    // alias C, so it fits only after an existing WHERE in a query that calls CLIENTE C.
    if (representante <= 0) return {};
    return " AND EXISTS (SELECT 1 FROM ZAVRO_FIN.CLIENTE_REPRESENTANTE CR"
           "             WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
           "               AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL"
           "               AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE)";
}

std::vector<std::pair<std::string, rtl::Variant>> ParametroRepresentante(int representante) {
    // Must test the same condition as VinculoAtivo: the parameter may be bound only when the
    // fragment that names it is in the text.
    if (representante <= 0) return {};
    return {{"REPRESENTANTE", rtl::Variant(representante)}};
}

}  // namespace

// WHERE 1 = 1 is there so that the optional AND fragment can follow. Testing the link with EXISTS
// rather than a join keeps a customer with several links from being repeated. ORDER BY 2 sorts by
// Fantasia, so moving the columns changes the order.
forms::LookupSearch ClientesRemessa(int representante) {
    return {{"SELECT DISTINCT C.CODIGO_CLIENTE AS \"Código\", E.FANTASIA AS \"Fantasia\","
             "       COALESCE(C.RAZAO_SOCIAL, E.NOME) AS \"Razão Social\", E.CPF_CNPJ AS \"CNPJ\""
             "  FROM ZAVRO_FIN.CLIENTE C"
             "  JOIN ZAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
             " WHERE 1 = 1" +
                 VinculoAtivo(representante) + " ORDER BY 2",
             ParametroRepresentante(representante)},
            1, 2, 1, true, {}};
}

forms::BoundSql NomeClienteRemessa(const std::string& codigo, int representante) {
    double numero = 0;
    if (!Numero(codigo, numero)) return {kNada, {}};
    // The representative's parameter, if there is one, comes first and the code is added to it. A
    // customer not linked to that representative therefore gives no name, even when the code
    // exists.
    auto parametros = ParametroRepresentante(representante);
    parametros.emplace_back("CODIGO", numero);
    return {"SELECT COALESCE(C.RAZAO_SOCIAL, E.NOME) AS NOME"
            "  FROM ZAVRO_FIN.CLIENTE C"
            "  JOIN ZAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
            " WHERE C.CODIGO_CLIENTE = :CODIGO" +
                VinculoAtivo(representante),
            std::move(parametros)};
}

namespace {

// Open inbound invoices of the company that ask for an occurrence bulletin,
// of the order's customer when the order has one.
constexpr const char* kNotasAbertas =
    "  FROM ZAVRO_MAT.NOTA_ENTRADA NE"
    "  JOIN ZAVRO_MAT.CATEGORIA_NOTA_ENTRADA CNE"
    "    ON CNE.SEQUENCIAL_CATEGORIA_NOTA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_NOTA_ENTRADA"
    "  LEFT JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"
    "  LEFT JOIN ZAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
    " WHERE NE.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"
    "   AND COALESCE(NE.SITUACAO, ' ') NOT IN ('F', 'C')"
    "   AND CNE.SOLICITAR_BOLETIM_OCORRENCIA = 1"
    "   AND (CAST(:CODIGO_CLIENTE AS numeric) IS NULL OR NE.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric))";

}  // namespace

// With a null customer the open invoices of the whole company are listed. The latest entries come
// first, those without an entry date last, and the key settles ties.
forms::LookupSearch NotasDevolucao(const rtl::Variant& empresa, const rtl::Variant& cliente) {
    // The explicit std::string is needed because two character pointers cannot be joined with +.
    return {{std::string("SELECT NE.SEQUENCIAL_NOTA_ENTRADA AS \"Chave\", NE.ESPECIE AS \"Espécie\","
                         "       NE.SERIE AS \"Série\", NE.NR_NF AS \"Documento\", NE.DATA_EMISSAO AS \"Data Emissão\","
                         "       NE.DATA_ENTRADA AS \"Data Entrada\", NE.CODIGO_CLIENTE AS \"Código Cliente\","
                         "       C.RAZAO_SOCIAL AS \"Razão Social\", E.CPF_CNPJ AS \"CNPJ\"") +
                 kNotasAbertas + " ORDER BY NE.DATA_ENTRADA DESC NULLS LAST, NE.SEQUENCIAL_NOTA_ENTRADA DESC",
             {{"CODIGO_EMPRESA", empresa}, {"CODIGO_CLIENTE", cliente}}},
            1, 4, 1, true, {}};
}

forms::BoundSql DescricaoNotaDevolucao(const std::string& chave, const rtl::Variant& empresa,
                                       const rtl::Variant& cliente) {
    double numero = 0;
    if (!Numero(chave, numero)) return {kNada, {}};
    // kNotasAbertas ends inside its WHERE, so the key can be added with AND; an invoice that is
    // closed or belongs to another customer gives no row. COALESCE keeps a missing number or
    // series from turning the whole text null, and trim_scale shows 123.00 as 123, as in "Nota:
    // 123 Série: 1".
    return {std::string("SELECT CAST('Nota: ' || COALESCE(CAST(trim_scale(NE.NR_NF) AS text), '')"
                        "            || ' Série: ' || COALESCE(NE.SERIE, '') AS varchar)") +
                kNotasAbertas + " AND NE.SEQUENCIAL_NOTA_ENTRADA = :CHAVE",
            {{"CODIGO_EMPRESA", empresa}, {"CODIGO_CLIENTE", cliente}, {"CHAVE", numero}}};
}

}  // namespace pedidos::sql_campos_entrega
