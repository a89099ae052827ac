// The host form's own rules that need no database.
#include <gtest/gtest.h>

#include "platform/charprint/job.hpp"
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"

namespace certificados {
namespace {

// Checks the two certificate forms without a database: how line breaks in a text become blanks,
// which values the controls hold right after creation, and how a typed text is read as a number.
// Each test gets a fresh pair of forms sharing one print job, freed again in TearDown.
class HostFormTest : public ::testing::Test {
protected:
    // Declared before the forms because members initialise in order and both take it on creation.
    charprint::Trabalho trabalho_;
    TF_CertificadoInspecao* form_ = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho_);
    TF_CertificadoInspecaoAvulsa* avulsa_ = forms::Create<TF_CertificadoInspecaoAvulsa>(nullptr, trabalho_);
    void TearDown() override {
        form_->Free();
        avulsa_->Free();
    }
};

TEST_F(HostFormTest, RemoveQuebraLinhaTrocaCadaQuebraPorUmBranco) {
    struct Caso {
        std::string texto, esperado;
    };
    // "\na\nb" trims to 3 characters, so positions 1 to 3 of the untrimmed text are covered and
    // both breaks go; with "\n\na\nb" the last break is at position 4 and stays.
    for (const Caso& c : std::vector<Caso>{
             {"a\r\nb", "a  b"},
             {"", ""},
             {"sem quebra", "sem quebra"},
             {"á\nç", "á ç"},
             // only positions within the length of the trimmed text count,
             // taken from the start of the untrimmed text
             {"a\n\r\n", "a\n\r\n"},
             {"\na\nb", " a b"},
             {"\n\na\nb", "  a\nb"},
         }) {
        EXPECT_EQ(form_->RemoveQuebraLinha(c.texto), c.esperado) << c.texto;
        EXPECT_EQ(avulsa_->RemoveQuebraLinha(c.texto), c.esperado) << c.texto;
    }
}

// Nothing is set before these reads, so a changed default on either form shows up here.
TEST_F(HostFormTest, ValoresDeProjeto) {
    EXPECT_EQ(form_->AdrockRadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(form_->edSerie->Text(), "0");
    EXPECT_EQ(form_->edGrau1->Text(), "0");
    EXPECT_EQ(form_->edGrau2->Text(), "GRAUS");
    EXPECT_TRUE(form_->CheckBox1->Checked());
    EXPECT_FALSE(form_->CheckBox2->Checked());
    EXPECT_EQ(form_->RDprint1->TamanhoQteLinhas(), 44);
    EXPECT_EQ(form_->RDprint1->TamanhoQteColunas(), 136);
    EXPECT_EQ(form_->RDprint2->TamanhoQteLinhas(), 50);
    EXPECT_EQ(form_->RDprint2->TamanhoQteColunas(), 92);
    EXPECT_EQ(avulsa_->Edit3->Text(), "PLACA: ");
    EXPECT_EQ(avulsa_->Edit7->Text(), "03");
}

TEST_F(HostFormTest, ViasLidasDoTexto) {
    struct Caso {
        std::string texto;
        double valor;
    };
    // The dot groups thousands and the comma starts the decimals; a second comma is dropped, its
    // digits kept, and text without a number reads as 0.
    for (const Caso& c : std::vector<Caso>{
             {"", 0}, {"3", 3}, {"03", 3}, {"-2", -2}, {"1.234,5", 1234.5}, {"edVias", 0}, {"1,2,3", 1.23}}) {
        form_->edVias->SetText(c.texto);
        EXPECT_DOUBLE_EQ(form_->edVias->Value(), c.valor) << c.texto;
    }
}

}  // namespace
}  // namespace certificados
