// The compact and the counter-style guides on a form prepared as the host
// leaves it, over the fixture's orders: the lots of the orders in key 0
// marked once with the kind of the form, the footer the company's
// parameters choose, what the form keeps after a guide, the page totals of
// each footer, and the memo the Vellos guide puts back.
#include "tests/printing/certificates/certificado_fixture.hpp"

#include <array>
#include <functional>

#include "platform/data/errors.hpp"
#include "printing/transit_guides/guias_compactas.hpp"
#include "printing/transit_guides/guias_contador.hpp"
#include "printing/transit_guides/rodapes_contador.hpp"

namespace certificados::teste {
namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

// The fields the guides read beyond the fixture's table.
const char* const kCamposDasGuias =
    ", CAST('CAMINHAO BAU ' || I.PLACA_VEICULO AS varchar) MEIO_TRANSPORTE, CAST('07:15' AS varchar) HORA_LACRE,"
    " CAST('CHAPECÓ - SC' AS varchar) CIDADE, CAST('' AS varchar) PRODUCAO_VALIDADE_PRODUTO";

class GuiasNoFormularioTest : public CertificadoTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CertificadoTest::SetUp());
        itens_sql(kCamposDasGuias);
        form_->Q_SIF->SQL.Add("SELECT * FROM (VALUES ('1234'), ('999')) V(SIF) ORDER BY 1");
        parametros("0", "0");
    }

    void itens_sql(const std::string& campos) {
        form_->Q_ItensImpressao->SQL.Clear();
        form_->Q_ItensImpressao->SQL.Add("SELECT I.*" + campos + " FROM cert_teste.itens I");
        form_->Q_ItensImpressao->SQL.Add(
            "WHERE I.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)");
        form_->Q_ItensImpressao->SQL.Add("ORDER BY I.ORDEM");
    }

    // The company's sales parameters as the host reads them ("NULL" none).
    void parametros(const std::string& imprime_dados, const std::string& soma_frete) {
        form_->Q_Verifica_Imprime_Dados->Close();
        form_->Q_Verifica_Imprime_Dados->SQL.Clear();
        form_->Q_Verifica_Imprime_Dados->SQL.Add("SELECT CAST(" + imprime_dados +
                                                 " AS numeric) IMPRIME_DADOS_CERTIFICADO, CAST(" + soma_frete +
                                                 " AS numeric) SOMA_FRETE_NOTA");
        form_->Q_Verifica_Imprime_Dados->Open();
    }

    rtl::ScopedClock relogio_{std::make_shared<rtl::FixedClock>(EncodeDate(2026, 8, 20) + EncodeTime(15, 0, 0, 0))};
};

struct Guia {
    const char* nome;
    Rotina rotina;
};
const std::array<Guia, 8> kGuias{{
    {"Quessan", guias_transito::ImprimeGuiaTransitoQuessan},
    {"Vesmira", guias_transito::ImprimeGuiaTransitoVesmira},
    {"Halvern", guias_transito::ImprimeGuiaTransitoHalvern},
    {"KorrimAlimentos", guias_transito::ImprimeGuiaTransitoKorrimAlimentos},
    {"Penvard", guias_transito::ImprimeGuiaTransitoPenvard},
    {"Mirandel", guias_transito::ImprimeGuiaTransitoMirandel},
    {"PenvardFerrolta", guias_transito::ImprimeGuiaTransitoPenvardFerrolta},
    {"Vellos", guias_transito::ImprimeGuiaTransitoVellos},
}};

class LotesDasGuiasTest : public GuiasNoFormularioTest, public ::testing::WithParamInterface<Guia> {
protected:
    // Lots 1 and 3 are order 100's under the company's 1234, lot 2 the same
    // item's under another service (marked "X 7"), lot 4 order 200's.
    std::vector<std::string> lotes() { return {lote(1), lote(2), lote(3), lote(4)}; }
    void desmarca() {
        exec("UPDATE zavro_pcp.lote_entrada SET tipo_documento = NULL, numero_documento = NULL"
             " WHERE id_lote_entrada <> 2");
    }
};

// Empty items: nothing marked. Then the kind chosen on the form: "G" for
// item 0, "C" for the certificates, on every lot of the orders in key 0
// under the company's inspection number at once, another service's lot and
// an order outside the document untouched.
TEST_P(LotesDasGuiasTest, UmaVezSobreAChaveZeroComOTipoDoFormulario) {
    const Guia& g = GetParam();
    form_->AdrockRadioGroup1->SetItemIndex(0);
    form_->TotalQuantidade = -1;
    EXPECT_EQ(documento(g.rotina).page_count(), 1);
    EXPECT_EQ(lotes(), (std::vector<std::string>{"- -", "X 7", "- -", "- -"})) << "no items: no lot marked";
    EXPECT_DOUBLE_EQ(form_->TotalQuantidade, -1) << "no item line, no form field written";
    EXPECT_FALSE(form_->DiversosVerificado);

    gravar(itens(2));
    const std::vector<std::pair<int, std::string>> tipos{{0, "G 4521"}, {1, "C 4521"}, {2, "C 4521"}};
    for (const auto& [item, marca] : tipos) {
        desmarca();
        form_->AdrockRadioGroup1->SetItemIndex(item);
        documento(g.rotina);
        EXPECT_EQ(lotes(), (std::vector<std::string>{marca, "X 7", marca, "- -"})) << "kind " << item;
    }
}

INSTANTIATE_TEST_SUITE_P(Guias, LotesDasGuiasTest, ::testing::ValuesIn(kGuias),
                         [](const auto& info) { return std::string(info.param.nome); });

// IMPRIME_DADOS_CERTIFICADO 1 with SOMA_FRETE_NOTA 0 chooses the plant's
// footer; anything else the layout's own. A null reads 0.
TEST_F(GuiasNoFormularioTest, RodapeEscolhidoPeloInterruptorEPeloFrete) {
    struct Caso {
        const char* imprime_dados;
        const char* soma_frete;
        bool marca_mirandel;
    };
    const std::vector<Caso> casos{
        {"1", "0", true},  {"1", "NULL", true}, {"1", "1", false},   {"0", "0", false},
        {"NULL", "0", false}, {"NULL", "NULL", false}, {"2", "0", false}, {"0", "1", false},
    };
    for (const Caso& c : casos) {
        parametros(c.imprime_dados, c.soma_frete);
        EXPECT_EQ(guias_transito::contador::RodapeDaMarcaMirandel(*form_), c.marca_mirandel)
            << c.imprime_dados << " / " << c.soma_frete;
    }
}

// Thirteen Penvard items of their own weight and seal number under
// "METODO_C": page 1's footer reads item 13, on which the query stands, and
// the totals of items 1 to 12; page 2's the totals of item 13 alone, which
// the form keeps.
TEST_F(GuiasNoFormularioTest, PenvardTrezeItensOsCamposDoFormulario) {
    exec("INSERT INTO zavro.config_zavro (calculo_faturamento) VALUES ('METODO_C')");
    std::vector<Item> linhas = itens(13);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        linhas[i].peso = 10.0 * static_cast<double>(i + 1);
        linhas[i].quantidade = static_cast<double>(i + 1);
        linhas[i].numero_lacre = "L-" + std::to_string(i + 1);
    }
    linhas[12].consignatario = "OUTRO CLIENTE LTDA";
    gravar(linhas);
    form_->ConsignatarioInicial = "SUPERMERCADO BOA COMPRA LTDA";
    const charprint::Documento doc = documento(guias_transito::ImprimeGuiaTransitoPenvard);

    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, 28, 96, 4), "L-13") << "the footer at the break reads the next page's first item";
    EXPECT_EQ(doc.text_at(1, 23, 92, 9), "    78,00");
    EXPECT_EQ(doc.text_at(1, 23, 71, 15), "        780,000");
    EXPECT_EQ(doc.text_at(2, 11, 10, 18), "CORTE CONGELADO 13");
    EXPECT_EQ(doc.text_at(2, 12, 8, 3), "***");
    EXPECT_EQ(doc.text_at(2, 23, 92, 9), "    13,00");
    EXPECT_EQ(doc.text_at(2, 23, 71, 15), "        130,000");

    EXPECT_DOUBLE_EQ(form_->TotalQuantidade, 13);
    EXPECT_DOUBLE_EQ(form_->TotalPeso, 130);
    EXPECT_EQ(form_->ConsignatarioPrimeiroItem, "SUPERMERCADO BOA COMPRA LTDA");
    EXPECT_EQ(form_->DestinoPrimeiroItem, "SAO PAULO - SP");
    EXPECT_EQ(form_->ConsignatarioAtual, "OUTRO CLIENTE LTDA") << "VerificaDiversos after every item";
    EXPECT_TRUE(form_->DiversosVerificado);
    EXPECT_TRUE(form_->Q_ItensImpressao->Eof());
}

// Vesmira keeps the row below an item free for its validity line: without
// one, 21 items a page (rows 15 to 35), "CONTINUA..." on row 36.
TEST_F(GuiasNoFormularioTest, VesmiraSemValidadeVinteEUmItensPorPagina) {
    gravar(itens(22));
    const charprint::Documento doc = documento(guias_transito::ImprimeGuiaTransitoVesmira);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, 35, 7, 18), "CORTE CONGELADO 21");
    EXPECT_EQ(doc.row_text(1, 36), std::string(134, ' ') + "CONTINUA...");
    EXPECT_EQ(doc.text_at(2, 15, 7, 18), "CORTE CONGELADO 22");
    EXPECT_EQ(doc.text_at(2, 36, 7, 3), "***") << "fill lines may use row 36";
}

// The consignee the form keeps as the first item's: the first row's, or a
// typed one by each layout's own test.
TEST_F(GuiasNoFormularioTest, ConsignatarioDoDocumentoDigitadoOuDaPrimeiraLinha) {
    struct Caso {
        const char* nome;
        Rotina rotina;
        const char* digitado;
        const char* esperado;
    };
    const std::vector<Caso> casos{
        {"Penvard ignores it", guias_transito::ImprimeGuiaTransitoPenvard, "DIGITADO", "SUPERMERCADO BOA COMPRA LTDA"},
        {"Quessan ignores it", guias_transito::ImprimeGuiaTransitoQuessan, "DIGITADO", "SUPERMERCADO BOA COMPRA LTDA"},
        {"Mirandel, blanks", guias_transito::ImprimeGuiaTransitoMirandel, "   ", "SUPERMERCADO BOA COMPRA LTDA"},
        {"Mirandel, as typed", guias_transito::ImprimeGuiaTransitoMirandel, " DIGITADO ", " DIGITADO "},
        {"Penvard Ferrolta, as typed", guias_transito::ImprimeGuiaTransitoPenvardFerrolta, " DIGITADO ", " DIGITADO "},
        {"Vesmira, as typed", guias_transito::ImprimeGuiaTransitoVesmira, " DIGITADO ", " DIGITADO "},
        {"Vesmira, blanks", guias_transito::ImprimeGuiaTransitoVesmira, "  ", "SUPERMERCADO BOA COMPRA LTDA"},
        {"Vellos, trimmed", guias_transito::ImprimeGuiaTransitoVellos, " DIGITADO ", "DIGITADO"},
    };
    gravar(itens(1));
    for (const Caso& c : casos) {
        form_->edit_consignatario->SetText(c.digitado);
        form_->ConsignatarioPrimeiroItem.clear();
        documento(c.rotina);
        EXPECT_EQ(form_->ConsignatarioPrimeiroItem, c.esperado) << c.nome;
    }
}

// The Vellos guide prints the memo with the order's observation after it
// and puts the memo back joined into one line, also when the print fails
// (here its footer does not find the seal hour): a second print must not
// find the observation in it.
TEST_F(GuiasNoFormularioTest, VellosDevolveOMemoUnido) {
    Item base;
    base.observacao = "MANTER REFRIGERADO";
    gravar(itens(1, base));
    form_->Memo1->SetText("CARGA LACRADA\r\nNA ORIGEM.");
    const charprint::Documento doc = documento(guias_transito::ImprimeGuiaTransitoVellos);
    EXPECT_EQ(doc.row_text(1, 17), "     OBS : CARGA LACRADA");
    EXPECT_EQ(doc.row_text(1, 18), "           NA ORIGEM. MANTER REFRIGERADO");
    EXPECT_EQ(form_->Memo1->Text(), "CARGA LACRADA NA ORIGEM.");

    form_->Memo1->SetText("CARGA LACRADA\r\nNA ORIGEM.");
    itens_sql(", CAST('CAMINHAO BAU' AS varchar) MEIO_TRANSPORTE, CAST('CHAPECÓ - SC' AS varchar) CIDADE");
    EXPECT_THROW(documento(guias_transito::ImprimeGuiaTransitoVellos), data::EDatabaseError);
    EXPECT_EQ(form_->Memo1->Text(), "CARGA LACRADA NA ORIGEM.");
}

}  // namespace
}  // namespace certificados::teste
