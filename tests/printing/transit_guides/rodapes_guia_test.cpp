// The guide footers of the host's form on a form prepared as a counter-style
// guide leaves it: whole footers compared with pages composed by hand from
// their tables (golden/), the list of inspection numbers at the column
// shift, the shift put back after a failure in that list, the totals under
// each billing method and the year digits.
//
// Reading the golden pages: every column is the shift (3) plus the offset of
// the footer's table; the date line is today's (20 August 2026) in font
// [normal], the place the row's CIDADE right-aligned in 24. The items row
// has no origin establishment, the seal hour "07:15" and the fixture's
// 200-character observation; Q_SIF lists 1234, 5678 and 9012. The form holds the
// page totals 150 boxes / 3.703,500 kg and the host's totals 99 / 999,500.
// Where two texts meet the later one wins: on Penvard's row 26 the list
// ",1234,5678,9012" covers the end of "CALBRIO - S.I.F 1234", and under
// "METODO_C" the blank before 1234 covers the last dot of "S.I.F.".
#include "tests/printing/certificates/rodape_formulario_fixture.hpp"

#include <functional>

namespace certificados::teste {
namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

using Metodo = void (TF_CertificadoInspecao::*)();

class RodapeGuiaTest : public RodapeDoFormularioTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RodapeDoFormularioTest::SetUp());
        preparar_formulario(", CAST('07:15' AS varchar) HORA_LACRE, CAST('CHAPECÓ - SC' AS varchar) CIDADE");
        form_->edSerie->SetText("1");
        form_->edGrau1->SetText("-18");
        form_->edVias->SetText("3");
        form_->AdrockDateTimeEdit3->SetTime(EncodeTime(8, 30, 0, 0));
    }

    // An origin establishment short enough to stay clear of the list of
    // inspection numbers.
    void origem_curta() {
        exec("UPDATE cert_teste.itens SET estabelecimento_origem = 'UNIDADE 2'");
        form_->Q_ItensImpressao->Close();
        form_->Q_ItensImpressao->Open();
    }

    charprint::Documento rodape(Metodo metodo) {
        std::invoke(metodo, *form_);
        return trabalho_.Fechar().documento("RDprint1");
    }

    rtl::ScopedClock relogio_{std::make_shared<rtl::FixedClock>(EncodeDate(2026, 8, 20) + EncodeTime(15, 0, 0, 0))};
};

struct CasoRodape {
    const char* nome;
    Metodo metodo;
    const char* faturamento;
    bool desdobrado;  // the transfer split ticked, its five edits filled
    void (*usuario)(TF_CertificadoInspecao&);
    const char* golden;
};
void PrintTo(const CasoRodape& c, std::ostream* os) { *os << c.nome; }

class RodapeGuiaGoldenTest : public RodapeGuiaTest, public ::testing::WithParamInterface<CasoRodape> {};

TEST_P(RodapeGuiaGoldenTest, PaginaIgualAConferidaAMao) {
    const CasoRodape& c = GetParam();
    if (c.desdobrado) desdobrar();
    if (c.usuario) c.usuario(*form_);
    preparar_rodape(c.faturamento);
    const charprint::Documento doc = rodape(c.metodo);
    ASSERT_EQ(doc.page_count(), 1) << "no page break";
    comparar(doc, c.golden);
    EXPECT_EQ(form_->DeslocamentoColuna, kDeslocamento);
}

// Penvard and Mirandel under "METODO_C": the page totals, no origin but the
// split's, "S.I.F." and the list, copies at the other column, two slices of
// 82 of the order's observation (its last 36 characters left out), the date
// line on one row. Otherwise: the host's totals, the origin as brand and
// SIF, the list after commas, the date line on two rows. MarcaMirandel:
// "DIVERSOS" destination, but a consignee typed as blanks prints as typed;
// the plant's name as brand and in the origin; the seal hour on row 30 and
// the seal time on 31; year digits "26". Vellos: the split gives only the
// brand; the seal time covers the seal hour on row 33.
INSTANTIATE_TEST_SUITE_P(
    Metodos, RodapeGuiaGoldenTest,
    ::testing::Values(
        CasoRodape{"penvard_metodo_c", &TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard, "METODO_C", false, nullptr,
                   "rodape_guia_penvard_metodo_c.txt"},
        CasoRodape{"penvard_outro", &TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard, "METODO_A", false, nullptr,
                   "rodape_guia_penvard_outro.txt"},
        CasoRodape{"mirandel_metodo_c_desdobrado", &TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel, "METODO_C",
                   true, nullptr, "rodape_guia_mirandel_metodo_c_desdobrado.txt"},
        CasoRodape{"mirandel_outro_desdobrado", &TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel, "METODO_A", true,
                   nullptr, "rodape_guia_mirandel_outro_desdobrado.txt"},
        CasoRodape{"marca_mirandel", &TF_CertificadoInspecao::ImprimeRodapeGuiaMarcaMirandel, "METODO_A", false,
                   [](TF_CertificadoInspecao& f) {
                       f.ImprimeDiversos = true;
                       f.edit_consignatario->SetText("   ");
                   },
                   "rodape_guia_marca_mirandel.txt"},
        CasoRodape{"vellos", &TF_CertificadoInspecao::ImprimeRodapeGuiaVellos, "METODO_C", true,
                   [](TF_CertificadoInspecao& f) { f.edit_notas->SetText("4711 a 4712"); }, "rodape_guia_vellos.txt"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The two footers that test no billing method print the same under both,
// and the host's totals as they stand.
struct CasoSemMetodo {
    const char* nome;
    Metodo metodo;
};
void PrintTo(const CasoSemMetodo& c, std::ostream* os) { *os << c.nome; }
class RodapeSemMetodoTest : public RodapeGuiaTest, public ::testing::WithParamInterface<CasoSemMetodo> {};

TEST_P(RodapeSemMetodoTest, MesmaPaginaSobOsDoisMetodos) {
    preparar_rodape("METODO_C");
    const std::string metodo_c = charprint::texto_simples(rodape(GetParam().metodo));
    EXPECT_DOUBLE_EQ(form_->QuantidadeRodape, 99);
    EXPECT_DOUBLE_EQ(form_->PesoRodape, 999.5);
    exec("UPDATE zavro.config_zavro SET calculo_faturamento = 'METODO_A'");
    trabalho_.Abrir("Guia");
    std::invoke(GetParam().metodo, *form_);
    EXPECT_EQ(charprint::texto_simples(trabalho_.Fechar().documento("RDprint1")), metodo_c);
}

INSTANTIATE_TEST_SUITE_P(Metodos, RodapeSemMetodoTest,
                         ::testing::Values(
                             CasoSemMetodo{"marca_mirandel", &TF_CertificadoInspecao::ImprimeRodapeGuiaMarcaMirandel},
                             CasoSemMetodo{"vellos", &TF_CertificadoInspecao::ImprimeRodapeGuiaVellos}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Under "METODO_C" the first two footers print the page totals, which they
// copy into the host's fields; under another method the host's fields as
// they stand.
struct CasoTotais {
    const char* nome;
    Metodo metodo;
    const char* faturamento;
    double quantidade, peso;  // QuantidadeRodape and PesoRodape afterwards
    int linha;
    const char* totais;  // weight in 15 at +71, quantity in 9 at +92 (6 blanks between)
};
void PrintTo(const CasoTotais& c, std::ostream* os) { *os << c.nome; }
class TotaisDoRodapeTest : public RodapeGuiaTest, public ::testing::WithParamInterface<CasoTotais> {};

TEST_P(TotaisDoRodapeTest, TotaisConformeOMetodo) {
    const CasoTotais& c = GetParam();
    preparar_rodape(c.faturamento);
    const charprint::Documento doc = rodape(c.metodo);
    EXPECT_DOUBLE_EQ(form_->QuantidadeRodape, c.quantidade);
    EXPECT_DOUBLE_EQ(form_->PesoRodape, c.peso);
    EXPECT_EQ(doc.text_at(1, c.linha, kDeslocamento + 71, 30), c.totais);
}

INSTANTIATE_TEST_SUITE_P(
    Metodos, TotaisDoRodapeTest,
    ::testing::Values(
        CasoTotais{"penvard_metodo_c", &TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard, "METODO_C", 150, 3703.5, 23,
                   "      3.703,500         150,00"},
        CasoTotais{"penvard_outro", &TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard, "METODO_A", 99, 999.5, 23,
                   "        999,500          99,00"},
        CasoTotais{"mirandel_metodo_c", &TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel, "METODO_C", 150, 3703.5, 23,
                   "      3.703,500         150,00"},
        CasoTotais{"mirandel_outro", &TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel, "METODO_A", 99, 999.5, 23,
                   "        999,500          99,00"},
        CasoTotais{"marca_mirandel_metodo_c", &TF_CertificadoInspecao::ImprimeRodapeGuiaMarcaMirandel, "METODO_C", 99,
                   999.5, 22, "        999,500          99,00"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The inspection numbers, each 5 columns right of the one before from the
// shifted column; the shift is the same afterwards. An empty list prints
// nothing there, but the "METODO_C" caption.
struct CasoSifs {
    const char* nome;
    Metodo metodo;
    const char* faturamento;
    const char* sifs;  // Q_SIF's rows
    int linha;
    int coluna;  // from the shift
    const char* texto;
};
void PrintTo(const CasoSifs& c, std::ostream* os) { *os << c.nome; }
class ListaDeSifsDaGuiaTest : public RodapeGuiaTest, public ::testing::WithParamInterface<CasoSifs> {};

TEST_P(ListaDeSifsDaGuiaTest, CincoColunasPorNumeroEODeslocamentoDeVolta) {
    const CasoSifs c = GetParam();
    lista_de_sifs(c.sifs);
    preparar_rodape(c.faturamento);
    origem_curta();
    espera_lista(rodape(c.metodo), c.linha, c.coluna, c.texto, c.nome);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaDeSifsDaGuiaTest,
    ::testing::Values(
        // ",1234" at +52, ",5678" at +57, ",9012" at +62
        CasoSifs{"penvard_outro_tres", &TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard, "METODO_A",
                 "('1234'), ('5678'), ('9012')", 26, 52, ",1234,5678,9012"},
        CasoSifs{"mirandel_outro_tres", &TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel, "METODO_A",
                 "('1234'), ('5678'), ('9012')", 28, 52, ",1234,5678,9012"},
        CasoSifs{"penvard_outro_nenhum", &TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard, "METODO_A", "('')", 26, 52,
                 ""},
        // the caption at +45, the numbers from +50 after a blank
        CasoSifs{"penvard_metodo_c_tres", &TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard, "METODO_C",
                 "('1234'), ('5678'), ('9012')", 26, 45, "S.I.F 1234 5678 9012"},
        CasoSifs{"mirandel_metodo_c_tres", &TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel, "METODO_C",
                 "('1234'), ('5678'), ('9012')", 28, 52, "S.I.F. 1234 5678 9012"},
        CasoSifs{"mirandel_metodo_c_nenhum", &TF_CertificadoInspecao::ImprimeRodapeGuiaMirandel, "METODO_C", "('')", 28,
                 52, "S.I.F."}),
    [](const auto& info) { return std::string(info.param.nome); });

// A failure while the list prints, after the first number moved the shift:
// the error reaches the caller and the shift is back as it was.
TEST_F(RodapeGuiaTest, FalhaNoMeioDaListaDevolveODeslocamento) {
    preparar_rodape("METODO_A");
    origem_curta();
    falha_no_segundo_sif();
    EXPECT_THROW(form_->ImprimeRodapeGuiaPenvard(), data::EDatabaseError);
    EXPECT_EQ(form_->DeslocamentoColuna, kDeslocamento);
    const charprint::Documento doc = trabalho_.Fechar().documento("RDprint1");
    EXPECT_EQ(doc.text_at(1, 26, kDeslocamento + 52, 10), ",1234     ") << "the first number printed, no other";
}

// The year digits of MarcaMirandel and Vellos: the last two digits of
// today's year as "00"; Penvard and Mirandel print the four.
struct CasoAno {
    const char* nome;
    Metodo metodo;
    int ano;
    int linha, coluna;
    const char* texto;
};
void PrintTo(const CasoAno& c, std::ostream* os) { *os << c.nome; }
class AnoDoRodapeTest : public RodapeGuiaTest, public ::testing::WithParamInterface<CasoAno> {};

TEST_P(AnoDoRodapeTest, AnoDeHoje) {
    const CasoAno& c = GetParam();
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(EncodeDate(c.ano, 1, 2)));
    preparar_rodape("METODO_A");
    const charprint::Documento doc = rodape(c.metodo);
    const std::string texto = c.texto;
    EXPECT_EQ(doc.text_at(1, c.linha, kDeslocamento + c.coluna, static_cast<int>(texto.size()) + 1), texto + " ");
    EXPECT_TRUE(doc.font_at(1, c.linha, kDeslocamento + c.coluna).contem(charprint::TTipoFonte::normal));
}

INSTANTIATE_TEST_SUITE_P(
    Anos, AnoDoRodapeTest,
    ::testing::Values(CasoAno{"marca_mirandel_2005", &TF_CertificadoInspecao::ImprimeRodapeGuiaMarcaMirandel, 2005, 36,
                              134, "05"},
                      CasoAno{"marca_mirandel_2026", &TF_CertificadoInspecao::ImprimeRodapeGuiaMarcaMirandel, 2026, 36,
                              134, "26"},
                      CasoAno{"vellos_2005", &TF_CertificadoInspecao::ImprimeRodapeGuiaVellos, 2005, 40, 143, "05"},
                      CasoAno{"vellos_2026", &TF_CertificadoInspecao::ImprimeRodapeGuiaVellos, 2026, 40, 143, "26"},
                      CasoAno{"penvard_2005", &TF_CertificadoInspecao::ImprimeRodapeGuiaPenvard, 2005, 34, 125,
                              "2005"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Without a seal time the place of the seal time stays empty, and Vellos
// and MarcaMirandel still print the row's seal hour; copies at 0 print "00".
TEST_F(RodapeGuiaTest, SemHoraDoLacreEViasZero) {
    form_->AdrockDateTimeEdit3->SetTime(0);
    form_->edVias->SetText("0");
    preparar_rodape("METODO_A");
    const charprint::Documento vellos = rodape(&TF_CertificadoInspecao::ImprimeRodapeGuiaVellos);
    EXPECT_EQ(vellos.text_at(1, 33, kDeslocamento + 49, 6), "07:15 ");
    EXPECT_EQ(vellos.text_at(1, 34, kDeslocamento + 89, 3), "00 ");
    trabalho_.Abrir("Guia");
    const charprint::Documento marca = rodape(&TF_CertificadoInspecao::ImprimeRodapeGuiaMarcaMirandel);
    EXPECT_EQ(marca.text_at(1, 30, kDeslocamento + 40, 6), "07:15 ");
    EXPECT_EQ(marca.row_text(1, 31).substr(0, kDeslocamento + 96 - 1), std::string(kDeslocamento + 96 - 1, ' '));
    EXPECT_EQ(marca.text_at(1, 33, kDeslocamento + 71, 3), "00 ");
}

}  // namespace
}  // namespace certificados::teste
