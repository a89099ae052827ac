// The host's print road as a user drives it: what the user types into the
// certificate form lands at its cells, a bad typed value or an order that
// does not exist is refused before anything prints or marks, and a failure
// after the library was bound undoes the marks and shuts the library down.
//
// The schema rows give, through the host's queries, the items of the
// golden pages of the Calbrio certificates: "CORTE CONGELADO 01" to "03",
// each 1.234,500 kg in 50 boxes on invoice 4711; the customer's consignee
// and destination; sender, shipper, city and inspection number 1234 of the
// company; plates, seal and boarding point of the load list.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/cenario_calbrio.hpp"
#include "tests/host/host_programa.hpp"

namespace {

using namespace teste_host;

class HostImpressaoTest : public HostTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostTest::SetUp());
        teste_calbrio::PreparaPedidos({100, 200}, 3);
        testsupport::database().exec(R"SQL(
            INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto)
              VALUES (2004, 200, 1001);
            INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (2004, 2004);
            -- besides the lots of the order's three products, one of another
            -- order that already went out on certificate 41
            INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento, numero_documento)
              VALUES (4004, 2004, '1234', 'C', 41);
        )SQL");
    }

    // The marks of the order's three products' lots, sorted.
    std::vector<std::string> Lotes() {
        return MarcasDosLotes("WHERE id_lote_entrada BETWEEN 4001 AND 4003 ORDER BY 1");
    }
};

// Typed series, degrees, copies, seal time, invoices, consignee, issue date
// and observation: the golden page has each at its cell of Calbrio's edible
// page (composed by hand from its row and column table). The observation
// (Memo1's two lines, 25 characters) takes one block row, row 33, its line
// break printed as two blanks. Part of the fields come from a file.
TEST_F(HostImpressaoTest, CamposDigitadosChegamCadaUmASuaCelula) {
    const fs::path arquivo = pasta_ / "campos.txt";
    std::ofstream(arquivo) << "# o que se digitou no formulário\n"
                              "Memo1=CARGA LACRADA\n"
                              "Memo1=NA ORIGEM.\r\n"
                              "\n"
                              "edit_data_emissao=15/04/2026\n";
    const Resultado r = Host("imprimir ex_impressao_certificado_sanitario_calbrio 100 --saida " + Saida() +
                                 " --campos " + arquivo.string() +
                                 " --campo edSerie=7 --campo edGrau1=-12 --campo 'edGrau2=GRAUS C' --campo edVias=2"
                                 " --campo AdrockDateTimeEdit3=07:45 --campo 'edit_notas=4711 A 4712'"
                                 " --campo 'edit_consignatario=CLIENTE DIGITADO LTDA'",
                             senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    // the next certificate number after 41, on the three printed products' lots
    EXPECT_THAT(r.saida, HasSubstr("host: documento C 42"));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"C 42", "C 42", "C 42"}));
    ComparaComOuro("ex_impressao_certificado_sanitario_calbrio", CERTIFICATES_GOLDEN_DIR,
                   "calbrio_host_campos_digitados.txt");
}

struct CasoCampoInvalido {
    const char* nome;
    const char* argumentos;
    const char* mensagem;
};
void PrintTo(const CasoCampoInvalido& c, std::ostream* os) { *os << c.nome; }

class CampoInvalidoTest : public HostImpressaoTest, public ::testing::WithParamInterface<CasoCampoInvalido> {};

// Refused with a clear message before the host connects: nothing printed,
// no lot marked.
TEST_P(CampoInvalidoTest, RecusadoAntesDeImprimirOuMarcar) {
    const Resultado r = Host(std::string("imprimir ex_impressao_certificado_sanitario_calbrio 100 --saida ") + Saida() +
                                 " " + GetParam().argumentos,
                             senha_);
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr(std::string("dovrantis-host: erro: ") + GetParam().mensagem));
    EXPECT_THAT(r.saida, Not(HasSubstr("host: documento")));
    EXPECT_THAT(r.saida, Not(HasSubstr("Dovrantis:")));
    EXPECT_FALSE(fs::exists(Saida()));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"- -", "- -", "- -"}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CampoInvalidoTest,
    ::testing::Values(
        CasoCampoInvalido{"HoraImpossivel", "--campo AdrockDateTimeEdit3=25:99",
                          "valor inválido para AdrockDateTimeEdit3 (Hora Lacre): \"25:99\": use HH:MM, de 00:00 a 23:59"},
        CasoCampoInvalido{"ViasNaoNumericas", "--campo edVias=x",
                          "valor inválido para edVias (quantidade de vias): \"x\": use um número inteiro de vias"},
        CasoCampoInvalido{"ViasComDecimais", "--campo edVias=2,5", "valor inválido para edVias"},
        CasoCampoInvalido{"DataQueNaoExiste", "--campo edit_data_emissao=31/02/2026",
                          "valor inválido para edit_data_emissao (data de emissão): \"31/02/2026\""},
        CasoCampoInvalido{"MarcaNemSimNemNao", "--campo CheckBox2=talvez", "valor inválido para CheckBox2"},
        CasoCampoInvalido{"TipoDeDocumentoInexistente", "--campo AdrockRadioGroup1=3",
                          "valor inválido para AdrockRadioGroup1"},
        CasoCampoInvalido{"CampoDesconhecido", "--campo edit_placa=ABC",
                          "campo desconhecido do formulário de certificado: edit_placa"},
        CasoCampoInvalido{"CampoRepetido", "--campo edSerie=1 --campo edSerie=2",
                          "o campo edSerie foi informado mais de uma vez"},
        CasoCampoInvalido{"SemIgual", "--campo edSerie", "--campo: esperava NOME=VALOR, não \"edSerie\""}),
    [](const auto& info) { return std::string(info.param.nome); });

// Orders the host cannot print from are refused before the library is
// bound (it is never loaded, so it never ends without LibExit) and leave no
// session row behind: the password the host writes for DBSync is never
// stored for an order it refuses.
struct CasoPedidoRecusado {
    const char* nome;
    const char* pedidos;
    const char* mensagem;
};
void PrintTo(const CasoPedidoRecusado& c, std::ostream* os) { *os << c.nome; }

class PedidoRecusadoTest : public HostImpressaoTest, public ::testing::WithParamInterface<CasoPedidoRecusado> {};

TEST_P(PedidoRecusadoTest, RecusadoAntesDeLigarSemDeixarASenha) {
    // order 300 of another company
    testsupport::database().exec(R"SQL(
        INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'OUTRA EMPRESA');
        INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa) VALUES (300, 2);
    )SQL");
    // Every stored row is read (as the superuser), whatever session wrote it.
    const std::string senha_guardada =
        "SELECT count(*) FROM zavro.zavro_session WHERE c_value = " + testsupport::quote_literal(senha_);
    const std::string antes = testsupport::database().column(senha_guardada).at(0);
    const Resultado r =
        Host(std::string("imprimir ex_impressao_certificado_sanitario_calbrio ") + GetParam().pedidos + " --saida " +
                 Saida(),
             senha_);
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr(std::string("dovrantis-host: erro: ") + GetParam().mensagem));
    EXPECT_THAT(r.saida, Not(HasSubstr("dxFinalize")));
    EXPECT_THAT(r.saida, Not(HasSubstr("Dovrantis: DBSync")));
    EXPECT_EQ(testsupport::database().column(senha_guardada).at(0), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PedidoRecusadoTest,
    ::testing::Values(CasoPedidoRecusado{"PedidoInexistente", "100 999", "o pedido 999 não existe"},
                      CasoPedidoRecusado{"PedidosDeDuasEmpresas", "100 300",
                                         "os pedidos de um certificado devem ser de uma só empresa"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Failures after DBSync: the form is freed, the host's transaction undone
// (the lots the layout marked go back) and the library shut down with
// LibExit. Under the sanitizer a form left behind fails the host's exit.
TEST_F(HostImpressaoTest, FalhaDepoisDeLigarDesfazEEncerraABiblioteca) {
    // preparing the form: the host's items query fails
    testsupport::database().exec("ALTER TABLE zavro_ven.romaneio RENAME COLUMN local_expedicao TO local_antigo");
    Resultado r = Host("imprimir ex_impressao_certificado_sanitario_calbrio 100 --saida " + Saida(), senha_);
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("local_expedicao"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: descarregada\n"));
    EXPECT_THAT(r.saida, Not(HasSubstr("dxFinalize")));
    testsupport::database().exec("ALTER TABLE zavro_ven.romaneio RENAME COLUMN local_antigo TO local_expedicao");

    // writing the job out, after the layout marked the lots
    const fs::path arquivo_no_caminho = pasta_ / "arquivo";
    std::ofstream(arquivo_no_caminho) << "não é uma pasta";
    r = Host("imprimir ex_impressao_certificado_sanitario_calbrio 100 --saida " + (arquivo_no_caminho / "sub").string(),
             senha_);
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("host: documento C 42"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: descarregada\n"));
    EXPECT_THAT(r.saida, Not(HasSubstr("dxFinalize")));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"- -", "- -", "- -"}));
}

// A print that fails once its lots began to be marked, inside the layout or
// while its files are written, undoes the marks and its number and leaves
// none of its files in the folder, where they would look issued; the next
// print takes the same number.
struct CasoFalhaNaImpressao {
    const char* nome;
    void (*prepara)(const fs::path& saida);
    const char* mensagem;
};
void PrintTo(const CasoFalhaNaImpressao& c, std::ostream* os) { *os << c.nome; }

class FalhaNaImpressaoTest : public HostImpressaoTest, public ::testing::WithParamInterface<CasoFalhaNaImpressao> {
protected:
    // The files the print left in the output folder, by name.
    std::vector<std::string> ArquivosNaSaida() {
        std::vector<std::string> nomes;
        if (fs::exists(Saida()))
            for (const auto& e : fs::directory_iterator(Saida())) nomes.push_back(e.path().filename().string());
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }
};

constexpr const char* kCalbrio = "ex_impressao_certificado_sanitario_calbrio";

TEST_P(FalhaNaImpressaoTest, DesfazMarcasENumeroSemDeixarArquivos) {
    const CasoFalhaNaImpressao& c = GetParam();
    c.prepara(Saida());
    const std::vector<std::string> antes = ArquivosNaSaida();
    Resultado r = Host(std::string("imprimir ") + kCalbrio + " 100 --saida " + Saida(), senha_);
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("host: documento C 42"));
    EXPECT_THAT(r.saida, HasSubstr(c.mensagem));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: descarregada\n"));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"- -", "- -", "- -"}));
    EXPECT_EQ(ArquivosNaSaida(), antes);

    // the obstacle gone, the next print takes the number back
    testsupport::database().exec("DROP TRIGGER IF EXISTS recusa_lote_4003 ON zavro_pcp.lote_entrada");
    fs::remove_all(Saida());
    r = Host(std::string("imprimir ") + kCalbrio + " 100 --saida " + Saida(), senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("host: documento C 42"));
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"C 42", "C 42", "C 42"}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhaNaImpressaoTest,
    ::testing::Values(
        // The layout marks each printed row's lots: the third product's is
        // refused after the first two were marked.
        CasoFalhaNaImpressao{
            "NoLayoutDepoisDeMarcarLotes",
            [](const fs::path&) {
                testsupport::database().exec(R"SQL(
                    CREATE FUNCTION zavro_pcp.recusa_lote_4003() RETURNS trigger LANGUAGE plpgsql AS $$
                    BEGIN
                      IF NEW.id_lote_entrada = 4003 THEN
                        RAISE EXCEPTION 'lote 4003 recusado depois de % lote(s) marcado(s)',
                          (SELECT count(*) FROM zavro_pcp.lote_entrada
                            WHERE numero_documento = NEW.numero_documento AND id_lote_entrada <> 4003);
                      END IF;
                      RETURN NEW;
                    END $$;
                    GRANT EXECUTE ON FUNCTION zavro_pcp.recusa_lote_4003() TO PUBLIC;
                    CREATE TRIGGER recusa_lote_4003 BEFORE UPDATE ON zavro_pcp.lote_entrada
                      FOR EACH ROW EXECUTE FUNCTION zavro_pcp.recusa_lote_4003();
                )SQL");
            },
            "lote 4003 recusado depois de 2 lote(s) marcado(s)"},
        // The text and ESC/P files are written, the PDF cannot be: a folder
        // (with a file in it) stands where it goes.
        CasoFalhaNaImpressao{"AoGravarOPdf",
                             [](const fs::path& saida) {
                                 const fs::path pdf = saida / (std::string(kCalbrio) + "-RDprint1.pdf");
                                 fs::create_directories(pdf);
                                 std::ofstream(pdf / "ocupado") << "x";
                             },
                             "não foi possível gravar a impressão em "}),
    [](const auto& info) { return std::string(info.param.nome); });

// The loose-invoice certificate: the host types the order's invoice lines
// into the loose form as products and fills its edits from the order; the
// layout prints them on the form's RDprint1 and marks no lot. The loose form
// takes no typed fields.
TEST_F(HostImpressaoTest, FormularioAvulsoPreenchidoComOsDadosDoPedido) {
    Resultado r = Host("imprimir ex_impressao_certificado_sanitario_avulso_sandrovel 100 --saida " + Saida(), senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    std::ifstream texto(Saida() + "/ex_impressao_certificado_sanitario_avulso_sandrovel-RDprint1.txt", std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(texto, l);) linhas.push_back(l);
    ASSERT_GE(linhas.size(), 34u);
    EXPECT_EQ(linhas[10].substr(8, 18), "CORTE CONGELADO 01");
    EXPECT_EQ(linhas[12].substr(8, 18), "CORTE CONGELADO 03");
    EXPECT_EQ(linhas[23].substr(21, 4), "4711");                                // invoice number
    EXPECT_EQ(linhas[26].substr(85), "SUPERMERCADO BOA COMPRA LTDA");          // consignee
    EXPECT_EQ(linhas[28].substr(28, 14), "PLACA: ABC1D23");                    // means of transport
    EXPECT_EQ(Lotes(), (std::vector<std::string>{"- -", "- -", "- -"}));

    r = Host("imprimir ex_impressao_guia_transito_avulso_sandrovel 100 --saida " + Saida() + " --campo edSerie=1", senha_);
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("os campos digitados são do formulário de certificado e guia, não do avulso"));
}

}  // namespace
