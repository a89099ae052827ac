// The host's side of a print: its certificate form over its own queries, the
// orders in key 0 of CLAUSULA_IN, the print job open around the export, and
// the job written out as text, ESC/P and PDF.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "host/biblioteca_carregada.hpp"
#include "host/comandos.hpp"
#include "host/sessao_host.hpp"
#include "platform/charprint/escp.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/charprint/render.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/convert.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

namespace host {

namespace {

// One row per printed product line of the orders in key 0, with the columns
// the layouts read.
const char* const kItensImpressao = R"SQL(
SELECT I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO,
       COALESCE(PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO, '')::varchar AS DESCRICAO,
       COALESCE(I.QUANTIDADE_PESO, I.PESO_BRUTO, 0) AS PESO,
       COALESCE(I.QUANTIDADE, 0) AS QUANTIDADE,
       COALESCE(PR.ESPECIE_VOLUME, 'CAIXA')::varchar AS NATUREZA_VOLUME,
       COALESCE(C.RAZAO_SOCIAL, '')::varchar AS CONSIGNATARIO,
       (COALESCE(C.CIDADE, '') || ' - ' || COALESCE(C.UF, ''))::varchar AS DESTINO,
       COALESCE(E.RAZAO_SOCIAL, '')::varchar AS EMBARCADOR,
       COALESCE(E.REMETENTE, E.RAZAO_SOCIAL, '')::varchar AS REMETENTE,
       P.DATA_EMISSAO, P.OBSERVACAO_CERTIFICADO,
       (SELECT string_agg(N.SEQUENCIAL_NOTA_SAIDA::bigint::text, '/') FROM ZAVRO_MAT.NOTA_SAIDA N
         WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)::varchar AS NOTAS,
       (COALESCE(E.CIDADE, '') || ' - ' || COALESCE(E.UF, ''))::varchar AS PONTO_EMBARQUE,
       COALESCE(E.RAZAO_SOCIAL, '')::varchar AS MARCA,
       COALESCE(E.ESTABELECIMENTO_ORIGEM, '')::varchar AS ESTABELECIMENTO_ORIGEM,
       COALESCE(E.SIF, '')::varchar AS SIF,
       ''::varchar AS PLACAS, ''::varchar AS PLACA_VEICULO, ''::varchar AS NUMERO_LACRE
  FROM ZAVRO_VEN.ITEM_PEDIDO I
  JOIN ZAVRO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
  LEFT JOIN ZAVRO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN ZAVRO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE I.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)
 ORDER BY I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO
)SQL";

const char* const kEmpresa = R"SQL(
SELECT COALESCE(CIDADE, '')::varchar AS CIDADE, COALESCE(RAZAO_SOCIAL, '')::varchar AS NOME_EMPRESA
  FROM ZAVRO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA
)SQL";

void PreencheClausulaIn(const std::vector<double>& pedidos) {
    data::TQuery q("Data_Base");
    q.SQL.SetText("DELETE FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0");
    q.ExecSQL();
    q.SQL.SetText("INSERT INTO ZAVRO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)");
    for (double p : pedidos) {
        q.ParamByName("NUMERO").AsFloat(p);
        q.ExecSQL();
    }
}

void GravaImpressao(const charprint::Impressao& impressao, const std::string& pasta, const std::string& base) {
    std::filesystem::create_directories(pasta);
    if (impressao.documentos.empty()) std::cout << "host: o trabalho não imprimiu nada" << std::endl;
    for (const charprint::Documento& doc : impressao.documentos) {
        std::string caminho = pasta + "/" + base + "-" + doc.impressora;
        std::ofstream(caminho + ".txt", std::ios::binary) << charprint::texto_simples(doc);
        std::ofstream(caminho + ".prn", std::ios::binary) << charprint::escp(doc);
        charprint::desenhar_pdf(doc, caminho + ".pdf");
        std::cout << "host: " << doc.page_count() << " página(s) em " << caminho << ".txt, .prn e .pdf" << std::endl;
    }
}

}  // namespace

void Imprime(const Configuracao& c, const std::string& exportacao, const std::vector<double>& pedidos,
             const std::string& pasta_saida) {
    Conexao conexao = Conecta(c);
    // The host's own queries run on its own alias over the same connection.
    data::TDatabase banco("Data_Base");
    banco.SetHandle(conexao.get());
    GravaParametrosSessao(conexao.get(), c);
    BibliotecaCarregada biblioteca(CaminhoDovrantis(c));
    auto imprimir = biblioteca.Rotina<FnImpressao>(exportacao);
    biblioteca.Rotina<FnDBSync>("DBSync")(nullptr, conexao.get(), nullptr);

    PreencheClausulaIn(pedidos);
    charprint::Trabalho trabalho;
    const bool avulsa = exportacao.find("avulso") != std::string::npos;
    forms::TForm* formulario = nullptr;
    void* variavel_do_host = nullptr;
    if (avulsa) {
        auto* f = forms::Create<certificados::TF_CertificadoInspecaoAvulsa>(nullptr, trabalho);
        formulario = f;
        variavel_do_host = f;
    } else {
        auto* f = forms::Create<certificados::TF_CertificadoInspecao>(nullptr, trabalho);
        // The page must hold what the layouts print.
        f->RDprint1->TamanhoQteLinhas(66);
        f->RDprint1->TamanhoQteColunas(160);
        f->Q_Empresa->SQL.SetText(kEmpresa);
        f->Q_Empresa->ParamByName("EMPRESA").AsFloat(rtl::StrToFloatDef(c.empresa, 1));
        f->Q_ItensImpressao->SQL.SetText(kItensImpressao);
        f->Q_Empresa->Open();
        f->Q_ItensImpressao->Open();
        f->QuantidadeSelecionada = static_cast<int>(pedidos.size());
        f->NumeroDocumento = 1;
        formulario = f;
        variavel_do_host = f;
    }
    trabalho.Abrir(exportacao);
    std::string erro;
    try {
        imprimir(&variavel_do_host);
    } catch (const std::exception& e) {
        erro = e.what();
        if (erro.empty()) erro = "(interrompido sem mensagem)";
    }
    charprint::Impressao impressao = trabalho.Fechar();
    formulario->Free();
    biblioteca.Rotina<FnLibExit>("LibExit")();
    biblioteca.Descarrega();
    // A layout's silent abort (after it told the user why) reaches the host
    // as the runtime's abort text.
    if (erro == "Operation aborted") throw std::runtime_error(exportacao + ": o layout interrompeu a impressão");
    if (!erro.empty()) throw std::runtime_error(exportacao + ": " + erro);
    GravaImpressao(impressao, pasta_saida, exportacao);
}

}  // namespace host
