#pragma once
// A layout printed through the built library as the host prints it: the
// library loaded and bound to the host's connection, the host's form
// prepared by the host's own code, the job open, the export called with the
// address of the host's variable, the job closed, the library shut down; the
// pages then compared with their golden pages.
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/formulario_certificado.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/data/database.hpp"
#include "platform/rtl/datetime.hpp"
#include "tests/deliverables/biblioteca_carregada.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace teste_impressao {

using certificados::TF_CertificadoInspecao;
using teste_bibliotecas::Biblioteca;
using teste_bibliotecas::BibliotecaTest;
using teste_bibliotecas::ErroDe;
using teste_bibliotecas::FnImpressao;

// The number the host gives the document it prints.
constexpr int kNumeroDocumento = 4521;
// The library's clock on most of these prints.
constexpr const char* kRelogio = "2026-08-20 15:00:00";

// What a user types on most prints: series 1, degrees -18, three copies,
// the seal at 08:30.
inline void Tipico(TF_CertificadoInspecao& f) {
    f.edSerie->SetText("1");
    f.edGrau1->SetText("-18");
    f.edVias->SetText("3");
    f.AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
}

// A transfer split: the box checked, and the boarding point, brand, origin
// establishment, sender and shipper of the transfer typed.
inline void Desdobrado(TF_CertificadoInspecao& f) {
    f.CheckBox2->SetChecked(true);
    f.edtPontoEmbarque->SetText("PORTO ITAJAI - SC");
    f.edtMarca->SetText("MARCA TRANSF");
    f.edtEstabelecimentoOrigem->SetText("ENTREPOSTO 55");
    f.edtRemetente->SetText("REMETENTE TRANSF");
    f.edtEmbarcador->SetText("EMBARCADOR TRANSF");
}

// 55 characters; observations of any length are made of it.
inline const std::string kFrase = "PRODUTO INSPECIONADO E APROVADO PARA O CONSUMO HUMANO. ";

inline std::string Repete(const std::string& texto, std::size_t tamanho) {
    std::string out;
    while (out.size() < tamanho) out += texto;
    return out.substr(0, tamanho);
}

class ImpressaoPeloHostTest : public BibliotecaTest {
protected:
    // relogio: the library's local clock, read from the environment as the
    // library loads ("" the system's).
    explicit ImpressaoPeloHostTest(std::string relogio = "") : relogio_(std::move(relogio)) {}

    void SetUp() override {
        if (!relogio_.empty()) setenv("DOVR_TEST_CLOCK", relogio_.c_str(), 1);
        BibliotecaTest::SetUp();
    }
    void TearDown() override {
        unsetenv("DOVR_TEST_CLOCK");
        BibliotecaTest::TearDown();
    }

    // What the host does around an export: the orders into key 0, a new
    // form of its kind prepared by `prepara` (given the orders' company),
    // the job open, the export called with the address of the host's
    // variable, the job closed into impressao_, the form freed, the library
    // shut down. Returns the exception text ("" none).
    template <class Formulario>
    std::string ImprimeNoFormulario(const std::string& exportacao, const std::vector<double>& pedidos,
                                    const std::function<void(Formulario&, double empresa)>& prepara) {
        Biblioteca biblioteca(teste_bibliotecas::kDovrantis);
        biblioteca.DBSync(Conexao());
        data::TDatabase banco("Data_Base");
        banco.SetHandle(Conexao());
        charprint::Trabalho trabalho;
        Formulario* form = nullptr;
        std::string erro = ErroDe([&] {
            const double empresa = host::PreencheClausulaIn(pedidos);
            form = forms::Create<Formulario>(nullptr, trabalho);
            prepara(*form, empresa);
            trabalho.Abrir(exportacao);
            void* variavel_do_host = form;
            biblioteca.Rotina<FnImpressao>(exportacao)(&variavel_do_host);
        });
        if (trabalho.aberto()) impressao_ = trabalho.Fechar();
        if (form) form->Free();
        biblioteca.LibExit();
        return erro;
    }

    // The same on the certificate and guide form: prepared for document
    // kNumeroDocumento, then what the user typed.
    std::string ImprimeCertificado(const std::string& exportacao, const std::vector<double>& pedidos,
                                   const std::function<void(TF_CertificadoInspecao&)>& usuario = {}) {
        return ImprimeNoFormulario<TF_CertificadoInspecao>(
            exportacao, pedidos, [&](TF_CertificadoInspecao& form, double empresa) {
                host::PreparaCertificado(form, {.empresa = empresa,
                                                .numero_documento = kNumeroDocumento,
                                                .quantidade_pedidos = static_cast<int>(pedidos.size())});
                if (usuario) usuario(form);
            });
    }

    // The plain text one component printed, compared with its golden page
    // under `pasta` and left in the test's output as biblioteca-<page>.
    void ComparaComOuro(const std::string& componente, const std::string& pasta, const std::string& pagina) {
        certificados::teste::ComparaComPaginaDeOuro(charprint::texto_simples(impressao_.documento(componente)),
                                                    pasta + "/" + pagina,
                                                    std::string(HOST_TEST_OUTPUT_DIR) + "/biblioteca-" + pagina);
    }

    // A production lot's document mark: kind and number ("- -" none).
    std::string Lote(int id) {
        return Sql("SELECT coalesce(tipo_documento, '-') || ' ' || coalesce(numero_documento::bigint::text, '-')"
                   " FROM zavro_pcp.lote_entrada WHERE id_lote_entrada = " + std::to_string(id))
            .at(0)
            .value_or("?");
    }

    charprint::Impressao impressao_;

private:
    std::string relogio_;
};

}  // namespace teste_impressao
