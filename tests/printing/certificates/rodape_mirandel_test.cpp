// ImprimeRodapeCertificadoMirandel on a form prepared as the Mirandel
// certificate leaves it: whole footers compared with pages composed by hand
// from its two arrangements (golden/), the list of inspection numbers at the
// column shift, and the shift put back after a failure in that list.
//
// Reading the golden pages: every column is the shift (3) plus the offset of
// the arrangement's table. The items row has the fixture's 200-character
// observation (two slices of 82 under "METODO_C") and the issue date 5 March
// 2026 (none typed); Q_SIF lists 1234, 5678 and 9012.
#include "tests/printing/certificates/rodape_formulario_fixture.hpp"

namespace certificados::teste {
namespace {

class RodapeMirandelTest : public RodapeDoFormularioTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RodapeDoFormularioTest::SetUp());
        preparar_formulario("");
    }

    // The billing method, the company's switch and the items row, whose
    // origin establishment is the plant's.
    void preparar_rodape(const std::string& metodo, int dados) {
        imprime_dados(dados);
        Item item;
        item.estabelecimento_origem = "FRIGORIFICO MIRANDEL";
        RodapeDoFormularioTest::preparar_rodape(metodo, item);
    }

    charprint::Documento rodape() {
        form_->ImprimeRodapeCertificadoMirandel();
        return trabalho_.Fechar().documento("RDprint1");
    }
};

struct CasoRodape {
    const char* nome;
    const char* metodo;
    int imprime_dados;
    bool desdobramento;
    const char* golden;
};
void PrintTo(const CasoRodape& c, std::ostream* os) { *os << c.nome; }

class RodapeMirandelGoldenTest : public RodapeMirandelTest, public ::testing::WithParamInterface<CasoRodape> {};

// Typed on the form: series 1, degrees -18, the general observation, a
// sender, seal time 08:30 and 3 copies. Without the split the "METODO_C"
// brand is "MIRANDEL" and its sender the typed one; with it, the five split
// edits replace boarding point, sender, brand, origin and shipper.
TEST_P(RodapeMirandelGoldenTest, PaginaIgualAConferidaAMao) {
    const CasoRodape c = GetParam();
    form_->edSerie->SetText("1");
    form_->edGrau1->SetText("-18");
    form_->edObsGeral->SetText("CARGA LACRADA");
    form_->edit_remetente->SetText("REMETENTE DIGITADO");
    form_->AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
    form_->edVias->SetText("3");
    if (c.desdobramento) desdobrar();
    preparar_rodape(c.metodo, c.imprime_dados);
    comparar(rodape(), c.golden);
    EXPECT_EQ(form_->DeslocamentoColuna, kDeslocamento);
    if (std::string(c.metodo) == "METODO_C") {
        EXPECT_DOUBLE_EQ(form_->QuantidadeRodape, 150) << "the page totals, copied";
        EXPECT_DOUBLE_EQ(form_->PesoRodape, 3703.5);
    } else {
        EXPECT_DOUBLE_EQ(form_->QuantidadeRodape, 99) << "as the host left it";
        EXPECT_DOUBLE_EQ(form_->PesoRodape, 999.5);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arranjos, RodapeMirandelGoldenTest,
    ::testing::Values(
        CasoRodape{"metodo_c_com_dados", "METODO_C", 1, false, "mirandel_rodape_metodo_c_com_dados.txt"},
        CasoRodape{"metodo_c_sem_dados_desdobrado", "METODO_C", 0, true, "mirandel_rodape_metodo_c_sem_dados.txt"},
        CasoRodape{"outro_com_dados", "METODO_A", 1, false, "mirandel_rodape_outro_com_dados.txt"},
        CasoRodape{"outro_sem_dados_desdobrado", "METODO_A", 0, true, "mirandel_rodape_outro_sem_dados.txt"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The inspection numbers, each after a blank, 5 columns apart from the
// shifted column of the arrangement; "METODO_C" prints its caption first,
// also over an empty list. The shift is the same afterwards.
struct CasoSifs {
    const char* nome;
    const char* metodo;
    const char* sifs;  // Q_SIF's rows
    int linha;
    int coluna;        // from the shift
    const char* texto;
};
void PrintTo(const CasoSifs& c, std::ostream* os) { *os << c.nome; }

class ListaDeSifsTest : public RodapeMirandelTest, public ::testing::WithParamInterface<CasoSifs> {};

TEST_P(ListaDeSifsTest, CincoColunasPorNumeroEODeslocamentoDeVolta) {
    const CasoSifs c = GetParam();
    lista_de_sifs(c.sifs);
    preparar_rodape(c.metodo, 0);
    espera_lista(rodape(), c.linha, c.coluna, c.texto, c.nome);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaDeSifsTest,
    ::testing::Values(
        CasoSifs{"metodo_c_tres", "METODO_C", "('1234'), ('5678'), ('9012')", 27, 52, "S.I.F. 1234 5678 9012"},
        CasoSifs{"metodo_c_nenhum", "METODO_C", "('')", 27, 52, "S.I.F."},
        CasoSifs{"outro_tres", "METODO_A", "('1234'), ('5678'), ('9012')", 28, 52, " 1234 5678 9012"},
        CasoSifs{"outro_nenhum", "METODO_A", "('')", 28, 52, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// A failure while the list prints, after the first number moved the shift:
// the error reaches the caller and the shift is back as it was.
TEST_F(RodapeMirandelTest, FalhaNoMeioDaListaDevolveODeslocamento) {
    preparar_rodape("METODO_C", 0);
    falha_no_segundo_sif();
    EXPECT_THROW(form_->ImprimeRodapeCertificadoMirandel(), data::EDatabaseError);
    EXPECT_EQ(form_->DeslocamentoColuna, kDeslocamento);
    const charprint::Documento doc = trabalho_.Fechar().documento("RDprint1");
    EXPECT_EQ(doc.text_at(1, 27, kDeslocamento + 52, 12), "S.I.F. 1234 ") << "the first number printed";
}

}  // namespace
}  // namespace certificados::teste
