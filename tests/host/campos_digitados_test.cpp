// The typed fields of the certificate form: read and checked before
// anything runs, then set on the form's controls as a person types them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/campos_digitados.hpp"
#include "platform/charprint/job.hpp"
#include "platform/rtl/datetime.hpp"

namespace {

using host::CampoInvalido;
using host::CamposDigitados;
using host::LeCamposDigitados;

// Passes "name=value" texts through LeCamposDigitados and then AplicaCamposDigitados, the first
// checking them without a form and the second setting them on one. Refusals are tested on the
// first step alone, so bad input is caught before a form exists. The accepted case mixes a list of
// assignments with a file and reads the result back from the controls.
TEST(CamposDigitados, ValoresQueOControleNaoAceitaSaoRecusados) {
    // Each inner list is one separate call. Most hold a single bad assignment; the last edSerie
    // pair is refused for the repetition, as each half is valid alone.
    const std::vector<std::vector<std::string>> recusados{
        {"AdrockDateTimeEdit3=25:99"}, {"AdrockDateTimeEdit3=8h30"}, {"AdrockDateTimeEdit3="},
        {"edVias=x"}, {"edVias=-1"}, {"edVias=2,5"},
        {"edit_data_emissao=31/02/2026"}, {"edit_data_emissao=amanhã"},
        {"CheckBox1=talvez"}, {"AdrockRadioGroup1=3"},
        {"edSerie=1\n2"}, {"nenhum=1"}, {"edSerie"}, {"edSerie=1", "edSerie=2"},
        {"ModeloGuia="}, {"ModeloGuia=x"}, {"ModeloGuia=1,5"}, {"ModeloGuia=-"},
    };
    for (const auto& atribuicoes : recusados)
        EXPECT_THROW(LeCamposDigitados(atribuicoes), CampoInvalido) << atribuicoes.front();
    // A file that cannot be opened raises the same exception as a bad value.
    EXPECT_THROW(LeCamposDigitados({}, "/nao/existe/campos.txt"), CampoInvalido);
}

TEST(CamposDigitados, ChegamAosControlesComoDigitados) {
    // Must be a writable array: mkstemp replaces the XXXXXX in place, and modelo then holds the
    // real path.
    char modelo[] = "/tmp/dovr-campos-XXXXXX";
    const int fd = mkstemp(modelo);
    ASSERT_GE(fd, 0);
    // Covers a comment, an empty line, both line endings and a Memo1 given twice with another
    // field between.
    std::ofstream(modelo) << "# comentário\r\n\nMemo1=PRIMEIRA\r\nedit_consignatario=  BRANCOS  \nMemo1=SEGUNDA\n";
    const CamposDigitados campos = LeCamposDigitados(
        {"AdrockRadioGroup1=0", "edVias=3", "AdrockDateTimeEdit3=7:05", "edit_data_emissao=15/04/2026",
         "CheckBox1=não", "CheckBox2=sim", "edObsGeral=carga resfriada", "edGrau2=GRAUS C", "edit_notas=",
         "ModeloGuia=3"},
        modelo);
    // The file can go before the values are applied, since campos already holds them.
    std::remove(modelo);

    charprint::Trabalho trabalho;
    auto* form = forms::Create<certificados::TF_CertificadoInspecao>(nullptr, trabalho);
    host::AplicaCamposDigitados(*form, campos);
    EXPECT_EQ(form->AdrockRadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form->edVias->Value(), 3);
    EXPECT_DOUBLE_EQ(form->AdrockDateTimeEdit3->Time(), rtl::EncodeTime(7, 5, 0, 0));
    EXPECT_EQ(form->edit_data_emissao->Date(), rtl::EncodeDate(2026, 4, 15));
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->CheckBox2->Checked());
    EXPECT_EQ(form->edObsGeral->Text(), "CARGA RESFRIADA") << "the control types in upper case";
    EXPECT_EQ(form->edGrau2->Text(), "GRAUS C");
    EXPECT_EQ(form->edit_consignatario->Text(), "  BRANCOS  ") << "blanks are typed too";
    EXPECT_EQ(form->edit_notas->Text(), "");
    // Repeated Memo1 entries add lines in file order instead of being refused like a repeated
    // edSerie, and the carriage return that ended PRIMEIRA's line in the file is not doubled.
    EXPECT_EQ(form->Memo1->Text(), "PRIMEIRA\r\nSEGUNDA");
    EXPECT_EQ(form->edSerie->Text(), "0") << "a field not typed keeps the form's default";
    EXPECT_EQ(form->ModeloGuia, 3);
    form->Free();
}

}  // namespace
