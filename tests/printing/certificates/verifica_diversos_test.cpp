// VerificaDiversos on the host form: once per document, against the items row
// current at the call.
#include <gtest/gtest.h>

#include "tests/printing/certificates/certificado_fixture.hpp"

namespace certificados::teste {
namespace {

// Drives VerificaDiversos with rows given inline, so each case controls which row is current when
// the check runs. itens_de opens the items query; the tests set the reference values and the
// selected quantity on the form, move the cursor, then read ImprimeDiversos. In these cases the
// flag turns true only when both fields differ from the reference and two orders are selected.
// DiversosVerificado carries the "already decided" state from one call to the next.
class VerificaDiversosTest : public CertificadoTest {
protected:
    // The text goes into the SQL as it stands, so it must hold complete tuples with their own
    // quotes. Clear comes first because Add appends to the statement.
    void itens_de(const std::string& valores) {
        form_->Q_ItensImpressao->SQL.Clear();
        form_->Q_ItensImpressao->SQL.Add("SELECT * FROM (VALUES " + valores + ") V(CONSIGNATARIO, DESTINO)");
        form_->Q_ItensImpressao->Open();
    }
};

struct CasoDiversos {
    const char* nome;
    const char* linhas;
    int quantidade_selecionada;
    bool diversos;
};

class DecisaoDiversosTest : public VerificaDiversosTest, public ::testing::WithParamInterface<CasoDiversos> {};

// The layouts call it after Next: the reference values are compared with the
// second row, or with the only row once the data is exhausted.
TEST_P(DecisaoDiversosTest, DecideComASegundaLinha) {
    const CasoDiversos c = GetParam();
    form_->ConsignatarioInicial = "A";
    form_->DestinoInicial = "SP";
    form_->QuantidadeSelecionada = c.quantidade_selecionada;
    itens_de(c.linhas);
    form_->Q_ItensImpressao->First();
    form_->Q_ItensImpressao->Next();
    form_->VerificaDiversos();
    EXPECT_EQ(form_->ImprimeDiversos, c.diversos) << c.nome;
    EXPECT_TRUE(form_->DiversosVerificado);
}

// Each false case lacks one condition: 'B','SP' shares the destination, and 'B','RJ' comes with a
// quantity of 1. 'a','sp' differs from 'A','SP', so letter case counts.
INSTANTIATE_TEST_SUITE_P(
    Casos, DecisaoDiversosTest,
    ::testing::Values(CasoDiversos{"uma linha igual", "('A','SP')", 2, false},
                      CasoDiversos{"consignatario diferente, mesmo destino", "('A','SP'),('B','SP')", 2, false},
                      CasoDiversos{"um pedido escolhido", "('A','SP'),('B','RJ')", 1, false},
                      CasoDiversos{"ambos diferentes e dois pedidos", "('A','SP'),('B','RJ')", 2, true},
                      CasoDiversos{"caixa conta", "('A','SP'),('a','sp')", 2, true}),
    [](const ::testing::TestParamInfo<CasoDiversos>& info) { return NomeDeTeste(info.param.nome); });

TEST_F(VerificaDiversosTest, SegundaChamadaSoAtualizaOsValoresAtuais) {
    form_->ConsignatarioInicial = "A";
    form_->DestinoInicial = "SP";
    form_->QuantidadeSelecionada = 2;
    itens_de("('A','SP'),('B','RJ')");
    // No Next before this call: the current row is 'A','SP', equal to the reference, and that
    // settles the answer as false.
    form_->VerificaDiversos();
    EXPECT_FALSE(form_->ImprimeDiversos);
    form_->Q_ItensImpressao->Next();
    form_->VerificaDiversos();
    EXPECT_EQ(form_->ConsignatarioAtual, "B");
    EXPECT_EQ(form_->DestinoAtual, "RJ");
    EXPECT_FALSE(form_->ImprimeDiversos) << "decided once per document";
}

TEST_F(VerificaDiversosTest, MetodoCTomaOPrimeiroItemComoReferenciaACadaChamada) {
    exec("INSERT INTO zavro.config_zavro (calculo_faturamento) VALUES ('METODO_C')");
    form_->ConsignatarioInicial = "B";
    form_->DestinoInicial = "RJ";
    form_->ConsignatarioPrimeiroItem = "A";
    form_->DestinoPrimeiroItem = "SP";
    form_->QuantidadeSelecionada = 2;
    form_->DiversosVerificado = true;
    itens_de("('B','RJ')");
    form_->VerificaDiversos();
    EXPECT_EQ(form_->ConsignatarioInicial, "A") << "replaced before the early stop";
    EXPECT_EQ(form_->DestinoInicial, "SP");
    EXPECT_FALSE(form_->ImprimeDiversos);

    // With the flag cleared the decision runs again: 'B','RJ' now differs from the reference
    // 'A','SP'. Against the starting reference it would have matched.
    form_->DiversosVerificado = false;
    form_->VerificaDiversos();
    EXPECT_TRUE(form_->ImprimeDiversos);
}

}  // namespace
}  // namespace certificados::teste
