#pragma once
// One print job shared by every printer component of a host form: the host
// opens it, the layouts print on whichever component their document needs,
// the host closes it and prints or previews what came out.
#include "platform/charprint/journal.hpp"
#include "platform/charprint/page.hpp"

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace charprint {

class TRDprint;

// Printing on a closed job, opening a second one, closing none.
class ErroImpressao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Destino { imprimir, visualizar };

// A closed job: one document per component that printed, in the order they
// started printing.
struct Impressao {
    std::string titulo;
    Destino destino = Destino::imprimir;
    std::vector<Documento> documentos;
    std::vector<Chamada> diario;

    // The document of a component; throws std::out_of_range when it printed nothing.
    const Documento& documento(const std::string& impressora) const;
};

class Trabalho {
public:
    void Abrir(std::string titulo = {}, Destino destino = Destino::imprimir);
    Impressao Fechar();
    bool aberto() const { return aberto_; }
    const std::string& titulo() const { return titulo_; }

    // The open job's calls so far.
    const std::vector<Chamada>& diario() const { return diario_; }

private:
    friend class TRDprint;
    struct Folhas {
        const TRDprint* dono;
        Documento documento;
    };

    void exigir_aberto(const std::string& impressora) const;
    // The component's document in this job, or nullptr when it printed nothing yet.
    Documento* documento_de(const TRDprint& dono);
    Documento& documento_criado(const TRDprint& dono);
    void registrar(Chamada chamada) { diario_.push_back(std::move(chamada)); }

    bool aberto_ = false;
    std::string titulo_;
    Destino destino_ = Destino::imprimir;
    std::list<Folhas> folhas_;  // stable addresses while components hold on to them
    std::vector<Chamada> diario_;
};

}  // namespace charprint
