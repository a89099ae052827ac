/*
 * Fills a loose-invoice form from the database in place of a person typing. The orders are not
 * passed in: the queries for products and document data select them through key 0 of CLAUSULA_IN,
 * so that key must be filled beforehand. The company query runs first, then invoice lines are
 * copied row by row into an initially empty product grid, and last a single row of document data
 * goes into the edits and the memo.
 */
#include "host/formulario_avulso.hpp"

#include "platform/data/query.hpp"

namespace host {

namespace {

// A string literal rather than a constant, so the compiler can join it with the raw SQL pieces on
// either side of it.
#define PEDIDOS_DA_CHAVE_0 "(SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)"

// CONCAT_WS skips nulls: Santos and SP give "Santos - SP", while a null state gives just "Santos"
// with no dangling separator.
const char* const kEmpresa = R"SQL(
SELECT CONCAT_WS(' - ', E.CIDADE, E.UF)::varchar AS DESCRICAO_CIDADE
  FROM ZAVRO_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :EMPRESA
)SQL";

// The grid of typed products, empty, as the form shows it.
const char* const kProdutosDigitados = R"SQL(
SELECT CAST(NULL AS varchar) AS DESCRICAO, CAST(NULL AS numeric) AS PESO,
       CAST(NULL AS numeric) AS VOLUME, CAST(NULL AS varchar) AS NATUREZA
 WHERE FALSE
)SQL";

// Lines are not grouped, so a product on two invoices yields two rows. The left join keeps a line
// whose product is not found, with empty texts. Ordering by invoice and product after the
// description keeps rows with equal descriptions in a steady order.
const char* const kLinhasDasNotas = R"SQL(
SELECT COALESCE(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO, '')::varchar AS DESCRICAO,
       COALESCE(ISP.PESO, 0) AS PESO,
       COALESCE(ISP.QUANTIDADE, 0) AS VOLUME,
       COALESCE(PR.ESPECIE_VOLUME, '')::varchar AS NATUREZA
  FROM ZAVRO_MAT.NOTA_SAIDA N
  JOIN ZAVRO_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
 WHERE N.SEQUENCIAL_PEDIDO IN )SQL" PEDIDOS_DA_CHAVE_0 R"SQL(
 ORDER BY 1, N.SEQUENCIAL_NOTA_SAIDA, ISP.SEQUENCIAL_PRODUTO
)SQL";

// The document data of the orders' first invoice: its number (or the first
// and the last joined by " a "), series, customer, load list and company.
const char* const kDadosDoDocumento = R"SQL(
SELECT COALESCE(C.RAZAO_SOCIAL, '')::varchar AS CONSIGNATARIO,
       CONCAT_WS(' - ', C.CIDADE, C.UF)::varchar AS DESTINO,
       COALESCE(R.PLACA_VEICULO, '')::varchar AS PLACA,
       COALESCE(TO_CHAR(R.DATA_SAIDA, 'HH24:MI:SS'), '')::varchar AS HORA_LACRE,
       COALESCE(R.NUMERO_LACRE, '')::varchar AS NUMERO_LACRE,
       DOC.NOTAS,
       COALESCE(N.SERIE, '')::varchar AS SERIE,
       COALESCE(NULLIF(R.LOCAL_EXPEDICAO, ''), CONCAT_WS(' - ', E.CIDADE, E.UF))::varchar AS PONTO_EMBARQUE,
       COALESCE(E.REMETENTE, E.RAZAO_SOCIAL, '')::varchar AS REMETENTE,
       COALESCE(E.ESTABELECIMENTO_ORIGEM, '')::varchar AS ESTABELECIMENTO_ORIGEM,
       COALESCE(E.RAZAO_SOCIAL, '')::varchar AS EMBARCADOR,
       (SELECT P.OBSERVACAO_CERTIFICADO FROM ZAVRO_VEN.PEDIDO P
         WHERE P.SEQUENCIAL_PEDIDO IN )SQL" PEDIDOS_DA_CHAVE_0 R"SQL(
         ORDER BY P.SEQUENCIAL_PEDIDO LIMIT 1)::varchar AS OBSERVACAO
  FROM ZAVRO_MAT.NOTA_SAIDA N
  JOIN ZAVRO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  LEFT JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = COALESCE(N.CODIGO_CLIENTE, P.CODIGO_CLIENTE)
  LEFT JOIN ZAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN ZAVRO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = COALESCE(N.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_ROMANEIO)
 CROSS JOIN (SELECT (CASE WHEN MIN(NF.NR_NF) = MAX(NF.NR_NF) THEN MIN(NF.NR_NF)::bigint::text
                          ELSE MIN(NF.NR_NF)::bigint || ' a ' || MAX(NF.NR_NF)::bigint END)::varchar AS NOTAS
               FROM ZAVRO_MAT.NOTA_SAIDA NF
              WHERE NF.SEQUENCIAL_PEDIDO IN )SQL" PEDIDOS_DA_CHAVE_0 R"SQL() DOC
 WHERE N.SEQUENCIAL_PEDIDO IN )SQL" PEDIDOS_DA_CHAVE_0 R"SQL(
 ORDER BY N.SEQUENCIAL_NOTA_SAIDA
 LIMIT 1
)SQL";

#undef PEDIDOS_DA_CHAVE_0

// What the user types into an edit; an empty value leaves the form's text.
void Digita(forms::TEdit& edit, const std::string& valor) {
    // Skipping empty values is what keeps a default text already in the edit; typing an empty
    // string would not be the same as leaving it alone.
    if (!valor.empty()) edit.UserType(valor);
}

}  // namespace

void PreparaCertificadoAvulso(certificados::TF_CertificadoInspecaoAvulsa& f, double empresa) {
    f.Q_Empresa->SQL.SetText(kEmpresa);
    f.Q_Empresa->ParamByName("EMPRESA").AsFloat(empresa);
    f.Q_Empresa->Open();

    // The query returns no rows and serves to give the grid its four typed columns; the rows are
    // appended below. It must be open before Append.
    data::TQuery& produtos = *f.Q_Certificado_Avulsa;
    produtos.SQL.SetText(kProdutosDigitados);
    produtos.Open();
    data::TQuery linhas("Data_Base");
    linhas.SQL.SetText(kLinhasDasNotas);
    for (linhas.Open(); !linhas.Eof(); linhas.Next()) {
        produtos.Append();
        // Texts and numbers are copied separately to keep their types. The column names must be
        // the same in both queries, since one name is used to read and to write.
        for (const char* campo : {"DESCRICAO", "NATUREZA"})
            produtos.FieldByName(campo).AsString(linhas.FieldByName(campo).AsString());
        for (const char* campo : {"PESO", "VOLUME"})
            produtos.FieldByName(campo).AsFloat(linhas.FieldByName(campo).AsFloat());
        produtos.Post();
    }
    // Appending leaves the cursor on the last product, so it goes back for whoever reads the grid
    // next.
    produtos.First();

    data::TQuery dados("Data_Base");
    dados.SQL.SetText(kDadosDoDocumento);
    dados.Open();
    // Without an invoice for the orders there is nothing to type: the edits and memo stay as they
    // were, with the company query and the grid already open.
    if (dados.IsEmpty()) return;
    auto valor = [&](const char* campo) { return dados.FieldByName(campo).AsString(); };
    Digita(*f.Edit2, valor("CONSIGNATARIO"));
    // The plate is added after the text the edit already holds instead of going through Digita, so
    // the form's own text stays in front of it.
    if (!valor("PLACA").empty()) f.Edit3->UserType(f.Edit3->Text() + valor("PLACA"));
    Digita(*f.Edit4, valor("DESTINO"));
    Digita(*f.Edit5, valor("HORA_LACRE"));
    Digita(*f.Edit6, valor("NUMERO_LACRE"));
    // Only the lowest and highest numbers show: invoices 101, 103 and 105 give "101 a 105", and a
    // lone 101 gives "101".
    Digita(*f.Edit8, valor("NOTAS"));
    Digita(*f.Edit9, valor("SERIE"));
    // A load list with a null or blank shipping place falls back to the company's city and state.
    Digita(*f.Edit12, valor("PONTO_EMBARQUE"));
    Digita(*f.Edit13, valor("REMETENTE"));
    Digita(*f.Edit14, valor("ESTABELECIMENTO_ORIGEM"));
    Digita(*f.Edit15, valor("EMBARCADOR"));
    // The text comes from the order with the lowest sequence number; if that one has no
    // observation, the other orders are not tried and the memo is left alone.
    if (!valor("OBSERVACAO").empty()) f.Memo1->SetText(valor("OBSERVACAO"));
}

}  // namespace host
