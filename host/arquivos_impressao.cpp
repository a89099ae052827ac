/*
 * Writes the files of a print in two passes and records each name it puts on disk, so that a print
 * which is not kept can be undone. Grava first writes everything under provisional names, then
 * renames, and reports on the console at the end. The record is shared with Mantem, which empties
 * it, and with the destructor, which deletes whatever it still lists.
 */
#include "host/arquivos_impressao.hpp"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "platform/charprint/escp.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/charprint/render.hpp"

namespace host {

namespace fs = std::filesystem;

namespace {

// The name a file is written under until every file of the print is whole.
fs::path Provisorio(const fs::path& caminho) { return caminho.string() + ".parcial"; }

void GravaTexto(const fs::path& caminho, const std::string& conteudo) {
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    arquivo << conteudo;
    // Closing before the test flushes the buffer, so a disk that fills up at the last write is
    // noticed too.
    arquivo.close();
    if (!arquivo) throw std::runtime_error("falha ao gravar " + caminho.string());
}

}  // namespace

ArquivosDaImpressao::~ArquivosDaImpressao() {
    for (const fs::path& caminho : escritos_) {
        // After the renames the list still holds provisional names that are gone; removing those
        // is no error. This overload also reports failures without throwing, which a destructor
        // must not do.
        std::error_code ignorado;
        fs::remove(caminho, ignorado);
    }
}

void ArquivosDaImpressao::Grava(const charprint::Impressao& impressao, const std::string& pasta,
                                const std::string& base) {
    try {
        fs::create_directories(pasta);
        if (impressao.documentos.empty()) std::cout << "host: o trabalho não imprimiu nada" << std::endl;
        std::vector<std::string> resumo;
        std::vector<fs::path> finais;
        for (const charprint::Documento& doc : impressao.documentos) {
            const std::string caminho = pasta + "/" + base + "-" + doc.impressora;
            const auto escreve = [&](const fs::path& final, auto&& grava) {
                const fs::path provisorio = Provisorio(final);
                // Recorded before writing, so a file cut short by an exception is removed as well.
                escritos_.push_back(provisorio);
                grava(provisorio.string());
                finais.push_back(final);
            };
            escreve(caminho + ".txt", [&](const std::string& p) { GravaTexto(p, charprint::texto_simples(doc)); });
            escreve(caminho + ".prn", [&](const std::string& p) { GravaTexto(p, charprint::escp(doc)); });
            escreve(caminho + ".pdf", [&](const std::string& p) { charprint::desenhar_pdf(doc, p); });
            // A document without pages has no page 1 to draw.
            if (doc.page_count() > 0)
                escreve(caminho + "-p1.png", [&](const std::string& p) { charprint::desenhar_png(doc.pagina(1), p); });
            resumo.push_back("host: " + std::to_string(doc.page_count()) + " página(s) em " + caminho +
                             ".txt, .prn, .pdf e -p1.png");
        }
        // A final name is recorded only after its rename. If one fails, the files already placed
        // are removed, and an older file under a name not yet reached is left alone.
        for (const fs::path& final : finais) {
            fs::rename(Provisorio(final), final);
            escritos_.push_back(final);
        }
        for (const std::string& linha : resumo) std::cout << linha << std::endl;
    } catch (const fs::filesystem_error& e) {
        // Caught ahead of its base std::exception to give only the system's message, as what() may
        // add the paths.
        throw std::runtime_error("não foi possível gravar a impressão em " + pasta + ": " + e.code().message());
    } catch (const std::exception& e) {
        throw std::runtime_error("não foi possível gravar a impressão em " + pasta + ": " + e.what());
    }
}

}  // namespace host
