// The registry lookup form over a stand-in gateway and a stand-in postal-code
// service: hidden, it processes no window messages; shown as the dialog, the
// three outcomes of the postal-code step, the choice of address, and the
// retry question after a failed lookup.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/application.hpp"
#include "platform/forms/blocks/scopes.hpp"
#include "platform/forms/testing/scripted_user.hpp"
#include "sales/approvals/u_sefaz.hpp"
#include "support/stand_in_server.hpp"
#include "tests/sales/approvals/aprovacoes_fixture.hpp"
#include "tests/sales/approvals/servicos_simulados.hpp"

namespace {

using aprovacoes::TF_SEFAZ;
using forms::testing::ScriptedUser;
using testsupport::StandInReply;
using testsupport::StandInServer;
using namespace servicos;

constexpr const char* kCnpj = "44555666000199";
// Street, number, district and city-state of the registration joined by spaces: "AV. DAS TORRES,
// GALPÃO 2" + "1200" + "DISTRITO INDUSTRIAL" + "CUIABÁ-MT".
constexpr const char* kEnderecoCadastro = "AV. DAS TORRES, GALPÃO 2 1200 DISTRITO INDUSTRIAL CUIABÁ-MT";

// The gateway and the postal-code service of the installation: the service's
// address and pHashAut come from its settings, as in production.
class TelaSefazTest : public AprovacoesDbTest {
protected:
    // The base fixture comes first because the gateway's address is recorded on top of its setup.
    // The form is created later, inside the tests, when the settings are already in place.
    void SetUp() override {
        AprovacoesDbTest::SetUp();
        Gateway("127.0.0.1", std::to_string(gateway_.Port()));
        // The process id keeps test processes running at the same time from sharing one file.
        hash_ = std::filesystem::temp_directory_path() / ("dovr-cep-hash-" + std::to_string(getpid()));
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the lookup reads it. The line break after the key must be dropped by the reader, because
        // Servico compares pHashAut exactly.
        std::ofstream(hash_) << kHash << "\n";
        std::filesystem::permissions(hash_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // setenv copies its arguments, so the temporary string may go; the final 1 replaces a
        // value already set.
        setenv("DOVR_CEP_SERVIDOR", cep_.BaseUrl().c_str(), 1);
        setenv("DOVR_CEP_HASH_FILE", hash_.c_str(), 1);
    }
    // Environment variables belong to the whole process, so they are removed before another test
    // can pick up the address of a server that is gone.
    void TearDown() override {
        unsetenv("DOVR_CEP_SERVIDOR");
        unsetenv("DOVR_CEP_HASH_FILE");
        std::filesystem::remove(hash_);
        AprovacoesDbTest::TearDown();
    }

    // May be called again within a test: the later answer serves the lookups that follow.
    void Registro(const std::string& resposta) { gateway_.Route("GET", kCaminhoGateway, StandInReply(200, resposta)); }
    // The answer is wrapped in Servico, so it is reached only if the form read the key from its
    // file and sent it properly.
    void Cep(std::function<StandInReply(const Chamada&)> responde) {
        cep_.Route("POST", kCaminhoCep, Servico(std::move(responde)));
    }

    ScriptedUser user;
    StandInServer gateway_;
    StandInServer cep_;
    std::filesystem::path hash_;
};

// A callback posted before the lookup works as a probe: if the hidden form processed messages, the
// callback would run during the lookup and set the flag.
TEST_F(TelaSefazTest, HiddenItShowsTheRegistrationOnItsLabelsWithoutProcessingWindowMessages) {
    Registro(respostas::UmCadastro("1"));
    forms::Owned<TF_SEFAZ> sefaz = forms::CreateOwned<TF_SEFAZ>(nullptr);
    bool processada = false;
    forms::Application().Post([&] { processada = true; });

    EXPECT_EQ(sefaz->ConsultaCNPJ(1, kCnpj, "MT"), 0);
    EXPECT_FALSE(processada) << "a hidden lookup runs inside its caller's work";
    EXPECT_EQ(sefaz->LProgresso->Caption(), "Retorno: 111 - Consulta cadastro com uma ocorrência");
    EXPECT_EQ(sefaz->L_nome->Caption(), "FRIGORÍFICO M&M LTDA");
    EXPECT_EQ(sefaz->R_endereco1->Caption(), kEnderecoCadastro);
    EXPECT_EQ(sefaz->L_cep->Caption(), "78098-000");
    EXPECT_EQ(sefaz->NomeDocumento(), "CNPJ");

    // an outage leaves the last registration on the labels and nobody enabled
    gateway_.Route("GET", kCaminhoGateway, StandInReply(500, "falha", "text/plain"));
    // During the outage the result is 9 and XMLCadastro is emptied, yet the labels keep the
    // previous name. Callers therefore have to go by the result and the data, not by the labels.
    const aprovacoes::RespostaConsultaCadastro resposta =
        sefaz->Consulta(1, kCnpj, "GO", std::chrono::milliseconds(2000));
    EXPECT_EQ(resposta.resultado, 9);
    EXPECT_EQ(sefaz->XMLCadastro.Nome, "");
    EXPECT_EQ(sefaz->L_nome->Caption(), "FRIGORÍFICO M&M LTDA");
    EXPECT_FALSE(processada);
    EXPECT_EQ(cep_.RequestCount(), 0u) << "only the dialog checks the postal code";

    // Shows that the callback was still waiting, so the earlier checks did not pass just because
    // it had been lost.
    forms::Application().ProcessMessages();
    EXPECT_TRUE(processada);
}

// ---------------------------------------------------------------- the postal-code step of the dialog

struct CasoCep {
    const char* nome;
    // The status in the registry's answer: with the address found, "1" ends in result 0 and "0" in
    // result 1.
    const char* cSit;
    std::function<StandInReply(const Chamada&)> responde;
    // What ConsultaNovoCNPJ returns: 0 or 1 by status when the address is found, 3 when the postal
    // code is unknown, 9 when its service fails.
    int resultado;
    const char* progresso;
    const char* endereco2;  // caption of the second address
    bool endereco2Habilitado;
    // When false, the failure leads to the retry question, which the test answers with No.
    bool painel;  // the panel shows and the registration can be confirmed
};
void PrintTo(const CasoCep& caso, std::ostream* os) { *os << caso.nome; }

std::vector<CasoCep> CasosCep() {
    const char* escolha = "Escolha o endereço e clique em \"Confirmar\".";
    const char* falha =
        "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar "
        "novamente.";
    auto encontrado = [](const Chamada&) { return StandInReply(200, Enderecos("ConsultaCep", {kCuiaba})); };
    // In the two failing rows the empty caption and the true for the second address are never
    // compared, because the test leaves its script early when painel is false.
    return {
        {"Encontrado", "1", encontrado, 0, escolha, "AV. GETÚLIO VARGAS CENTRO CUIABÁ-MT", true, true},
        {"EncontradoNaoHabilitadoContinuaNaoHabilitado", "0", encontrado, 1, escolha,
         "AV. GETÚLIO VARGAS CENTRO CUIABÁ-MT", true, true},
        {"NaoEncontrado", "1", [](const Chamada&) { return StandInReply(200, Enderecos("ConsultaCep", {})); }, 3,
         "CEP não encontrado!", "CEP não encontrado!", false, true},
        {"FalhaDoServico", "1", [](const Chamada&) { return StandInReply(500, Falha("Base de CEP indisponível")); }, 9,
         falha, "", true, false},
        {"RespostaSemRetornoEFalhaNaoNaoEncontrado", "1",
         [](const Chamada&) {
             // A valid envelope with status 200 but no return element counts as a failure, 9. The
             // empty list in NaoEncontrado has that element and gives 3.
             return StandInReply(200, Envelope("<n1:ConsultaCepResponse xmlns:n1=\"urn:U_KPL-IKPLCep\"/>"));
         },
         9, falha, "", true, false},
    };
}

// TelaSefazTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DialogoCep : public TelaSefazTest, public ::testing::WithParamInterface<CasoCep> {};

// Runs the dialog once per case: look up the CNPJ, let the postal code found there be checked,
// pick an address if a second one is offered, and confirm. The registration is then compared with
// the address that was chosen.
TEST_P(DialogoCep, TheRegistrysPostalCodeDecidesWhatTheDialogOffers) {
    const CasoCep& caso = GetParam();
    Registro(respostas::UmCadastro(caso.cSit));
    Cep(caso.responde);
    forms::Owned<TF_SEFAZ> sefaz = forms::CreateOwned<TF_SEFAZ>(nullptr);
    // Prepared for the failing cases alone; the others are not expected to ask.
    if (!caso.painel) user.AnswerDialog(forms::mrNo, "Deseja efetuar nova consulta?");

    user.OnModal<TF_SEFAZ>([&](TF_SEFAZ& f) {
        EXPECT_EQ(f.LTipoDocumento->Caption(), "CNPJ");
        EXPECT_EQ(f.edDocumento->Text(), kCnpj);
        // The panel stays hidden until a lookup gives something to confirm.
        EXPECT_FALSE(f.Panel1->Visible());
        user.Pick(*f.cmbUF, "MT");
        user.Click(*f.cxButton1);
        if (!caso.painel) return;  // No closed it

        EXPECT_EQ(f.LProgresso->Caption(), caso.progresso);
        EXPECT_TRUE(f.Panel1->Visible());
        EXPECT_TRUE(f.b_confirmar->Enabled());
        EXPECT_EQ(f.L_nome->Caption(), "FRIGORÍFICO M&M LTDA");
        EXPECT_EQ(f.R_endereco1->Caption(), kEnderecoCadastro);
        EXPECT_EQ(f.L_cep->Caption(), "78098-000");
        EXPECT_EQ(f.R_endereco2->Caption(), caso.endereco2);
        EXPECT_EQ(f.R_endereco2->Enabled(), caso.endereco2Habilitado);
        // The registry's address is the default, so the second one is clicked where it is enabled;
        // in NaoEncontrado the default is confirmed.
        EXPECT_TRUE(f.R_endereco1->Checked());
        if (caso.endereco2Habilitado) user.Click(*f.R_endereco2);
        user.Click(*f.b_confirmar);
    });
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, kCnpj), caso.resultado);

    ASSERT_EQ(cep_.RequestCount(), 1u);
    // The registry's 78098-000 is sent as digits, in one request per lookup.
    EXPECT_EQ(LeChamada(cep_.Requests().front()).parametros.at("cep"), "78098000");
    const aprovacoes::TXMLCadastro& c = sefaz->XMLCadastro;
    EXPECT_EQ(c.CEP, "78098-000") << "the registry's postal code stays";
    if (caso.painel && caso.endereco2Habilitado) {  // the service's address was chosen
        EXPECT_EQ(c.Endereco, "AV. GETÚLIO VARGAS");
        // The service's addresses have no number, so choosing one clears the registry's 1200
        // instead of leaving it beside another street.
        EXPECT_EQ(c.Numero, "");
        EXPECT_EQ(c.Bairro, "CENTRO");
        EXPECT_EQ(c.Cidade, "CUIABÁ");
        EXPECT_EQ(c.UF, "MT");
    } else {
        // Holds both for the registry's address confirmed by the user and for a failed postal-code
        // step, which leaves the registration as it was read.
        EXPECT_EQ(c.Endereco, "AV. DAS TORRES, GALPÃO 2");
        EXPECT_EQ(c.Numero, "1200");
        EXPECT_EQ(c.Bairro, "DISTRITO INDUSTRIAL");
    }
    // The dialog is closed by now, but sefaz still owns the form, so its final message can be
    // read.
    if (!caso.painel) {
        EXPECT_EQ(sefaz->LProgresso->Caption(), caso.progresso);
        EXPECT_FALSE(sefaz->Panel1->Visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Cep, DialogoCep, ::testing::ValuesIn(CasosCep()),
                         [](const ::testing::TestParamInfo<CasoCep>& info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- a lookup that fails

TEST_F(TelaSefazTest, AFailedLookupAsksForAnotherTryYesKeepsTheDialogNoClosesIt) {
    // The two lookups fail in different ways: first an HTTP error, then a valid answer with a
    // rejection. Both must lead to the same question.
    gateway_.Route("GET", kCaminhoGateway, StandInReply(500, "falha", "text/plain"));
    forms::Owned<TF_SEFAZ> sefaz = forms::CreateOwned<TF_SEFAZ>(nullptr);
    // The answers are used in order: Yes after the first failure, No after the second.
    user.AnswerDialog(forms::mrYes, "Deseja efetuar nova consulta?");
    user.AnswerDialog(forms::mrNo, "Deseja efetuar nova consulta?");

    // Holds the gateway's request count at the moment the posted callback runs. A single 0 means
    // it ran once, during the first lookup and ahead of its request; running afterwards would give
    // 1.
    std::vector<std::size_t> pedidosAoProcessar;
    user.OnModal<TF_SEFAZ>([&](TF_SEFAZ& f) {
        user.Focus(*f.cmbUF);
        user.TypeChars("s");
        EXPECT_EQ(f.cmbUF->ItemIndex(), -1) << "the state is only picked from the list";
        user.Pick(*f.cmbUF, "GO");
        // the shown dialog lets its window repaint at each progress step
        forms::Application().Post([&] { pedidosAoProcessar.push_back(gateway_.RequestCount()); });
        // After Yes, the dialog stays open with the focus back on the state list, ready for
        // another try.
        user.Click(*f.cxButton1);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.ActiveControl(), f.cmbUF);
        EXPECT_FALSE(f.Panel1->Visible());

        // Replaces the 500 with a rejection for the second lookup, whose No then closes the
        // dialog.
        Registro(respostas::Retorno("259", "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"));
        user.Click(*f.cxButton1);
    });
    // -1 tells the caller that the user gave up after a failed lookup.
    EXPECT_EQ(sefaz->ConsultaNovoCNPJ(1, kCnpj), -1);
    EXPECT_EQ(pedidosAoProcessar, std::vector<std::size_t>{0}) << "processed before the request was sent";
    EXPECT_EQ(sefaz->LProgresso->Caption(),
              "Retorno: 259 - Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
    EXPECT_EQ(gateway_.Requests().back().Query("UF"), "GO");
    // Without a registration there is no postal code to check, so that service is not called.
    EXPECT_EQ(cep_.RequestCount(), 0u);
}

}  // namespace
