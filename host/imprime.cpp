// The host's side of a print: its certificate form over its own queries, the
// orders in key 0 of CLAUSULA_IN, the print job open around the export, and
// the job written out as text, ESC/P, PDF and a picture of its first page.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "host/biblioteca_carregada.hpp"
#include "host/comandos.hpp"
#include "host/formulario_certificado.hpp"
#include "host/sessao_host.hpp"
#include "platform/charprint/escp.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/charprint/render.hpp"
#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

namespace host {

namespace {

// Every document of the job as text, ESC/P and PDF, and its first page as a
// PNG to look at.
void GravaImpressao(const charprint::Impressao& impressao, const std::string& pasta, const std::string& base) {
    std::filesystem::create_directories(pasta);
    if (impressao.documentos.empty()) std::cout << "host: o trabalho não imprimiu nada" << std::endl;
    for (const charprint::Documento& doc : impressao.documentos) {
        std::string caminho = pasta + "/" + base + "-" + doc.impressora;
        std::ofstream(caminho + ".txt", std::ios::binary) << charprint::texto_simples(doc);
        std::ofstream(caminho + ".prn", std::ios::binary) << charprint::escp(doc);
        charprint::desenhar_pdf(doc, caminho + ".pdf");
        if (doc.page_count() > 0) charprint::desenhar_png(doc.pagina(1), caminho + "-p1.png");
        std::cout << "host: " << doc.page_count() << " página(s) em " << caminho << ".txt, .prn, .pdf e -p1.png"
                  << std::endl;
    }
}

}  // namespace

void Imprime(const Configuracao& c, const std::string& exportacao, const std::vector<double>& pedidos_informados,
             const std::string& pasta_saida, int numero_documento) {
    // An order asked for twice is one order of the document.
    std::vector<double> pedidos = pedidos_informados;
    std::sort(pedidos.begin(), pedidos.end());
    pedidos.erase(std::unique(pedidos.begin(), pedidos.end()), pedidos.end());
    Conexao conexao = Conecta(c);
    // The host's own queries run on its own alias over the same connection.
    data::TDatabase banco("Data_Base");
    banco.SetHandle(conexao.get());
    GravaParametrosSessao(conexao.get(), c);
    BibliotecaCarregada biblioteca(CaminhoDovrantis(c));
    auto imprimir = biblioteca.Rotina<FnImpressao>(exportacao);
    biblioteca.DBSync(conexao.get());

    const double empresa = PreencheClausulaIn(pedidos);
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
        formulario = f;
        variavel_do_host = f;
        const std::string tipo = certificados::TipoDocumento(*f);
        PreparaCertificado(*f, {.empresa = empresa,
                                .numero_documento =
                                    numero_documento > 0 ? numero_documento : ProximoNumeroDocumento(tipo),
                                .quantidade_pedidos = static_cast<int>(pedidos.size())});
        std::cout << "host: documento " << tipo << " " << f->NumeroDocumento << std::endl;
    }
    // The lots a layout marks belong to the host's transaction: kept when the
    // job has been written out, undone when the print fails.
    banco.StartTransaction();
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
    try {
        if (erro.empty()) GravaImpressao(impressao, pasta_saida, exportacao);
    } catch (const std::exception& e) {
        erro = e.what();
    }
    if (erro.empty()) banco.Commit();
    else banco.Rollback();
    biblioteca.LibExit();
    biblioteca.Descarrega();
    // A layout's silent abort (after it told the user why) reaches the host
    // as the runtime's abort text.
    if (erro == "Operation aborted") throw std::runtime_error(exportacao + ": o layout interrompeu a impressão");
    if (!erro.empty()) throw std::runtime_error(exportacao + ": " + erro);
}

}  // namespace host
