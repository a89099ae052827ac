// Rules of the Brontal and Colvado certificates shown on parts of the page:
// the observation block from one character on (and a text too long for a
// block), the shipper of the companies with a firm name of their own, the
// date line by switch and occasion, Colvado's sender and page set-up, and
// the lots of every printed row under each certificate's statement tag.
#include "tests/printing/certificates/certificado_fixture.hpp"

#include <gmock/gmock.h>

#include <optional>

#include "platform/rtl/exceptions.hpp"
#include "printing/certificates/brontal.hpp"
#include "printing/certificates/colvado.hpp"

namespace certificados::teste {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class BrontalColvadoTest : public CertificadoTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CertificadoTest::SetUp());
        // The company of the items' order, which Brontal reads.
        exec("ALTER TABLE cert_teste.itens ADD COLUMN IF NOT EXISTS codigo_empresa numeric DEFAULT 1");
        form_->AdrockRadioGroup1->SetItemIndex(1);
    }

    // The company's IMPRIME_DADOS_CERTIFICADO, then what the host does
    // before a certificate.
    void preparar_certificado(const std::vector<int>& pedidos, int dados = 0) {
        imprime_dados(dados);
        preparar(pedidos);
    }

    static Item Inedivel() {
        Item i;
        i.pedido = 200;
        i.produto = 20;
        return i;
    }

    // The text of a row from a column on ("" when the row ends before it).
    static std::string desde(const charprint::Documento& doc, int pagina, int row, int col) {
        const std::string texto = doc.row_text(pagina, row);
        return texto.size() < static_cast<std::size_t>(col) ? std::string() : texto.substr(col - 1);
    }
};

std::string Rep(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// ---- the item area

struct CasoArea {
    const char* nome;
    Rotina rotina;
    bool comestivel;
    int r0, l;  // the area of the geometry the items select
    int itens;
    std::size_t observacao;            // characters of the order's observation
    std::vector<std::string> paginas;  // AreaDeItens() of each page
};
void PrintTo(const CasoArea& c, std::ostream* os) { *os << c.nome; }

class AreaBrontalColvadoTest : public BrontalColvadoTest, public ::testing::WithParamInterface<CasoArea> {};

TEST_P(AreaBrontalColvadoTest, ItensEnchimentoEObservacao) {
    const CasoArea& c = GetParam();
    Item base = c.comestivel ? Item{} : Inedivel();
    base.observacao = std::string(c.observacao, 'O');
    gravar(itens(c.itens, base));
    preparar_certificado({base.pedido});
    EsperaAreas(imprimir(c.rotina), c.r0, c.l, c.paginas, c.nome);
}

INSTANTIATE_TEST_SUITE_P(
    Certificados, AreaBrontalColvadoTest,
    ::testing::Values(
        // ⌈L / 120⌉ rows at the foot of the area, from one character on
        CasoArea{"brontal 1 caractere", ImprimeCertificadoSanitarioBrontal, true, 18, 16, 3, 1,
                 {"iii" + Rep(12, 'x') + "o"}},
        CasoArea{"brontal 120 caracteres", ImprimeCertificadoSanitarioBrontal, true, 18, 16, 3, 120,
                 {"iii" + Rep(12, 'x') + "o"}},
        CasoArea{"brontal 121 caracteres", ImprimeCertificadoSanitarioBrontal, true, 18, 16, 3, 121,
                 {"iii" + Rep(11, 'x') + "oo"}},
        CasoArea{"brontal 960 caracteres", ImprimeCertificadoSanitarioBrontal, true, 18, 16, 3, 960,
                 {"iii" + Rep(5, 'x') + Rep(8, 'o')}},
        // no block: the nine slices follow the last item line
        CasoArea{"brontal 961 caracteres", ImprimeCertificadoSanitarioBrontal, true, 18, 16, 3, 961,
                 {"iii" + Rep(9, 'o') + Rep(4, '.')}},
        CasoArea{"brontal nao comestivel 1 caractere", ImprimeCertificadoSanitarioBrontal, false, 18, 14, 3, 1,
                 {"iii" + Rep(10, 'x') + "o"}},
        // a text too long for a block on a full first page: it goes on to a
        // continuation page after one filler line, never on footer rows
        CasoArea{"brontal 1000 caracteres e a pagina cheia", ImprimeCertificadoSanitarioBrontal, true, 18, 16, 16, 1000,
                 {Rep(16, 'i'), "x" + Rep(9, 'o') + Rep(6, '.')}},
        // Colvado's continuation page fills one row lower; a block of one
        // row keeps its row there, so the text gets printed and it ends
        CasoArea{"colvado bloco de uma linha e continuacao", ImprimeCertificadoSanitarioColvado, false, 24, 11, 21, 1,
                 {Rep(10, 'i') + "o", Rep(11, 'i'), Rep(10, 'x') + "o"}},
        CasoArea{"colvado 961 caracteres", ImprimeCertificadoSanitarioColvado, true, 20, 16, 14, 961,
                 {Rep(14, 'i') + "oo", "x" + Rep(7, 'o') + Rep(8, '.')}}),
    [](const ::testing::TestParamInfo<CasoArea>& info) { return NomeDeTeste(info.param.nome); });

// ---- Brontal's shipper

struct CasoEmbarcador {
    const char* nome;
    bool comestivel;
    int empresa;
    const char* digitado;              // edit_embarcador
    std::optional<const char*> desdobrado;  // CheckBox2 ticked, with edtEmbarcador
    const char* esperado;
};
void PrintTo(const CasoEmbarcador& c, std::ostream* os) { *os << c.nome; }

class EmbarcadorBrontalTest : public BrontalColvadoTest, public ::testing::WithParamInterface<CasoEmbarcador> {};

// On the inedible page companies 2 and 6 print their firm's name over a
// typed shipper; the split's edit still wins. The edible page never does.
TEST_P(EmbarcadorBrontalTest, EmbarcadorDoRodape) {
    const CasoEmbarcador& c = GetParam();
    Item base = c.comestivel ? Item{} : Inedivel();
    gravar(itens(1, base));
    exec("UPDATE cert_teste.itens SET codigo_empresa = " + std::to_string(c.empresa));
    form_->edit_embarcador->SetText(c.digitado);
    if (c.desdobrado) {
        form_->CheckBox2->SetChecked(true);
        form_->edtEmbarcador->SetText(*c.desdobrado);
    }
    preparar_certificado({base.pedido});
    const charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioBrontal);
    EXPECT_EQ(desde(doc, 1, c.comestivel ? 41 : 40, 110), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Empresas, EmbarcadorBrontalTest,
    ::testing::Values(
        CasoEmbarcador{"empresa_2_digitado", false, 2, "EMBARCADOR DIGITADO", {}, "FRIGORIFICO DURVESSA NORTE S/A"},
        CasoEmbarcador{"empresa_6_digitado", false, 6, "EMBARCADOR DIGITADO", {},
                       "IND. COM. ALIM. NOVA QUIRRENTO LTDA"},
        CasoEmbarcador{"empresa_6_sem_digitado", false, 6, "", {}, "IND. COM. ALIM. NOVA QUIRRENTO LTDA"},
        CasoEmbarcador{"empresa_2_desdobrado", false, 2, "EMBARCADOR DIGITADO", "EMBARCADOR TRANSF",
                       "EMBARCADOR TRANSF"},
        CasoEmbarcador{"empresa_6_desdobrado_vazio", false, 6, "", "", ""},
        CasoEmbarcador{"empresa_1_digitado", false, 1, "EMBARCADOR DIGITADO", {}, "EMBARCADOR DIGITADO"},
        CasoEmbarcador{"empresa_1_digitado_em_branco", false, 1, "   ", {}, "CALBRIO EMBARCADORA"},
        CasoEmbarcador{"comestivel_empresa_2_digitado", true, 2, "EMBARCADOR DIGITADO", {}, "EMBARCADOR DIGITADO"},
        CasoEmbarcador{"comestivel_empresa_6", true, 6, "", {}, "CALBRIO EMBARCADORA"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- the date line

struct CasoData {
    const char* nome;
    Rotina rotina;
    bool comestivel;
    int imprime_dados;
    bool digitada;  // 9 January 2026 typed
    int itens;      // two pages
    int linha, coluna_dia, coluna_ano;
    const char* dia_pagina_1;
    const char* dia_final;
};
void PrintTo(const CasoData& c, std::ostream* os) { *os << c.nome; }

class DataBrontalColvadoTest : public BrontalColvadoTest, public ::testing::WithParamInterface<CasoData> {};

// Today is 20 August 2026; the first row's issue date 5 March 2026.
TEST_P(DataBrontalColvadoTest, DataDeCadaRodape) {
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(rtl::EncodeDate(2026, 8, 20)));
    const CasoData& c = GetParam();
    Item base = c.comestivel ? Item{} : Inedivel();
    gravar(itens(c.itens, base));
    if (c.digitada) form_->edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
    preparar_certificado({base.pedido}, c.imprime_dados);
    const charprint::Documento doc = imprimir(c.rotina);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, c.linha, c.coluna_dia, 2), c.dia_pagina_1);
    EXPECT_EQ(doc.text_at(2, c.linha, c.coluna_dia, 2), c.dia_final);
    for (int p : {1, 2}) EXPECT_EQ(doc.text_at(p, c.linha, c.coluna_ano, 5), "2026 ") << "página " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Certificados, DataBrontalColvadoTest,
    ::testing::Values(
        // Brontal: the issue date while the switch is 1, today otherwise
        CasoData{"brontal_1", ImprimeCertificadoSanitarioBrontal, true, 1, false, 17, 49, 96, 146, "05", "05"},
        CasoData{"brontal_1_digitada", ImprimeCertificadoSanitarioBrontal, true, 1, true, 17, 49, 96, 146, "09", "09"},
        CasoData{"brontal_0_digitada", ImprimeCertificadoSanitarioBrontal, true, 0, true, 17, 49, 96, 146, "20", "20"},
        CasoData{"brontal_outra_0", ImprimeCertificadoSanitarioBrontal, false, 0, false, 15, 49, 105, 154, "20",
                 "20"},
        // Colvado: an edible page break follows the switch, the last footer
        // and every inedible one show the issue date
        CasoData{"colvado_0", ImprimeCertificadoSanitarioColvado, true, 0, false, 17, 53, 101, 150, "20", "05"},
        CasoData{"colvado_1", ImprimeCertificadoSanitarioColvado, true, 1, false, 17, 53, 101, 150, "05", "05"},
        CasoData{"colvado_0_digitada", ImprimeCertificadoSanitarioColvado, true, 0, true, 17, 53, 101, 150, "20",
                 "09"},
        CasoData{"colvado_outra_0", ImprimeCertificadoSanitarioColvado, false, 0, false, 12, 53, 86, 140, "05", "05"},
        CasoData{"colvado_outra_0_digitada", ImprimeCertificadoSanitarioColvado, false, 0, true, 12, 53, 86, 140, "09",
                 "09"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Colvado's sender and page

// The firm's name, whatever sender is typed or the row holds; the split's
// edit when CheckBox2 is ticked.
TEST_F(BrontalColvadoTest, RemetenteDaColvado) {
    gravar(itens(1));
    form_->edit_remetente->SetText("REMETENTE DIGITADO");
    preparar_certificado({100});
    charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioColvado);
    EXPECT_EQ(doc.text_at(1, 40, 106, 26), "FRIGORIFICO COLVADO LTDA  ");

    form_->Q_ItensImpressao->Close();
    form_->Q_Empresa->Close();
    form_->CheckBox2->SetChecked(true);
    form_->edtRemetente->SetText("REMETENTE TRANSF");
    preparar_certificado({100});
    doc = imprimir(ImprimeCertificadoSanitarioColvado);
    EXPECT_EQ(doc.text_at(1, 40, 106, 18), "REMETENTE TRANSF  ");
}

// Colvado sets its page once the order has products and keeps it set; an
// order without products leaves the host's page alone, prints nothing and
// marks nothing.
TEST_F(BrontalColvadoTest, PaginaDaColvadoSoDepoisDoTesteComestivel) {
    Item sem_notas;
    sem_notas.pedido = 300;
    gravar(itens(1, sem_notas));
    preparar_certificado({300});
    espera_sem_produtos(ImprimeCertificadoSanitarioColvado);
    EsperaPagina(*form_->RDprint1, kPaginaDoHost);

    form_->Q_ItensImpressao->Close();
    form_->Q_Empresa->Close();
    gravar(itens(1));
    preparar_certificado({100});
    imprimir(ImprimeCertificadoSanitarioColvado);
    EsperaPagina(*form_->RDprint1,
                 {57, 155, charprint::TTamanhoQteLPP::Oito, charprint::TFonteTamanhoPadrao::S20cpp});
}

// ---- lots and statements

struct CasoLotes {
    const char* nome;
    Rotina rotina;
    const char* etiqueta;
};
void PrintTo(const CasoLotes& c, std::ostream* os) { *os << c.nome; }

class LotesBrontalColvadoTest : public BrontalColvadoTest, public ::testing::WithParamInterface<CasoLotes> {};

// The lots of every printed row (a product printed twice, marked twice),
// under the company's inspection number, through the tagged statement; the
// edible test is untagged. Another inspection service's lot, a product not
// printed and another order keep theirs.
TEST_P(LotesBrontalColvadoTest, LotesDeCadaLinhaComAEtiqueta) {
    const CasoLotes& c = GetParam();
    gravar(itens(2));
    std::vector<std::string> log;
    {
        ComandosDaSessao comandos(host_.get());
        preparar_certificado({100});
        imprimir(c.rotina);
        log = comandos.linhas;
    }

    EXPECT_EQ(lote(1), "C 4521");
    EXPECT_EQ(lote(2), "X 7");
    EXPECT_EQ(lote(3), "- -");
    EXPECT_EQ(lote(4), "- -");
    int marcacoes = 0;
    for (const std::string& m : log)
        if (m.find("MARCA_LOTES_ITEM") != std::string::npos && m.find(c.etiqueta) != std::string::npos) ++marcacoes;
    EXPECT_EQ(marcacoes, 2);
    EXPECT_THAT(log, Contains(AllOf(HasSubstr("COMESTIVEL"), Not(HasSubstr("/*PRG#")))));
}

INSTANTIATE_TEST_SUITE_P(
    Certificados, LotesBrontalColvadoTest,
    ::testing::Values(CasoLotes{"Brontal", ImprimeCertificadoSanitarioBrontal, "/*PRG# 8159*/"},
                      CasoLotes{"Colvado", ImprimeCertificadoSanitarioColvado, "/*PRG# 8165*/"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BrontalColvadoTest, FormularioAusenteEUmErroClaro) {
    TF_CertificadoInspecao* nenhum = nullptr;
    EXPECT_THROW(ImprimeCertificadoSanitarioBrontal(&nenhum), rtl::Exception);
    EXPECT_THROW(ImprimeCertificadoSanitarioColvado(nullptr), rtl::Exception);
}

}  // namespace
}  // namespace certificados::teste
