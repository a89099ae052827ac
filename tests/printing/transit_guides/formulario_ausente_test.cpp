// Every print export's routine refuses a missing form (no address, or an
// empty variable) with an error naming its document, before it reads or
// prints anything.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "deliverables/dovrantis/layouts.hpp"
#include "platform/rtl/exceptions.hpp"

namespace {

// One print export reduced to a name and a call without its form type, so routines taking
// different form classes fit in one vector and run through one loop.
struct Exportacao {
    const char* nome;
    std::function<void(bool com_endereco)> chama;
};

// Wraps a routine taking the address of a form variable in a function of one flag. Formulario is
// the only part that differs between exports, and it disappears behind the std::function. The
// routine pointer is captured by value, so the wrapper stays valid after this function returns.
template <class Formulario>
std::function<void(bool)> Chamada(void (*rotina)(Formulario**)) {
    return [rotina](bool com_endereco) {
        // Fresh on every call, so nothing a routine stores through the address can reach the next
        // case.
        Formulario* nenhum = nullptr;
        // True passes the address of a variable holding null, false passes a null address; the
        // routine has to tell these apart before it dereferences twice.
        rotina(com_endereco ? &nenhum : nullptr);
    };
}

// Each entry of the .def becomes one element. #nome turns the export's name into text exactly as
// spelled, upper and lower case included, and that text is the lookup key in kDocumentos. Naming
// the form class explicitly makes a routine that takes another form fail to compile.
const std::vector<Exportacao> kExportacoes{
#define EXPORTACAO_IMPRESSAO(nome, rotina, formulario) {#nome, Chamada<certificados::formulario>(rotina)},
#include "deliverables/dovrantis/exportacoes_impressao.def"
#undef EXPORTACAO_IMPRESSAO
};

// The document each export's message names.
const std::map<std::string, std::string> kDocumentos{
    {"ex_impressao_certificado_sanitario_avulso_sandrovel", "Certificado Sanitário Avulso Sandrovel"},
    {"ex_impressao_certificado_sanitario_brontal", "Certificado Brontal"},
    {"ex_impressao_certificado_sanitario_calbrio", "Certificado Calbrio"},
    {"ex_impressao_certificado_sanitario_calbrio_narvic", "Certificado Calbrio Narvic"},
    {"ex_impressao_certificado_sanitario_calbrio_oltruva", "Certificado Calbrio Oltruva"},
    {"ex_ImpressaoCertificadoSanitarioCalbrioVellos", "Certificado Calbrio Vellos"},
    {"ex_impressao_certificado_sanitario_colvado", "Certificado Colvado"},
    {"ex_impressao_certificado_sanitario_halvern", "Certificado Halvern"},
    {"ex_impressao_certificado_sanitario_korrim_alimentos", "Certificado Korrim Alimentos"},
    {"ex_impressao_certificado_sanitario_mirandel", "Certificado Mirandel"},
    {"ex_impressao_certificado_sanitario_pellardo", "Certificado Pellardo"},
    {"ex_impressao_certificado_sanitario_pellardonorte", "Certificado Pellardo Norte"},
    {"ex_impressao_certificado_sanitario_quessan", "Certificado Quessan"},
    {"ex_impressao_certificado_sanitario_ravelost", "Certificado Ravelost"},
    {"ex_impressao_certificado_sanitario_sandrovel", "Certificado Sandrovel"},
    {"ex_impressao_certificado_sanitario_trenvik", "Certificado Trenvik"},
    {"ex_impressao_certificado_sanitario_trenvik_para", "Certificado Trenvik Para"},
    {"ex_impressao_certificado_sanitario_vesmira", "Certificado Vesmira"},
    {"ex_impressao_guia_transito_avulso_sandrovel", "Guia de Trânsito Avulso Sandrovel"},
    {"ex_impressao_guia_transito_calbrio", "Guia de Trânsito Calbrio"},
    {"ex_impressao_guia_transito_calbrio_narvic", "Guia de Trânsito Calbrio Narvic"},
    {"ex_ImpressaoGuiaTransitoCalbrioVellos", "Guia de Trânsito Calbrio Vellos"},
    {"ex_impressao_guia_transito_dravoni", "Guia de Trânsito Dravoni"},
    {"ex_impressao_guia_transito_estulla", "Guia de Trânsito Estulla"},
    {"ex_impressao_guia_transito_halvern", "Guia Halvern"},
    {"ex_impressao_guia_transito_korrim_alimentos", "Guia Korrim Alimentos"},
    {"ex_impressao_guia_transito_lustrek", "Guia de Trânsito Lustrek"},
    {"ex_impressao_guia_transito_mirandel", "Guia Mirandel"},
    {"ex_impressao_guia_transito_pellardo", "Guia de Trânsito Pellardo"},
    {"ex_impressao_guia_transito_pellardonorte", "Guia de Trânsito Pellardo Norte"},
    {"ex_ImpressaoGuiaTransitoPenvard", "Guia Penvard"},
    {"ex_impressao_guia_transito_penvard_ferrolta", "Guia Penvard Ferrolta"},
    {"ex_ImpressaoGuiaTransitoQuessan", "Guia Quessan"},
    {"ex_impressao_guia_transito_sandrovelbeef", "Guia de Trânsito Sandrovel"},
    {"ex_impressao_guia_transito_trenvik", "Guia de Trânsito Trenvik"},
    {"ex_impressao_guia_transito_trenvik_para", "Guia de Trânsito Trenvik Para"},
    {"ex_impressao_guia_transito_vellos", "Guia Vellos"},
    {"ex_impressao_guia_transito_vesmira", "Guia Vesmira"},
};

TEST(FormularioAusente, CadaExportacaoNomeiaSeuDocumento) {
    // Together with the lookup below, equal sizes also expose a document left in the map after its
    // export is gone. With 38 documents listed, a 39th export stops the test here before any
    // routine is called.
    ASSERT_EQ(kExportacoes.size(), kDocumentos.size());
    for (const Exportacao& e : kExportacoes) {
        const auto documento = kDocumentos.find(e.nome);
        // Fatal on purpose: the expected message below dereferences this iterator.
        ASSERT_NE(documento, kDocumentos.end()) << e.nome;
        for (const bool com_endereco : {true, false}) {
            try {
                e.chama(com_endereco);
                // Reached only when the routine returns normally. The failure is recorded and the
                // loop goes on, so one run reports every export that accepts a missing form.
                ADD_FAILURE() << e.nome << ": no error without a form";
            } catch (const rtl::Exception& erro) {
                // The whole message must match, and it is the same for both cases: "Certificado
                // Brontal: o formulário de impressão não foi informado", for example. The suffix
                // added on failure tells which case broke.
                EXPECT_EQ(erro.Message(), documento->second + ": o formulário de impressão não foi informado")
                    << e.nome << (com_endereco ? ", empty variable" : ", no address");
            }
        }
    }
}

}  // namespace
