/*
 * Holds one job at a time between Abrir and Fechar. A component's document is created on its first
 * use, which fixes the order of the documents, and Fechar moves documents and journal out, leaving
 * the object ready for another Abrir.
 */
#include "platform/charprint/job.hpp"

#include "platform/charprint/rdprint.hpp"

namespace charprint {

// Matches by name, so of two components with the same name the first to print is returned.
const Documento& Impressao::documento(const std::string& impressora) const {
    for (const auto& doc : documentos)
        if (doc.impressora == impressora) return doc;
    throw std::out_of_range("Nada foi impresso em " + impressora);
}

void Trabalho::Abrir(std::string titulo, Destino destino) {
    if (aberto_) throw ErroImpressao("Já há um trabalho de impressão aberto (\"" + titulo_ + "\")");
    aberto_ = true;
    titulo_ = std::move(titulo);
    destino_ = destino;
    folhas_.clear();
    diario_.clear();
}

Impressao Trabalho::Fechar() {
    if (!aberto_) throw ErroImpressao("Nenhum trabalho de impressão aberto para fechar");
    // The title is copied, so titulo() still answers after closing.
    Impressao out{titulo_, destino_, {}, std::move(diario_)};
    for (auto& f : folhas_) out.documentos.push_back(std::move(f.documento));
    aberto_ = false;
    folhas_.clear();
    diario_.clear();
    return out;
}

void Trabalho::exigir_aberto(const std::string& impressora) const {
    if (!aberto_) throw ErroImpressao("Nenhum trabalho de impressão aberto: " + impressora);
}

Documento* Trabalho::documento_de(const TRDprint& dono) {
    // Compared by address, so components sharing a name keep separate documents; a component must
    // not move while its job is open.
    for (auto& f : folhas_)
        if (f.dono == &dono) return &f.documento;
    return nullptr;
}

Documento& Trabalho::documento_criado(const TRDprint& dono) {
    if (Documento* doc = documento_de(dono)) return *doc;
    // Name and accent mode are copied now; changing the component's mode later leaves this
    // document as it is.
    folhas_.push_back({&dono, Documento{dono.nome(), dono.acentuacao(), {}}});
    return folhas_.back().documento;
}

}  // namespace charprint
