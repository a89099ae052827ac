// The host's side of a print: its certificate form over its own queries, the
// orders in key 0 of CLAUSULA_IN, what the user typed into the form, the
// print job open around the export, and the job written out as text, ESC/P,
// PDF and a picture of its first page.
#include <algorithm>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "host/arquivos_impressao.hpp"
#include "host/biblioteca_carregada.hpp"
#include "host/comandos.hpp"
#include "host/escopos_impressao.hpp"
#include "host/formulario_avulso.hpp"
#include "host/formulario_certificado.hpp"
#include "host/sessao_host.hpp"
#include "host/visualizacao_impressao.hpp"
#include "platform/charprint/job.hpp"
#include "platform/data/database.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

namespace host {

namespace {

// The export called with the address of the host's form variable. A
// layout's silent abort (after it told the user why) reaches the host as
// the runtime's abort text.
void ChamaExportacao(FnImpressao imprimir, void* variavel_do_host, const std::string& exportacao) {
    try {
        imprimir(&variavel_do_host);
    } catch (const std::exception& e) {
        const std::string motivo = e.what();
        if (motivo == "Operation aborted") throw std::runtime_error(exportacao + ": o layout interrompeu a impressão");
        throw std::runtime_error(exportacao + ": " + (motivo.empty() ? "(interrompido sem mensagem)" : motivo));
    }
}

}  // namespace

void Imprime(const Configuracao& c, const std::string& exportacao, const std::vector<double>& pedidos_informados,
             const std::string& pasta_saida, int numero_documento, const CamposDigitados& campos,
             int deslocamento_coluna, bool visualizar) {
    const bool avulsa = exportacao.find("avulso") != std::string::npos;
    if (avulsa && !campos.vazio())
        throw CampoInvalido(exportacao + ": os campos digitados são do formulário de certificado e guia, não do avulso");
    // An order asked for twice is one order of the document.
    std::vector<double> pedidos = pedidos_informados;
    std::sort(pedidos.begin(), pedidos.end());
    pedidos.erase(std::unique(pedidos.begin(), pedidos.end()), pedidos.end());
    Conexao conexao = Conecta(c);
    // The host's own queries run on its own alias over the same connection.
    data::TDatabase banco("Data_Base");
    banco.SetHandle(conexao.get());
    // Orders the host cannot print from are refused before the library is
    // bound and before the session rows (the password among them) are
    // written, so nothing of it needs undoing.
    const double empresa = PreencheClausulaIn(pedidos);

    BibliotecaCarregada biblioteca(CaminhoDovrantis(c));
    const auto imprimir = biblioteca.Rotina<FnImpressao>(exportacao);
    ParametrosSessaoGravados parametros(conexao.get(), c);
    LigacaoDaBiblioteca ligacao(biblioteca, conexao.get());
    parametros.Entregues();
    charprint::Trabalho trabalho;
    charprint::Impressao impressao;
    {
        // The lots a layout marks belong to the host's transaction: kept
        // when the job has been written out, undone on any failure.
        data::TransactionScope transacao(banco);
        forms::Owned<certificados::TF_CertificadoInspecao> certificado;
        forms::Owned<certificados::TF_CertificadoInspecaoAvulsa> formulario_avulso;
        void* variavel_do_host = nullptr;
        if (avulsa) {
            formulario_avulso = forms::CreateOwned<certificados::TF_CertificadoInspecaoAvulsa>(nullptr, trabalho);
            variavel_do_host = formulario_avulso.get();
            PreparaCertificadoAvulso(*formulario_avulso, empresa);
        } else {
            certificado = forms::CreateOwned<certificados::TF_CertificadoInspecao>(nullptr, trabalho);
            variavel_do_host = certificado.get();
            certificado->AdrockRadioGroup1->SetItemIndex(TipoDocumentoInicial(exportacao));
            AplicaCamposDigitados(*certificado, campos);
            const std::string tipo = certificados::TipoDocumento(*certificado);
            PreparaCertificado(*certificado,
                               {.empresa = empresa,
                                .numero_documento = numero_documento > 0 ? numero_documento : ProximoNumeroDocumento(tipo),
                                .quantidade_pedidos = static_cast<int>(pedidos.size()),
                                .deslocamento_coluna = deslocamento_coluna});
            std::cout << "host: documento " << tipo << " " << certificado->NumeroDocumento << std::endl;
        }
        trabalho.Abrir(exportacao);
        ChamaExportacao(imprimir, variavel_do_host, exportacao);
        impressao = trabalho.Fechar();
        // The files go with the lots: a print undone at any step before the
        // commit (the commit included) leaves none of them behind.
        ArquivosDaImpressao arquivos;
        arquivos.Grava(impressao, pasta_saida, exportacao);
        transacao.Commit();
        arquivos.Mantem();
    }
    ligacao.Encerra();
    biblioteca.Descarrega();
    if (visualizar) MostraVisualizacaoImpressao(impressao, exportacao);
}

}  // namespace host
