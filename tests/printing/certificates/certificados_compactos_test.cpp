// The compact certificates of Halvern, Korrim Alimentos, Vesmira and
// Mirandel on a form prepared as the host leaves it, over the fixture's
// orders: the lots of the orders in key 0 marked once, the consignee the
// form keeps, the Mirandel memo's slices by length, the observation's parts,
// and Vesmira's "continues" mark at a break among the observation lines.
#include "tests/printing/certificates/certificado_fixture.hpp"

#include <array>

#include "platform/rtl/exceptions.hpp"
#include "printing/certificates/certificados_compactos.hpp"
#include "printing/certificates/mirandel.hpp"

namespace certificados::teste {
namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

// The fields the Vesmira and Mirandel footers read beyond the fixture's table.
const char* const kCamposDosRodapes =
    ", CAST('CAMINHAO BAU ' || I.PLACA_VEICULO AS varchar) MEIO_TRANSPORTE, CAST('CHAPECÓ - SC' AS varchar) CIDADE,"
    " CAST('' AS varchar) PRODUCAO_VALIDADE_PRODUTO";

class CompactosNoFormularioTest : public CertificadoTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CertificadoTest::SetUp());
        form_->Q_ItensImpressao->SQL.Clear();
        form_->Q_ItensImpressao->SQL.Add(std::string("SELECT I.*") + kCamposDosRodapes + " FROM cert_teste.itens I");
        form_->Q_ItensImpressao->SQL.Add(
            "WHERE I.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)");
        form_->Q_ItensImpressao->SQL.Add("ORDER BY I.ORDEM");
        form_->Q_SIF->SQL.Add("SELECT * FROM (VALUES ('1234'), ('999')) V(SIF) ORDER BY 1");
        form_->Q_Verifica_Imprime_Dados->SQL.Add(
            "SELECT CAST(0 AS numeric) IMPRIME_DADOS_CERTIFICADO, CAST(0 AS numeric) SOMA_FRETE_NOTA");
        form_->Q_Verifica_Imprime_Dados->Open();
        form_->AdrockRadioGroup1->SetItemIndex(1);
    }

    rtl::ScopedClock relogio_{std::make_shared<rtl::FixedClock>(EncodeDate(2026, 8, 20) + EncodeTime(15, 0, 0, 0))};
};

struct Certificado {
    const char* nome;
    Rotina rotina;
};
void PrintTo(const Certificado& c, std::ostream* os) { *os << c.nome; }
const std::array<Certificado, 4> kCertificados{{
    {"Halvern", ImprimeCertificadoSanitarioHalvern},
    {"KorrimAlimentos", ImprimeCertificadoSanitarioKorrimAlimentos},
    {"Vesmira", ImprimeCertificadoSanitarioVesmira},
    {"Mirandel", ImprimeCertificadoSanitarioMirandel},
}};

class LotesDosCertificadosTest : public CompactosNoFormularioTest, public ::testing::WithParamInterface<Certificado> {
protected:
    // Lots 1 and 3 are order 100's under the company's 1234, lot 2 the same
    // item's under another service (marked "X 7"), lot 4 order 200's.
    std::vector<std::string> lotes() { return {lote(1), lote(2), lote(3), lote(4)}; }
};

// Empty items: one page, nothing marked, no form field written. With items,
// the certificate kind on every lot of the orders in key 0 under the
// company's inspection number at once; another service's lot and an order
// outside the document untouched.
TEST_P(LotesDosCertificadosTest, UmaVezSobreAChaveZero) {
    const Certificado& c = GetParam();
    form_->TotalQuantidade = -1;
    EXPECT_EQ(documento(c.rotina).page_count(), 1);
    EXPECT_EQ(lotes(), (std::vector<std::string>{"- -", "X 7", "- -", "- -"})) << "no items: no lot marked";
    EXPECT_DOUBLE_EQ(form_->TotalQuantidade, -1) << "no item line, no form field written";
    EXPECT_FALSE(form_->DiversosVerificado);

    gravar(itens(2));
    documento(c.rotina);
    EXPECT_EQ(lotes(), (std::vector<std::string>{"C 4521", "X 7", "C 4521", "- -"}));
    EXPECT_DOUBLE_EQ(form_->TotalQuantidade, 100);
    EXPECT_TRUE(form_->DiversosVerificado);
}

INSTANTIATE_TEST_SUITE_P(Certificados, LotesDosCertificadosTest, ::testing::ValuesIn(kCertificados),
                         [](const auto& info) { return std::string(info.param.nome); });

// Halvern and Korrim Alimentos check the products of the orders: none, the
// message, a silent abort, nothing printed or marked.
TEST_F(CompactosNoFormularioTest, HalvernEKorrimSemProdutosAbortamSemMarcar) {
    gravar(itens(2));
    for (Rotina rotina : {ImprimeCertificadoSanitarioHalvern, ImprimeCertificadoSanitarioKorrimAlimentos}) {
        form_->Q_Empresa->Close();
        form_->Q_ItensImpressao->Close();
        preparar({300});
        espera_sem_produtos(rotina);
        EXPECT_EQ(lote(1), "- -");
        EXPECT_EQ(lote(3), "- -");
    }
    EXPECT_EQ(usuario_.Dialogs().size(), 2u);
}

// The consignee the form keeps as the first item's: typed (as typed, when
// not blank) or the first row's, cut to 34 characters by Korrim Alimentos
// only. Korrim's footer prints the typed text cut, blanks included.
TEST_F(CompactosNoFormularioTest, ConsignatarioDoDocumentoNoFormulario) {
    struct Caso {
        const char* nome;
        Rotina rotina;
        std::string digitado;
        std::string esperado;
        std::string rodape_korrim;  // row 27 from column 89, 34 wide
    };
    const std::string cinquenta = "DISTRIBUIDORA DE CARNES E FRIOS BOA COMPRA LTDA ME";
    const std::string quarenta = "CONSIGNATARIO DIGITADO COM 40 CARACTERES";
    const std::vector<Caso> casos{
        {"Korrim, first row", ImprimeCertificadoSanitarioKorrimAlimentos, "", cinquenta.substr(0, 34),
         cinquenta.substr(0, 34)},
        {"Korrim, blanks", ImprimeCertificadoSanitarioKorrimAlimentos, "   ", cinquenta.substr(0, 34),
         std::string(34, ' ')},
        {"Korrim, typed 40", ImprimeCertificadoSanitarioKorrimAlimentos, quarenta, quarenta.substr(0, 34),
         quarenta.substr(0, 34)},
        {"Halvern, first row whole", ImprimeCertificadoSanitarioHalvern, "", cinquenta, ""},
        {"Vesmira, as typed", ImprimeCertificadoSanitarioVesmira, " DIGITADO ", " DIGITADO ", ""},
        {"Mirandel ignores it", ImprimeCertificadoSanitarioMirandel, "DIGITADO", cinquenta, ""},
    };
    Item base;
    base.consignatario = cinquenta;
    gravar(itens(1, base));
    for (const Caso& c : casos) {
        form_->edit_consignatario->SetText(c.digitado);
        form_->ConsignatarioPrimeiroItem.clear();
        const charprint::Documento doc = documento(c.rotina);
        EXPECT_EQ(form_->ConsignatarioPrimeiroItem, c.esperado) << c.nome;
        if (!c.rodape_korrim.empty()) {
            EXPECT_EQ(doc.text_at(1, 27, 89, 34), c.rodape_korrim) << c.nome;
            EXPECT_EQ(doc.text_at(1, 27, 123, 1), " ") << c.nome << ": nothing past 34 characters";
        }
    }
}

// The Mirandel memo: no slice for one character; two for 127 and for 252;
// three from 253 (the 253rd character prints); what lies past 378 does not.
// Slices come from the memo as typed, each trimmed; with no item they start
// on row 12.
TEST_F(CompactosNoFormularioTest, MirandelFatiasDoMemoPeloTamanho) {
    struct Caso {
        int tamanho;
        int fatias;
    };
    // "0123456789" repeated: each slice shows where it was cut
    std::string digitos;
    for (int i = 0; i < 40; ++i) digitos += "0123456789";
    for (const Caso& c : std::vector<Caso>{{1, 0}, {127, 2}, {252, 2}, {253, 3}, {400, 3}}) {
        form_->Memo1->SetText(digitos.substr(0, static_cast<std::size_t>(c.tamanho)));
        const charprint::Documento doc = documento(ImprimeCertificadoSanitarioMirandel);
        ASSERT_EQ(doc.page_count(), 1) << c.tamanho;
        for (int k = 0; k < 3; ++k) {
            const std::size_t inicio = 126u * static_cast<std::size_t>(k);
            const std::string esperado =
                k < c.fatias ? std::string(14, ' ') + digitos.substr(inicio, std::min<std::size_t>(126, c.tamanho - inicio))
                             : "";
            EXPECT_EQ(doc.row_text(1, 12 + k), esperado) << c.tamanho << ", slice " << k + 1;
        }
    }
}

// The observation's parts joined with one blank; an empty part's blanks go.
TEST_F(CompactosNoFormularioTest, HalvernObservacaoComUmBrancoEntreAsPartes) {
    struct Caso {
        const char* geral;
        const char* memo;
        const char* pedido;
        const char* esperado;
    };
    const std::vector<Caso> casos{
        {"", "CARGA LACRADA", "", "OBS: CARGA LACRADA"},
        {"ABC", " CARGA\r\nLACRADA ", "MANTER REFRIGERADO", "OBS: ABC CARGA LACRADA MANTER REFRIGERADO"},
    };
    for (const Caso& c : casos) {
        exec("DELETE FROM cert_teste.itens");
        gravar(itens(1));
        form_->edObsGeral->SetText(c.geral);
        form_->Memo1->SetText(c.memo);
        form_->DBMemo1->SetText(c.pedido);
        const charprint::Documento doc = documento(ImprimeCertificadoSanitarioHalvern);
        const std::string linha = doc.row_text(1, 15);
        EXPECT_EQ(linha.substr(0, 4 + std::string(c.esperado).size() + 1),
                  std::string(4, ' ') + c.esperado + "*")
            << c.esperado;
    }
}

// Vesmira with 22 items and an observation: the page is full when the first
// slice comes, which opens page 2 after the footer; "CONTINUA..." on the
// current row, 37, at 135.
TEST_F(CompactosNoFormularioTest, VesmiraQuebraNaObservacaoMarcaALinhaAtual) {
    gravar(itens(22));
    form_->Memo1->SetText("CARGA LACRADA");
    const charprint::Documento doc = documento(ImprimeCertificadoSanitarioVesmira);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, 36, 7, 18), "CORTE CONGELADO 22");
    EXPECT_EQ(doc.row_text(1, 37), std::string(134, ' ') + "CONTINUA...");
    EXPECT_EQ(doc.text_at(2, 15, 7, 19), "OBS: CARGA LACRADA*");
    EXPECT_EQ(doc.text_at(2, 36, 7, 3), "***");
}

}  // namespace
}  // namespace certificados::teste
