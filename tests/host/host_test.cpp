// The stand-in host as a program: its whole road with a library, the grid
// kit's translation file found beside the host executable only, and a
// refused login reported without the password.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/host_programa.hpp"

namespace {

using namespace teste_host;

TEST_F(HostTest, AbreAListaDePedidosEDescarregaSemMostrarASenha) {
    Resultado r = Host("pedidos --modal", senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: parâmetro USER NAME=HOST_PROGRAMA"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: parâmetro PASSWORD=(oculto)"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: formulário modal TF_DigitacaoPedido"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: descarregada\n"));
    EXPECT_THAT(r.saida, Not(HasSubstr(senha_)));
}

// A setting left empty in the host's file reaches the session table as NULL,
// as every empty text; the library then takes its default language.
TEST_F(HostTest, UmIdiomaVazioChegaComoNuloEALinguaPadraoVale) {
    const std::string ini = (std::filesystem::path(Saida()).parent_path() / "idioma_vazio.ini").string();
    std::ofstream(ini) << "[conexao]\nidioma=\n";
    Resultado r = Host("pedidos --modal --config '" + ini + "'", senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: parâmetro LANGUAGE=\n"));
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis: idioma 1"));
}

TEST_F(HostTest, LoginRecusadoETratadoSemMostrarASenha) {
    Resultado r = Host("pedidos", "senha-errada-123");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_THAT(r.saida, HasSubstr("dovrantis-host: erro: não foi possível conectar como HOST_PROGRAMA"));
    EXPECT_THAT(r.saida, Not(HasSubstr("senha-errada-123")));
}

// The host's connection proves the application's secret: without the
// setting, with a file it cannot read or with another secret it reaches
// nothing of the ERP, says why, and never shows what the file holds.
TEST_F(HostTest, SemOSegredoDaAplicacaoOHostNaoEntra) {
    const std::string original = std::getenv("DOVR_APP_SECRET_FILE") ? std::getenv("DOVR_APP_SECRET_FILE") : "";
    const std::string errado = (pasta_ / "segredo-errado").string();
    std::ofstream(errado) << "outro-segredo-de-teste-123\n";
    struct Caso {
        const char* nome = "";
        std::string arquivo = {};
        std::string mensagem = {};
    };
    const std::vector<Caso> casos = {
        {"sem a configuração", "",
         "dovrantis-host: erro: segredo da aplicação não configurado (DOVR_APP_SECRET_FILE ou [conexao] arquivo_segredo)"},
        {"arquivo ausente", (pasta_ / "nao-existe").string(),
         "dovrantis-host: erro: não foi possível ler o arquivo do segredo da aplicação " + (pasta_ / "nao-existe").string()},
        {"outro segredo", errado, "Senha do papel zavro_user ausente ou inválida."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ::setenv("DOVR_APP_SECRET_FILE", caso.arquivo.c_str(), 1);
        Resultado r = Host("pedidos --modal", senha_);
        EXPECT_EQ(r.codigo, 1);
        EXPECT_THAT(r.saida, HasSubstr(caso.mensagem));
        EXPECT_THAT(r.saida, Not(HasSubstr("Dovrantis:"))) << "no library was loaded";
        EXPECT_THAT(r.saida, Not(HasSubstr("outro-segredo-de-teste-123")));
    }
    ::setenv("DOVR_APP_SECRET_FILE", original.c_str(), 1);
}

// The print road: the orders into key 0, the host's certificate form with its
// queries open, the export, and the job written out in three forms.
TEST_F(HostTest, ImprimeOCertificadoCalbrioEmTextoEscpEPdf) {
    testsupport::database().exec(R"SQL(
        INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, cidade, uf, sif)
          VALUES (1, 'CALBRIO ALIMENTOS', 'CHAPECÓ', 'SC', '1234');
        INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
          VALUES (10, 'SUPERMERCADO BOA COMPRA LTDA', 'SAO PAULO', 'SP');
        INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, data_emissao)
          VALUES (100, 1, 10, '2026-03-05'), (200, 1, 10, '2026-03-05');
        INSERT INTO zavro_ven.produto (sequencial_produto, descricao, comestivel)
          VALUES (10, 'PICANHA BOVINA RESFRIADA', 1);
        INSERT INTO zavro_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, quantidade_peso)
          VALUES (1000, 100, 10, 50, 1234.5), (2000, 200, 10, 5, 60);
        INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido) VALUES (500, 100);
        INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso, quantidade)
          VALUES (500, 10, 1234.5, 50);
        INSERT INTO zavro_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (1, 1000);
        INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif) VALUES (1, 1, '1234');
    )SQL");
    fs::path saida = pasta_ / "impressao";
    Resultado r = Host("imprimir ex_impressao_certificado_sanitario_calbrio 100 --documento 88 --saida " + saida.string(),
                       senha_);
    ASSERT_EQ(r.codigo, 0) << r.saida;
    // The lot the layout marked stays marked once the host has ended its transaction.
    EXPECT_EQ(testsupport::database().column(
                  "SELECT tipo_documento || ' ' || numero_documento FROM zavro_pcp.lote_entrada WHERE id_lote_entrada = 1"),
              std::vector<std::string>{"C 88"});
    fs::path base = saida / "ex_impressao_certificado_sanitario_calbrio-RDprint1";
    std::ifstream texto(base.string() + ".txt");
    std::string impresso((std::istreambuf_iterator<char>(texto)), {});
    EXPECT_THAT(impresso, HasSubstr("PICANHA BOVINA RESFRIADA"));
    EXPECT_THAT(impresso, HasSubstr("SUPERMERCADO BOA COMPRA LTDA"));
    EXPECT_GT(fs::file_size(base.string() + ".prn"), 0u);
    std::ifstream pdf(base.string() + ".pdf");
    std::string inicio(4, '\0');
    pdf.read(inicio.data(), 4);
    EXPECT_EQ(inicio, "%PDF");
    EXPECT_GT(fs::file_size(base.string() + "-p1.png"), 0u);

    // An order with nothing invoiced: the layout says so and aborts.
    r = Host("imprimir ex_impressao_certificado_sanitario_calbrio 200 --saida " + saida.string(), senha_);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_THAT(r.saida, HasSubstr("Não há produtos para imprimir!"));
    EXPECT_THAT(r.saida, HasSubstr("ex_impressao_certificado_sanitario_calbrio: o layout interrompeu a impressão"));
}

struct CasoLocalizador {
    const char* nome;
    bool ao_lado_do_host;
    const char* conteudo;
    const char* esperado;  // journal text after "localizador: <path> "
};
void PrintTo(const CasoLocalizador& caso, std::ostream* os) { *os << caso.nome; }


class LocalizadorTest : public HostTest, public ::testing::WithParamInterface<CasoLocalizador> {};

// The host and the libraries live in different folders; only the file
// beside the host counts.
TEST_P(LocalizadorTest, ArquivoDeTraducaoSoAoLadoDoHost) {
    fs::path pasta_host = pasta_ / "host", pasta_bibliotecas = pasta_ / "lib";
    fs::create_directories(pasta_host);
    fs::create_directories(pasta_bibliotecas);
    fs::copy_file(DOVR_HOST_EXE, pasta_host / "dovrantis-host");
    for (const char* b : {"libDovrantis.so", "libDovrantis_2.so"})
        fs::copy_file(fs::path(DOVR_LIB_DIR) / b, pasta_bibliotecas / b);
    fs::path arquivo = (GetParam().ao_lado_do_host ? pasta_host : pasta_bibliotecas) / "traducaodevexpress.ini";
    std::ofstream(arquivo) << GetParam().conteudo;

    Resultado r = Host("estoque", senha_, (pasta_host / "dovrantis-host").string(), pasta_bibliotecas.string());
    ASSERT_EQ(r.codigo, 0) << r.saida;
    EXPECT_THAT(r.saida, HasSubstr("Dovrantis_2: localizador: " + (pasta_host / "traducaodevexpress.ini").string() +
                                   " " + GetParam().esperado + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LocalizadorTest,
    ::testing::Values(
        CasoLocalizador{"SegundoIdiomaDoArquivo", true, "[Portugues]\nsMenu=Menu\n[Espanol]\nsMenu=Menú\n",
                        "carregado, idioma Espanol"},
        CasoLocalizador{"UmSoIdiomaFicaComOUltimo", true, "[Portugues]\nsMenu=Menu\n", "carregado, idioma Portugues"},
        CasoLocalizador{"ArquivoVazio", true, "", "carregado, idioma (nenhum)"},
        CasoLocalizador{"AoLadoDaBibliotecaNaoConta", false, "[Portugues]\nsMenu=Menu\n[Espanol]\nsMenu=Menú\n",
                        "ausente"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
