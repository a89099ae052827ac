// The standard transit guides' rules over a small database, on the
// certificate form as the host's own code prepares it: the body memo put
// back as each guide leaves it (also after a failure), the issue date from
// the company's billing date, key 0 refilled from the orders grid, the
// Pellardo block at the foot of every page and an observation longer than
// the item area, the footer column that depends on the occasion, and the
// Pellardo guide's statement.
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/formulario_certificado.hpp"
#include "platform/charprint/job.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "printing/transit_guides/guia_dravoni.hpp"
#include "printing/transit_guides/guia_lustrek_trenvik.hpp"
#include "printing/transit_guides/guia_pellardo.hpp"
#include "printing/transit_guides/guia_sandrovel.hpp"
#include "support/pg_test_env.hpp"
#include "tests/printing/certificates/formulario_em_teste.hpp"
#include "tests/printing/certificates/transacao_do_host.hpp"

namespace guias_transito {
namespace {

using certificados::teste::NaTransacaoDoHost;
using certificados::teste::ServidorRecusaFaturamento;
using testsupport::quote_literal;
using Rotina = void (*)(TF_CertificadoInspecao**);

// Company 1 (inspection number 1234) and its plants' numbers, customers 10
// and 11, load list 1 (vehicle 7, seal L-778899); products "PRODUTO 01"...
// (codes "0001"...). Each order's invoice lines weigh 10 kg in 2 boxes and
// were issued on 5 March 2026; the company's latest invoice, outside every
// order, on 2 April 2026. Today is 20 August 2026.
class GuiasPadraoDbTest : public certificados::teste::FormularioEmTeste {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        exec(R"SQL(
            INSERT INTO zavro.config_zavro (sif_planta_lustrek, sif_planta_dravoni) VALUES ('2875', '3461');
            INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, remetente, cidade, uf, sif,
                                           estabelecimento_origem)
              VALUES (1, 'FRIGORIFICO PELLARDO SA', 'PELLARDO REMETENTE', 'CHAPECO', 'SC', '1234', 'UNIDADE CHAPECO');
            INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
              VALUES (10, 'CLIENTE A', 'SANTOS', 'SP'), (11, 'CLIENTE B', 'CAMPINAS', 'SP');
            INSERT INTO zavro_fro.equipamento (codigo_equipamento, descricao) VALUES (7, 'CAMINHAO BAU');
            INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, placa_veiculo, numero_lacre)
              VALUES (1, 1, 7, 'ABC1D23', 'L-778899');
            INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao_certificado, especie_volume)
              SELECT 1000 + g, lpad(g::text, 4, '0'), 'PRODUTO ' || lpad(g::text, 2, '0'), 'CX'
                FROM generate_series(1, 20) g;
            INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa, data_emissao)
              VALUES (9999, 1, '2026-04-02 17:00:00');
        )SQL");
    }

    // Order `pedido` of `cliente`, invoiced on `nota` (of company
    // `empresa_da_nota`) with products primeiro .. primeiro + itens − 1.
    void Pedido(int pedido, int nota, int cliente, int itens, int primeiro = 1, const std::string& observacao = {},
                int empresa_da_nota = 1) {
        const std::string p = std::to_string(pedido), n = std::to_string(nota);
        exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
             " observacao_certificado) VALUES (" + p + ", 1, " + std::to_string(cliente) + ", 1, " +
             (observacao.empty() ? "NULL" : quote_literal(observacao)) + ")");
        exec("INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa, codigo_cliente,"
             " sequencial_romaneio, nota_saida, nr_nf, situacao, data_emissao) VALUES (" + n + ", " + p + ", " +
             std::to_string(empresa_da_nota) + ", " + std::to_string(cliente) + ", 1, " + n + ", " + n +
             ", 'I', '2026-03-05')");
        exec("INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso, quantidade)"
             " SELECT " + n + ", 1000 + g, 10, 2 FROM generate_series(" + std::to_string(primeiro) + ", " +
             std::to_string(primeiro + itens - 1) + ") g");
    }

    // The host's form over the orders, every one chosen in DBGrid2.
    void Prepara(const std::vector<double>& pedidos) {
        const double empresa = host::PreencheClausulaIn(pedidos);
        form_ = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho_);
        host::PreparaCertificado(*form_, {.empresa = empresa,
                                          .numero_documento = 1,
                                          .quantidade_pedidos = static_cast<int>(pedidos.size())});
    }

    charprint::Documento Imprime(Rotina rotina) {
        trabalho_.Abrir("Guia");
        TF_CertificadoInspecao* variavel_do_host = form_;
        rotina(&variavel_do_host);
        return trabalho_.Fechar().documento("RDprint2");
    }

    rtl::ScopedClock relogio_{
        std::make_shared<rtl::FixedClock>(rtl::EncodeDate(2026, 8, 20) + rtl::EncodeTime(9, 0, 0, 0))};
};

// ---- the body memo after the guide

struct CasoDoMemo {
    const char* nome;
    Rotina rotina;
    bool falha;  // the print job is not open: the first line raises
    std::string memo_depois;
    bool diversos_depois;  // ImprimeDiversos and DiversosVerificado, both set before the print
};
void PrintTo(const CasoDoMemo& c, std::ostream* os) { *os << c.nome; }

class MemoDevolvidoTest : public GuiasPadraoDbTest, public ::testing::WithParamInterface<CasoDoMemo> {};

// The memo joins the order's observation while the guide prints: its
// trailing line break is gone and the observation follows after a blank.
const char* const kMemo = "  CARGA LACRADA\r\n";
const char* const kJuntado = "CARGA LACRADA MANTER FRIO";

TEST_P(MemoDevolvidoTest, MemoComoAGuiaODeixa) {
    const CasoDoMemo& c = GetParam();
    Pedido(100, 4711, 10, 2, 1, "MANTER FRIO");
    Prepara({100});
    form_->Memo1->SetText(kMemo);
    form_->ImprimeDiversos = true;
    form_->DiversosVerificado = true;
    TF_CertificadoInspecao* variavel_do_host = form_;
    if (c.falha) EXPECT_THROW(c.rotina(&variavel_do_host), charprint::ErroImpressao);
    else Imprime(c.rotina);
    EXPECT_EQ(form_->Memo1->Text(), c.memo_depois);
    EXPECT_EQ(form_->ImprimeDiversos, c.diversos_depois);
    EXPECT_EQ(form_->DiversosVerificado, c.diversos_depois);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MemoDevolvidoTest,
    ::testing::Values(CasoDoMemo{"Lustrek_exato", ImprimeGuiaTransitoLustrek, false, kMemo, true},
                      CasoDoMemo{"Trenvik_exato", ImprimeGuiaTransitoTrenvik, false, kMemo, true},
                      CasoDoMemo{"TrenvikPara_aparado", ImprimeGuiaTransitoTrenvikPara, false, "CARGA LACRADA", true},
                      CasoDoMemo{"Dravoni_aparado_e_diversos_limpos", ImprimeGuiaTransitoDravoni, false,
                                 "CARGA LACRADA", false},
                      CasoDoMemo{"Lustrek_falha_fica_juntado", ImprimeGuiaTransitoLustrek, true, kJuntado, true},
                      CasoDoMemo{"TrenvikPara_falha_fica_juntado", ImprimeGuiaTransitoTrenvikPara, true, kJuntado,
                                 true},
                      CasoDoMemo{"Dravoni_falha_aparado_diversos_mantidos", ImprimeGuiaTransitoDravoni, true,
                                 "CARGA LACRADA", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- the issue date from the company's billing date

struct CasoDaData {
    const char* nome;
    Rotina rotina;
    int empresa_da_nota;  // 9: the company of the orders has no invoice of its own
    bool recusa;
    std::optional<rtl::TDateTime> digitada;
    std::vector<std::string> dia_mes_ano;
};
void PrintTo(const CasoDaData& c, std::ostream* os) { *os << c.nome; }

class DataDeFaturamentoTest : public GuiasPadraoDbTest, public ::testing::WithParamInterface<CasoDaData> {};

// The date line: Lustrek row 35, columns 88, 99, 126; Dravoni row 54,
// columns 97, 107, 127.
TEST_P(DataDeFaturamentoTest, LinhaDaData) {
    const CasoDaData& c = GetParam();
    if (c.empresa_da_nota != 1) exec("DELETE FROM zavro_mat.nota_saida WHERE sequencial_nota_saida = 9999");
    Pedido(100, 4711, 10, 1, 1, {}, c.empresa_da_nota);
    Prepara({100});
    if (c.recusa) ServidorRecusaFaturamento();
    if (c.digitada) form_->edit_data_emissao->SetDate(*c.digitada);
    const charprint::Documento doc = Imprime(c.rotina);
    const bool lustrek = c.rotina == ImprimeGuiaTransitoLustrek;
    const int linha = lustrek ? 35 : 54;
    std::vector<std::string> data;
    for (int col : lustrek ? std::vector<int>{88, 99, 126} : std::vector<int>{97, 107, 127})
        data.push_back(doc.text_at(1, linha, col, lustrek ? 5 : 7));
    EXPECT_THAT(data, ::testing::ElementsAreArray(c.dia_mes_ano));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DataDeFaturamentoTest,
    ::testing::Values(
        CasoDaData{"Lustrek_da_empresa", ImprimeGuiaTransitoLustrek, 1, false, {}, {"02   ", "Abril", "26   "}},
        CasoDaData{"Lustrek_empresa_sem_notas_hoje", ImprimeGuiaTransitoLustrek, 9, false, {},
                   {"20   ", "Agost", "26   "}},
        CasoDaData{"Lustrek_servidor_recusa_hoje", ImprimeGuiaTransitoLustrek, 1, true, {}, {"20   ", "Agost", "26   "}},
        CasoDaData{"Dravoni_da_empresa", ImprimeGuiaTransitoDravoni, 1, false, {}, {"02     ", "Abril  ", "2026   "}},
        CasoDaData{"Dravoni_recusa_hoje", ImprimeGuiaTransitoDravoni, 1, true, {}, {"20     ", "Agosto ", "2026   "}},
        CasoDaData{"Dravoni_digitada_sem_consulta", ImprimeGuiaTransitoDravoni, 1, true, rtl::EncodeDate(2026, 1, 9),
                   {"09     ", "Janeiro", "2026   "}}),
    [](const auto& info) { return std::string(info.param.nome); });

// Inside the host's transaction: what it wrote before the refused lookup
// stays, it goes on writing and its commit keeps both.
TEST_F(GuiasPadraoDbTest, RecusaDaDataNaoDesfazATransacaoDoHost) {
    Pedido(100, 4711, 10, 1);
    Prepara({100});
    ServidorRecusaFaturamento();
    NaTransacaoDoHost(*db_, [&] {
        const charprint::Documento doc = Imprime(ImprimeGuiaTransitoLustrek);
        EXPECT_EQ(doc.text_at(1, 35, 99, 6), "Agosto");
    });
}

// ---- Sandrovel: the orders chosen in the grid

TEST_F(GuiasPadraoDbTest, SandrovelChaveZeroComOsPedidosEscolhidos) {
    Pedido(100, 4711, 10, 1, 1);
    Pedido(200, 4712, 10, 1, 2);
    Pedido(300, 4713, 11, 1, 3);
    Prepara({100, 200, 300});
    // the user leaves order 200 out of the grid's selection
    form_->Q_Pedidos->First();
    form_->Q_Pedidos->Next();
    form_->DBGrid2->SetCurrentRowSelected(false);
    const charprint::Documento doc = Imprime(ImprimeGuiaTransitoSandrovel);
    EXPECT_EQ(coluna("SELECT numero::bigint::text FROM zavro.clausula_in WHERE chave = 0 ORDER BY 1"),
              (std::vector<std::string>{"100", "300"}));
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, 12, 5, 10), "PRODUTO 01");
    EXPECT_EQ(doc.text_at(1, 24, 22, 4), "4711");  // its invoice footer
    EXPECT_EQ(doc.text_at(2, 12, 5, 10), "PRODUTO 03");
    EXPECT_EQ(doc.text_at(2, 27, 18, 4), "4713");  // the page footer
}

// ---- Pellardo's block

// A memo of one character still takes two lines: a full page holds 13
// items and the block; the last page the item, the block and "X" lines.
TEST_F(GuiasPadraoDbTest, PellardoMemoDeUmCaractereReservaDuasLinhas) {
    Pedido(100, 4711, 10, 14);
    Prepara({100});
    form_->Memo1->SetText(" A ");
    const charprint::Documento doc = Imprime(ImprimeGuiaTransitoPellardo);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, 24, 5, 10), "PRODUTO 13");
    EXPECT_EQ(doc.row_text(1, 25), "    " + std::string(126, '*'));
    EXPECT_EQ(doc.row_text(1, 26), "    Obs:A" + std::string(121, 'X'));
    EXPECT_EQ(doc.text_at(2, 12, 5, 10), "PRODUTO 14");
    EXPECT_EQ(doc.row_text(2, 14), "    Obs:A" + std::string(121, 'X'));
    EXPECT_EQ(doc.row_text(2, 26), "    " + std::string(126, 'X'));
}

// An observation of 16 lines is reserved on no page: after the last item it
// fills the area, goes on after a footer on a new page, and "X" lines end
// that page's area.
TEST_F(GuiasPadraoDbTest, PellardoObservacaoMaiorQueAAreaContinuaEmOutraPagina) {
    Pedido(100, 4711, 10, 3);
    Prepara({100});
    const std::string memo(1800, 'M');  // 126 + 4 + 1800 characters: 16 lines
    form_->Memo1->SetText(memo);
    const charprint::Documento doc = Imprime(ImprimeGuiaTransitoPellardo);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.row_text(1, 15), "    " + std::string(126, '*'));
    EXPECT_EQ(doc.row_text(1, 16), "    Obs:" + std::string(122, 'M'));
    EXPECT_EQ(doc.row_text(1, 26), "    " + std::string(126, 'M'));
    EXPECT_EQ(doc.text_at(1, 27, 76, 15), "         30,000");  // the three items
    // lines 13 to 16 on page 2: 3 × 126 more "M" and the last 44 with "X"
    EXPECT_EQ(doc.row_text(2, 14), "    " + std::string(126, 'M'));
    EXPECT_EQ(doc.row_text(2, 15), "    " + std::string(1800 - 122 - 13 * 126, 'M') +
                                       std::string(126 - (1800 - 122 - 13 * 126), 'X'));
    EXPECT_EQ(doc.row_text(2, 16), "    " + std::string(126, 'X'));
    EXPECT_EQ(doc.row_text(2, 26), "    " + std::string(126, 'X'));
    EXPECT_EQ(doc.text_at(2, 27, 76, 15), "          0,000");
}

// "DIVERSOS" wins over a typed consignee and stands two columns right of
// where a destination starts.
TEST_F(GuiasPadraoDbTest, PellardoDiversosAntesDoConsignatarioDigitado) {
    Pedido(100, 4711, 10, 1);
    Prepara({100});
    form_->edit_consignatario->SetText("CLIENTE DIGITADO");
    form_->ImprimeDiversos = true;
    form_->DiversosVerificado = true;
    const charprint::Documento doc = Imprime(ImprimeGuiaTransitoPellardo);
    EXPECT_EQ(doc.text_at(1, 31, 84, 16), "DIVERSOS        ");
    EXPECT_EQ(doc.text_at(1, 34, 84, 10), "  DIVERSOS");
}

// The transfer split ticked with an empty sender edit: Lustrek prints the
// row's sender, Trenvik and Trenvik Para the empty edit.
struct CasoDoDesdobramento {
    const char* nome;
    Rotina rotina;
    int linha;
    int coluna;
    std::string impresso;
};
void PrintTo(const CasoDoDesdobramento& c, std::ostream* os) { *os << c.nome; }

class DesdobramentoVazioTest : public GuiasPadraoDbTest, public ::testing::WithParamInterface<CasoDoDesdobramento> {};

TEST_P(DesdobramentoVazioTest, RemetenteDoDesdobramentoVazio) {
    const CasoDoDesdobramento& c = GetParam();
    Pedido(100, 4711, 10, 1);
    Prepara({100});
    form_->CheckBox2->SetChecked(true);
    const charprint::Documento doc = Imprime(c.rotina);
    EXPECT_EQ(doc.text_at(1, c.linha, c.coluna, 25), c.impresso);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DesdobramentoVazioTest,
    ::testing::Values(CasoDoDesdobramento{"Lustrek_da_linha", ImprimeGuiaTransitoLustrek, 27, 90,
                                          "PELLARDO REMETENTE       "},
                      CasoDoDesdobramento{"Trenvik_vazio", ImprimeGuiaTransitoTrenvik, 27, 90, std::string(25, ' ')},
                      CasoDoDesdobramento{"TrenvikPara_vazio", ImprimeGuiaTransitoTrenvikPara, 32, 88,
                                          std::string(25, ' ')}),
    [](const auto& info) { return std::string(info.param.nome); });

// Dravoni: no seal number, nothing at (50, 84); the city cut to 20.
TEST_F(GuiasPadraoDbTest, DravoniSemLacreECidadeCortada) {
    exec("UPDATE zavro_ven.romaneio SET numero_lacre = NULL;"
         "UPDATE zavro_fis.empresa SET cidade = 'SAO MIGUEL DO OESTE NORTE'");
    Pedido(100, 4711, 10, 1);
    Prepara({100});
    const charprint::Documento doc = Imprime(ImprimeGuiaTransitoDravoni);
    EXPECT_EQ(doc.text_at(1, 50, 84, 30), std::string(30, ' '));
    EXPECT_EQ(doc.text_at(1, 54, 66, 31), "SAO MIGUEL DO OESTE            ");
}

// ---- Pellardo Norte: the origin establishment by occasion

TEST_F(GuiasPadraoDbTest, PellardoNorteOrigemNaColuna24SoNoRodapeDoLacoDeItens) {
    Pedido(100, 4711, 10, 13);
    Prepara({100});
    const charprint::Documento doc = Imprime(ImprimeGuiaTransitoPellardoNorte);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, 28, 24, 15), "UNIDADE CHAPECO");
    EXPECT_EQ(doc.text_at(2, 28, 30, 15), "UNIDADE CHAPECO");
}

// ---- the Pellardo guide's statement

// One row per product and order over the orders' invoices, by product
// code; NOTAS spans the whole result, SIF is the company's.
TEST_F(GuiasPadraoDbTest, ReabreItensImpressaoUmaLinhaPorProdutoEPedido) {
    Pedido(100, 4711, 10, 2, 1);
    Pedido(200, 4713, 11, 2, 2);
    Prepara({100, 200});
    ReabreItensImpressao(*form_->Q_ItensImpressao);
    data::TQuery& q = *form_->Q_ItensImpressao;
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("DESCRICAO").AsString() + "|" + q.FieldByName("SEQUENCIAL_PEDIDO").AsString() +
                         "|" + q.FieldByName("NOTAS").AsString() + "|" + q.FieldByName("SIF").AsString() + "|" +
                         q.FieldByName("CONSIGNATARIO").AsString());
    EXPECT_THAT(linhas, ::testing::UnorderedElementsAre("PRODUTO 01|100|4711 a 4713|1234|CLIENTE A",
                                                        "PRODUTO 02|100|4711 a 4713|1234|CLIENTE A",
                                                        "PRODUTO 02|200|4711 a 4713|1234|CLIENTE B",
                                                        "PRODUTO 03|200|4711 a 4713|1234|CLIENTE B"));
    EXPECT_THAT(linhas.front(), ::testing::StartsWith("PRODUTO 01"));
    EXPECT_THAT(linhas.back(), ::testing::StartsWith("PRODUTO 03"));
}

// ---- no items: one page with the footer and zero totals, no failure

struct CasoSemItens {
    const char* nome;
    Rotina rotina;
    int linha;  // the footer's weight total at column `coluna`
    int coluna;
};
void PrintTo(const CasoSemItens& c, std::ostream* os) { *os << c.nome; }

class SemItensTest : public GuiasPadraoDbTest, public ::testing::WithParamInterface<CasoSemItens> {};

TEST_P(SemItensTest, UmaPaginaComTotaisZerados) {
    const CasoSemItens& c = GetParam();
    exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)"
         " VALUES (100, 1, 10, 1)");
    Prepara({100});
    const charprint::Documento doc = Imprime(c.rotina);
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(doc.text_at(1, c.linha, c.coluna, 15), "          0,000");
}

INSTANTIATE_TEST_SUITE_P(Guias, SemItensTest,
                         ::testing::Values(CasoSemItens{"Pellardo", ImprimeGuiaTransitoPellardo, 27, 76},
                                           CasoSemItens{"PellardoNorte", ImprimeGuiaTransitoPellardoNorte, 24, 76},
                                           CasoSemItens{"Sandrovel", ImprimeGuiaTransitoSandrovel, 27, 76},
                                           CasoSemItens{"Lustrek", ImprimeGuiaTransitoLustrek, 24, 70},
                                           CasoSemItens{"Trenvik", ImprimeGuiaTransitoTrenvik, 25, 70},
                                           CasoSemItens{"TrenvikPara", ImprimeGuiaTransitoTrenvikPara, 30, 66},
                                           CasoSemItens{"Dravoni", ImprimeGuiaTransitoDravoni, 39, 73}),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- Dravoni's page

TEST_F(GuiasPadraoDbTest, DravoniPaginaDe68LinhasAOitoPorPolegada) {
    Pedido(100, 4711, 10, 1);
    Prepara({100});
    const charprint::Documento doc = Imprime(ImprimeGuiaTransitoDravoni);
    const charprint::Geometria g = doc.pagina(1).geometria();
    EXPECT_EQ(g.linhas, 68);
    EXPECT_EQ(g.lpp, charprint::TTamanhoQteLPP::Oito);
    EXPECT_EQ(g.pitch, charprint::TFonteTamanhoPadrao::S17cpp);
}

}  // namespace
}  // namespace guias_transito
