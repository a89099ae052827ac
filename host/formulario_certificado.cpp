#include "host/formulario_certificado.hpp"

#include <cctype>
#include <stdexcept>

#include "core/shared/u_zavro.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/variant.hpp"

namespace host {

namespace {

// The orders of the document, as every query below selects them.
#define PEDIDOS_DA_CHAVE_0 "(SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)"

// The company of the document: city and state, and its name.
const char* const kEmpresa = R"SQL(
SELECT CONCAT_WS(' - ', E.CIDADE, E.UF)::varchar AS CIDADE,
       COALESCE(E.RAZAO_SOCIAL, '')::varchar AS NOME_EMPRESA
  FROM ZAVRO_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :EMPRESA
)SQL";

// The company's sales parameters; a company without a row prints nothing
// of what they switch on.
const char* const kVerificaImprimeDados = R"SQL(
SELECT COALESCE(MAX(PV.IMPRIME_DADOS_CERTIFICADO), 0) AS IMPRIME_DADOS_CERTIFICADO,
       COALESCE(MAX(PV.SOMA_FRETE_NOTA), 0) AS SOMA_FRETE_NOTA
  FROM ZAVRO_VEN.PARAMETROS PV
 WHERE PV.CODIGO_EMPRESA = :EMPRESA
)SQL";

const char* const kPedidos = R"SQL(
SELECT P.SEQUENCIAL_PEDIDO, P.OBSERVACAO_CERTIFICADO
  FROM ZAVRO_VEN.V_PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO IN )SQL" PEDIDOS_DA_CHAVE_0 R"SQL(
 ORDER BY P.SEQUENCIAL_PEDIDO
)SQL";

// One row per product line of the invoices of the orders, ordered by
// description. The means of transport is the load list's vehicle and plate;
// each box of a line is one of its packages (NUMERO_VOLUMES, EMBALAGEM).
// NOTAS covers the whole document: one invoice number, or the
// first and the last joined by " a ". The boarding point is where the load
// list ships from, the company's city when it names none.
// producao_validade_produto: the production and expiry dates of the line's
// lots ("PROD: dd/mm/aaaa VAL: dd/mm/aaaa", several joined by " / "), empty
// when its lots carry none.
const char* const kItensImpressao = R"SQL(
SELECT N.SEQUENCIAL_PEDIDO, ISP.SEQUENCIAL_PRODUTO,
       COALESCE(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO, '')::varchar AS DESCRICAO,
       COALESCE(ISP.PESO, 0) AS PESO,
       COALESCE(ISP.QUANTIDADE, 0) AS QUANTIDADE,
       COALESCE(PR.ESPECIE_VOLUME, '')::varchar AS NATUREZA_VOLUME,
       COALESCE(ISP.QUANTIDADE, 0) AS NUMERO_VOLUMES,
       COALESCE(PR.ESPECIE_VOLUME, '')::varchar AS EMBALAGEM,
       COALESCE(C.RAZAO_SOCIAL, '')::varchar AS CONSIGNATARIO,
       CONCAT_WS(' - ', C.CIDADE, C.UF)::varchar AS DESTINO,
       COALESCE(E.RAZAO_SOCIAL, '')::varchar AS EMBARCADOR,
       COALESCE(E.REMETENTE, E.RAZAO_SOCIAL, '')::varchar AS REMETENTE,
       N.DATA_EMISSAO,
       P.OBSERVACAO_CERTIFICADO,
       DOC.NOTAS,
       COALESCE(NULLIF(R.LOCAL_EXPEDICAO, ''), CONCAT_WS(' - ', E.CIDADE, E.UF))::varchar AS PONTO_EMBARQUE,
       COALESCE(N.MARCA, E.RAZAO_SOCIAL, '')::varchar AS MARCA,
       COALESCE(E.ESTABELECIMENTO_ORIGEM, '')::varchar AS ESTABELECIMENTO_ORIGEM,
       COALESCE(PR.SIF, E.SIF, '')::varchar AS SIF,
       COALESCE(E.SIF, '')::varchar AS SIF_EMPRESA,
       CONCAT_WS('/', R.PLACA_VEICULO, R.PLACA_CARRETA, R.PLACA_CARRETA2)::varchar AS PLACAS,
       COALESCE(R.PLACA_VEICULO, '')::varchar AS PLACA_VEICULO,
       concat(substr(ZAVRO_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100), ' PLACA: ', R.PLACA_VEICULO)::varchar
         AS MEIO_TRANSPORTE,
       COALESCE(R.NUMERO_LACRE, '')::varchar AS NUMERO_LACRE,
       COALESCE(TO_CHAR(R.DATA_SAIDA, 'HH24:MI'), '')::varchar AS HORA_LACRE,
       CONCAT_WS(' - ', E.CIDADE, E.UF)::varchar AS CIDADE,
       P.CODIGO_EMPRESA,
       COALESCE(E.NOME_FANTASIA, '')::varchar AS NOME_FANTASIA,
       COALESCE((SELECT string_agg('PROD: ' || TO_CHAR(D.PRODUCAO, 'DD/MM/YYYY') ||
                                   ' VAL: ' || TO_CHAR(D.VALIDADE, 'DD/MM/YYYY'), ' / ' ORDER BY D.PRODUCAO, D.VALIDADE)
                   FROM (SELECT DISTINCT LE.DATA_PRODUCAO AS PRODUCAO, LE.DATA_VALIDADE AS VALIDADE
                           FROM ZAVRO_VEN.ITEM_PEDIDO IP
                           JOIN ZAVRO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
                           JOIN ZAVRO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
                          WHERE IP.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
                            AND IP.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
                            AND LE.DATA_PRODUCAO IS NOT NULL
                            AND LE.DATA_VALIDADE IS NOT NULL) D), '')::varchar AS producao_validade_produto
  FROM ZAVRO_MAT.NOTA_SAIDA N
  JOIN ZAVRO_VEN.ITEM_SAIDA_PRODUTO ISP ON ISP.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  JOIN ZAVRO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  LEFT JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO
  LEFT JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = COALESCE(N.CODIGO_CLIENTE, P.CODIGO_CLIENTE)
  LEFT JOIN ZAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN ZAVRO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = COALESCE(N.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_ROMANEIO)
 CROSS JOIN (SELECT (CASE WHEN MIN(NF.NR_NF) = MAX(NF.NR_NF) THEN MIN(NF.NR_NF)::bigint::text
                          ELSE MIN(NF.NR_NF)::bigint || ' a ' || MAX(NF.NR_NF)::bigint END)::varchar AS NOTAS
               FROM ZAVRO_MAT.NOTA_SAIDA NF
              WHERE NF.SEQUENCIAL_PEDIDO IN )SQL" PEDIDOS_DA_CHAVE_0 R"SQL() DOC
 WHERE N.SEQUENCIAL_PEDIDO IN )SQL" PEDIDOS_DA_CHAVE_0 R"SQL(
 ORDER BY 3, N.SEQUENCIAL_NOTA_SAIDA, ISP.SEQUENCIAL_PRODUTO
)SQL";

// Inspection numbers of the establishments whose production lots went into
// the orders.
const char* const kSif = R"SQL(
SELECT DISTINCT LE.CODIGO_SIF AS SIF
  FROM ZAVRO_VEN.ITEM_PEDIDO IP
  JOIN ZAVRO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
  JOIN ZAVRO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
 WHERE IP.SEQUENCIAL_PEDIDO IN )SQL" PEDIDOS_DA_CHAVE_0 R"SQL(
   AND LE.CODIGO_SIF IS NOT NULL
 ORDER BY 1
)SQL";

#undef PEDIDOS_DA_CHAVE_0

std::string Numero(double valor) { return rtl::FormatFloat("0", valor); }

}  // namespace

double PreencheClausulaIn(const std::vector<double>& pedidos) {
    U_ZAVRO::LimpaClausulaIn(0);
    U_ZAVRO::InsereClausulaIn(0, std::vector<rtl::Variant>(pedidos.begin(), pedidos.end()));

    data::TQuery q("Data_Base");
    q.SQL.SetText(
        "SELECT C.NUMERO, P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA"
        "  FROM ZAVRO.CLAUSULA_IN C LEFT JOIN ZAVRO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.NUMERO"
        " WHERE C.CHAVE = 0 ORDER BY C.NUMERO");
    q.Open();
    double empresa = -1;
    for (; !q.Eof(); q.Next()) {
        if (q.FieldByName("SEQUENCIAL_PEDIDO").IsNull())
            throw std::runtime_error("o pedido " + Numero(q.FieldByName("NUMERO").AsFloat()) + " não existe");
        const double deste = q.FieldByName("CODIGO_EMPRESA").AsFloat();
        if (empresa >= 0 && deste != empresa)
            throw std::runtime_error("os pedidos de um certificado devem ser de uma só empresa");
        empresa = deste;
    }
    return empresa;
}

int ProximoNumeroDocumento(const std::string& tipo_documento) {
    data::TQuery q("Data_Base");
    q.SQL.SetText("SELECT ZAVRO_PCP.PKG_CERTIFICADO__PROXIMO_NUMERO_DOCUMENTO(:TIPO_DOCUMENTO) AS PROXIMO");
    q.ParamByName("TIPO_DOCUMENTO").AsString(tipo_documento);
    q.Open();
    return q.FieldByName("PROXIMO").AsInteger();
}

int TipoDocumentoInicial(const std::string& exportacao) {
    std::string nome = exportacao;
    for (char& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return nome.find("guia") != std::string::npos ? 0 : 1;
}

void PreparaCertificado(certificados::TF_CertificadoInspecao& f, const ParametrosCertificado& p) {
    f.RDprint1->TamanhoQteLinhas(kLinhasPagina);
    f.RDprint1->TamanhoQteColunas(kColunasPagina);
    f.RDprint2->TamanhoQteLinhas(kLinhasPagina);
    f.RDprint2->TamanhoQteColunas(kColunasPagina);
    f.Memo1->WrapWidth = kColunasMemo;

    f.Q_Empresa->SQL.SetText(kEmpresa);
    f.Q_Empresa->ParamByName("EMPRESA").AsFloat(p.empresa);
    f.Q_Empresa->Open();
    f.Q_Verifica_Imprime_Dados->SQL.SetText(kVerificaImprimeDados);
    f.Q_Verifica_Imprime_Dados->ParamByName("EMPRESA").AsFloat(p.empresa);
    f.Q_Verifica_Imprime_Dados->Open();

    // Every order asked for is a chosen row of the grid; the first is current.
    f.Q_Pedidos->SQL.SetText(kPedidos);
    f.Q_Pedidos->Open();
    for (f.Q_Pedidos->First(); !f.Q_Pedidos->Eof(); f.Q_Pedidos->Next()) f.DBGrid2->SetCurrentRowSelected(true);
    f.Q_Pedidos->First();

    f.Q_ItensImpressao->SQL.SetText(kItensImpressao);
    f.Q_ItensImpressao->Open();
    f.Q_SIF->SQL.SetText(kSif);
    f.Q_SIF->Open();

    // The first items row is the reference against which "DIVERSOS" is
    // decided; the totals are those of the whole document.
    double quantidade = 0, peso = 0;
    if (!f.Q_ItensImpressao->IsEmpty()) {
        f.ConsignatarioInicial = f.Q_ItensImpressao->FieldByName("CONSIGNATARIO").AsString();
        f.DestinoInicial = f.Q_ItensImpressao->FieldByName("DESTINO").AsString();
        for (; !f.Q_ItensImpressao->Eof(); f.Q_ItensImpressao->Next()) {
            quantidade += f.Q_ItensImpressao->FieldByName("QUANTIDADE").AsFloat();
            peso += f.Q_ItensImpressao->FieldByName("PESO").AsFloat();
        }
        f.Q_ItensImpressao->First();
    }
    f.QuantidadeRodape = quantidade;
    f.PesoRodape = peso;
    f.NumeroDocumento = p.numero_documento;
    f.QuantidadeSelecionada = p.quantidade_pedidos;
    f.DeslocamentoColuna = p.deslocamento_coluna;
    // ModeloGuia stays as typed (a new form holds 0).
    f.ImprimeDiversos = false;
    f.DiversosVerificado = false;
}

}  // namespace host
