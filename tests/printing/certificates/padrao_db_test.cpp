// The standard engine's rules over a small database: the per-invoice
// statement ported from the ERP's (composition, "DIVERSOS", missing address
// parts), key 0 refilled from the grid, the "ZELBRANTO" sender, Sandrovel's
// block and start values, and the loose documents' observation that is
// never dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/shared/u_zavro.hpp"
#include "platform/charprint/job.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/rtl/datetime.hpp"
#include "printing/certificates/avulsa.hpp"
#include "printing/certificates/itens_por_nota.hpp"
#include "printing/certificates/pellardo.hpp"
#include "printing/certificates/pellardo_norte.hpp"
#include "printing/certificates/sandrovel.hpp"
#include "printing/certificates/zelbranto.hpp"
#include "support/pg_test_env.hpp"
#include "tests/printing/certificates/formulario_em_teste.hpp"

namespace certificados {
namespace {

using testsupport::quote_literal;

std::string Linha(const charprint::Documento& doc, int pagina, int linha) { return doc.row_text(pagina, linha); }

// Company 1, customers 10 and 11, load list 1 (vehicle 7) and 2 (vehicle 8,
// a description of 120 characters); orders and invoices added by each test.
class PadraoDbTest : public teste::FormularioEmTeste {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        exec("INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, cidade, uf, sif)"
             " VALUES (1, 'FRIGORIFICO PELLARDO SA', 'CHAPECO', 'SC', '1234');"
             "INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco, numero)"
             " VALUES (10, 'CLIENTE A', 'SANTOS', 'SP', 'RUA UM', '10'), (11, 'CLIENTE B', 'CAMPINAS', 'SP', 'RUA DOIS', '20');"
             "INSERT INTO zavro_fro.equipamento (codigo_equipamento, descricao)"
             " VALUES (7, 'CAMINHAO BAU'), (8, " + quote_literal(std::string(120, 'V')) + ");"
             "INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, placa_veiculo,"
             " numero_lacre) VALUES (1, 1, 7, 'ABC1D23', 'L-1'), (2, 1, 8, 'XYZ9K87', 'L-2');"
             "INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao_certificado,"
             " descricao_faturamento, especie_volume)"
             " SELECT 1000 + g, lpad(g::text, 4, '0'), 'PRODUTO ' || lpad(g::text, 2, '0'), 'FATURADO ' || g, 'CX'"
             "   FROM generate_series(1, 20) g;");
        form_ = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho_);
        form_->RDprint2->TamanhoQteLinhas(66);
        form_->RDprint2->TamanhoQteColunas(160);
        form_->Q_Empresa->SQL.Add("SELECT CAST('FRIGORIFICO PELLARDO SA' AS varchar) NOME_EMPRESA");
        form_->Q_Empresa->Open();
        form_->edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
    }
    void TearDown() override {
        if (trabalho_.aberto()) trabalho_.Fechar();
        if (avulso_) avulso_->Free();
        FormularioEmTeste::TearDown();
    }

    // Order `pedido` of `cliente` on load list `romaneio`, invoiced on
    // invoice number `nota` (situation "I") with products 1..itens, each
    // 10 kg in 2 boxes.
    void Pedido(int pedido, int nota, int cliente, int itens, const std::string& observacao = {}, int romaneio = 1,
                const std::string& situacao = "I") {
        const std::string p = std::to_string(pedido), n = std::to_string(nota);
        exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
             " observacao_certificado) VALUES (" + p + ", 1, " + std::to_string(cliente) + ", " +
             std::to_string(romaneio) + ", " + (observacao.empty() ? "NULL" : quote_literal(observacao)) + ")");
        NotaDoPedido(pedido, pedido * 10, nota, cliente, itens, romaneio, situacao);
    }
    void NotaDoPedido(int pedido, int sequencial_nota, int nota, int cliente, int itens, int romaneio = 1,
                      const std::string& situacao = "I", int primeiro = 1) {
        const std::string s = std::to_string(sequencial_nota);
        exec("INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa, codigo_cliente,"
             " sequencial_romaneio, nota_saida, situacao, data_emissao) VALUES (" + s + ", " + std::to_string(pedido) +
             ", 1, " + std::to_string(cliente) + ", " + std::to_string(romaneio) + ", " + std::to_string(nota) + ", " +
             quote_literal(situacao) + ", '2026-03-05')");
        exec("INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso, quantidade)"
             " SELECT " + s + ", 1000 + g, 10, 2 FROM generate_series(" + std::to_string(primeiro) + ", " +
             std::to_string(primeiro + itens - 1) + ") g");
    }

    void ChaveZero(const std::vector<int>& pedidos) {
        U_ZAVRO::LimpaClausulaIn(0);
        for (int p : pedidos) U_ZAVRO::InsereClausulaIn(0, rtl::Variant(static_cast<double>(p)));
    }
    std::vector<std::string> PedidosDaChaveZero() {
        return coluna("SELECT numero::bigint::text FROM zavro.clausula_in WHERE chave = 0 ORDER BY 1");
    }

    charprint::Documento Imprime(void (*rotina)(TF_CertificadoInspecao**)) {
        trabalho_.Abrir("Certificado");
        TF_CertificadoInspecao* variavel_do_host = form_;
        rotina(&variavel_do_host);
        return trabalho_.Fechar().documento("RDprint2");
    }

    // The loose-invoice form with `produtos` products "PRODUTO 01"... of 10
    // kg in 1 box, and a memo.
    charprint::Documento ImprimeAvulso(void (*rotina)(TF_CertificadoInspecaoAvulsa**), int produtos,
                                       const std::string& memo) {
        avulso_ = forms::Create<TF_CertificadoInspecaoAvulsa>(nullptr, trabalho_);
        avulso_->Q_Certificado_Avulsa->SQL.Add(
            "SELECT 'PRODUTO ' || lpad(g::text, 2, '0') AS DESCRICAO, 10.0 AS PESO, 1.0 AS VOLUME,"
            " CAST('CX' AS varchar) AS NATUREZA FROM generate_series(1, " + std::to_string(produtos) + ") g");
        avulso_->Q_Certificado_Avulsa->Open();
        avulso_->Q_Empresa->SQL.Add("SELECT CAST('CHAPECO - SC' AS varchar) DESCRICAO_CIDADE");
        avulso_->Q_Empresa->Open();
        avulso_->Memo1->SetText(memo);
        trabalho_.Abrir("Avulso");
        TF_CertificadoInspecaoAvulsa* variavel_do_host = avulso_;
        rotina(&variavel_do_host);
        return trabalho_.Fechar().documento("RDprint1");
    }

    TF_CertificadoInspecaoAvulsa* avulso_ = nullptr;
};

// ---- the per-invoice statement

struct LinhaEsperada {
    std::string notas, descricao, quantidade, peso, consignatario, destino, endereco_destino;
};

// Order 100 (load list 1, vehicle "CAMINHAO BAU"): invoice 9001 twice (to
// customer 12 and to customer 11: "DIVERSOS" where they differ), invoice 9002
// to customer 13 (nothing of the address known), one cancelled invoice.
// Order 200 (load list 2) on invoice 9003; order 300 not chosen.
TEST_F(PadraoDbTest, ItensPorNotaComposicaoEDiversosComEnderecoIncompleto) {
    exec("INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco, numero)"
         " VALUES (12, 'CLIENTE C', 'CAMPINAS', NULL, NULL, NULL), (13, NULL, NULL, NULL, NULL, NULL);"
         // product 2: its composition's text, twice the boxes, half the weight;
         // product 3 without a certificate text: its billing text
         "INSERT INTO zavro_ven.composicao_certificado (sequencial_produto, descricao, quantidade, percentual)"
         " VALUES (1002, 'COMPOSTO', 2, 50);"
         "UPDATE zavro_ven.produto SET descricao_certificado = NULL WHERE sequencial_produto = 1003;");
    Pedido(100, 9001, 12, 1, "OBS 100");
    NotaDoPedido(100, 1001, 9001, 11, 2);            // same number, another customer: products 1 and 2
    NotaDoPedido(100, 1002, 9002, 13, 3);            // products 1 to 3
    NotaDoPedido(100, 1003, 9009, 11, 1, 1, "C");    // cancelled: left out
    Pedido(200, 9003, 10, 1, {}, 2);
    Pedido(300, 9004, 10, 1);
    ChaveZero({100, 200});

    data::TQuery q("Data_Base");
    AbreItensPorNota(q, {.observacao_do_pedido = true});
    std::vector<LinhaEsperada> linhas;
    std::vector<std::string> meios, observacoes, itens_da_nota;
    for (q.First(); !q.Eof(); q.Next()) {
        auto t = [&](const char* c) { return q.FieldByName(c).AsString(); };
        linhas.push_back({t("NOTAS"), t("DESCRICAO"), t("QUANTIDADE"), t("PESO"), t("CONSIGNATARIO"), t("DESTINO"),
                          t("ENDERECO_DESTINO")});
        meios.push_back(t("MEIO_TRANSPORTE"));
        observacoes.push_back(t("OBSERVACAO_CERTIFICADO"));
        itens_da_nota.push_back(t("QTDE_ITEM_NOTA"));
    }
    const std::vector<LinhaEsperada> esperadas{
        // both invoices 9001 on one row: customers C and B, "CAMPINAS - " and "CAMPINAS - SP"
        {"9001", "PRODUTO 01", "4", "20", "DIVERSOS", "DIVERSOS", "DIVERSOS"},
        {"9001", "COMPOSTO", "4", "5", "CLIENTE B", "CAMPINAS - SP", "RUA DOIS 20"},
        // no name and no address: equal empties, never "DIVERSOS"
        {"9002", "PRODUTO 01", "2", "10", "", " - ", " "},
        {"9002", "COMPOSTO", "4", "5", "", " - ", " "},
        {"9002", "FATURADO 3", "2", "10", "", " - ", " "},
        {"9003", "PRODUTO 01", "2", "10", "CLIENTE A", "SANTOS - SP", "RUA UM 10"},
    };
    ASSERT_EQ(linhas.size(), esperadas.size());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const LinhaEsperada &l = linhas[i], &e = esperadas[i];
        EXPECT_EQ(std::vector<std::string>({l.notas, l.descricao, l.quantidade, l.peso, l.consignatario, l.destino,
                                            l.endereco_destino}),
                  std::vector<std::string>({e.notas, e.descricao, e.quantidade, e.peso, e.consignatario, e.destino,
                                            e.endereco_destino}))
            << "linha " << i + 1;
    }
    EXPECT_EQ(meios.front(), "CAMINHAO BAU PLACA: ABC1D23");
    EXPECT_EQ(meios.back(), std::string(100, 'V') + " PLACA: XYZ9K87") << "the description cut to 100";
    EXPECT_EQ(observacoes, (std::vector<std::string>{"OBS 100", "OBS 100", "OBS 100", "OBS 100", "OBS 100", ""}));
    EXPECT_EQ(itens_da_nota, (std::vector<std::string>{"2", "2", "3", "3", "3", "1"}));
}

// ---- key 0 and the grid

// The grid's selection replaces what the host put under key 0; the
// certificates are those of the selected orders' invoices.
TEST_F(PadraoDbTest, PellardoNorteDeixaNaChaveZeroOsPedidosSelecionados) {
    Pedido(100, 4711, 10, 2);
    Pedido(200, 4712, 10, 2);
    Pedido(300, 4713, 11, 1);
    ChaveZero({200, 999});
    form_->Q_Pedidos->SQL.Add("SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM ZAVRO_VEN.PEDIDO ORDER BY 1");
    form_->Q_Pedidos->Open();
    form_->Q_Pedidos->Last();
    form_->DBGrid2->SetCurrentRowSelected(true);  // 300
    form_->Q_Pedidos->First();
    form_->DBGrid2->SetCurrentRowSelected(true);  // 100
    form_->Q_Pedidos->Next();                     // the host's current row: 200

    const charprint::Documento doc = Imprime(ImprimeCertificadoSanitarioPellardoNorte);
    EXPECT_EQ(PedidosDaChaveZero(), (std::vector<std::string>{"100", "300"}));
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(rtl::Trim(Linha(doc, 1, 24)).substr(0, 4), "4711");
    EXPECT_EQ(rtl::Trim(Linha(doc, 2, 24)).substr(0, 4), "4713");
    EXPECT_EQ(rtl::Trim(Linha(doc, 2, 27)), "CLIENTE B") << "each certificate its own customer";
    EXPECT_EQ(form_->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 200);
}

TEST_F(PadraoDbTest, PellardoNorteSemPedidoSelecionadoEsvaziaAChaveZero) {
    Pedido(100, 4711, 10, 2);
    ChaveZero({100});
    form_->Q_Pedidos->SQL.Add("SELECT SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO FROM ZAVRO_VEN.PEDIDO ORDER BY 1");
    form_->Q_Pedidos->Open();

    const charprint::Documento doc = Imprime(ImprimeCertificadoSanitarioPellardoNorte);
    EXPECT_TRUE(PedidosDaChaveZero().empty());
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(Linha(doc, 1, 11), "") << "no item";
    EXPECT_NE(Linha(doc, 1, 24).find("0,000"), std::string::npos) << "a footer with zero totals";
}

// ---- the "ZELBRANTO" sender

struct CasoZelbranto {
    const char* nome;
    const char* remetente;
    bool empresa_3;
    std::optional<std::string> remetente_escolhido;  // nullopt: the rule does not apply
};
void PrintTo(const CasoZelbranto& c, std::ostream* os) { *os << c.nome; }

class ZelbrantoTest : public PadraoDbTest, public ::testing::WithParamInterface<CasoZelbranto> {};

TEST_P(ZelbrantoTest, RemetenteEEmbarcador) {
    if (GetParam().empresa_3) exec("INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'ZELBRANTO ALIMENTOS SA')");
    const std::optional<PartesZelbranto> partes = RemetenteZelbranto(GetParam().remetente);
    ASSERT_EQ(partes.has_value(), GetParam().remetente_escolhido.has_value());
    if (!partes) return;
    EXPECT_EQ(partes->remetente, *GetParam().remetente_escolhido);
    EXPECT_EQ(partes->embarcador, "FRIGORIFICO PELLARDO LTDA");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ZelbrantoTest,
    ::testing::Values(CasoZelbranto{"ExatoComEmpresa3", "ZELBRANTO", true, "ZELBRANTO ALIMENTOS SA"},
                      CasoZelbranto{"CaixaDiferenteNaoConta", "Zelbranto", true, std::nullopt},
                      CasoZelbranto{"ComBrancoNaoConta", "ZELBRANTO ", true, std::nullopt},
                      CasoZelbranto{"SemEmpresa3RemetenteVazio", "ZELBRANTO", false, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Pellardo's footer

struct CasoPellardo {
    const char* nome;
    bool desdobramento;
    bool diversos;
    std::vector<std::string> linhas;  // rows 26 to 29 from column 86, trimmed
};
void PrintTo(const CasoPellardo& c, std::ostream* os) { *os << c.nome; }

class PellardoRodapeTest : public PadraoDbTest, public ::testing::WithParamInterface<CasoPellardo> {};

// The first row names "ZELBRANTO" as sender: company 3 and the Pellardo
// plant, unless the transfer split is ticked, whose edits print even empty;
// "DIVERSOS" replaces consignee and destination.
TEST_P(PellardoRodapeTest, RemetenteEmbarcadorConsignatarioEDestino) {
    const CasoPellardo& c = GetParam();
    exec("INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'ZELBRANTO ALIMENTOS SA')");
    form_->Q_ItensImpressao->SQL.Add(
        "SELECT CAST('CLIENTE A' AS varchar) CONSIGNATARIO, CAST('ZELBRANTO' AS varchar) REMETENTE,"
        " CAST('EMBARCADOR DA LINHA' AS varchar) EMBARCADOR, CAST('PRODUTO 01' AS varchar) DESCRICAO, 10.0 PESO,"
        " 2.0 QUANTIDADE, CAST('CX' AS varchar) NATUREZA_VOLUME, CAST('4711' AS varchar) NOTAS,"
        " CAST('CAMINHAO PLACA: ABC1D23' AS varchar) MEIO_TRANSPORTE, CAST('SANTOS - SP' AS varchar) DESTINO,"
        " CAST('L-1' AS varchar) NUMERO_LACRE");
    form_->Q_ItensImpressao->Open();
    form_->CheckBox2->SetChecked(c.desdobramento);
    form_->edtRemetente->SetText("REMETENTE DO DESDOBRAMENTO");
    form_->ImprimeDiversos = c.diversos;
    form_->DiversosVerificado = true;  // decided by the host's earlier print
    const charprint::Documento doc = Imprime(ImprimeCertificadoSanitarioPellardo);
    std::vector<std::string> linhas;
    for (int linha = 26; linha <= 29; ++linha) {
        const std::string texto = Linha(doc, 1, linha);
        linhas.push_back(texto.size() > 85 ? texto.substr(85) : "");
    }
    EXPECT_EQ(linhas, c.linhas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PellardoRodapeTest,
    ::testing::Values(
        CasoPellardo{"Zelbranto", false, false,
                     {"ZELBRANTO ALIMENTOS SA", "CLIENTE A", "FRIGORIFICO PELLARDO LTDA", "SANTOS - SP"}},
        CasoPellardo{"DesdobramentoComEmbarcadorVazio", true, false,
                     {"REMETENTE DO DESDOBRAMENTO", "CLIENTE A", "", "SANTOS - SP"}},
        CasoPellardo{"Diversos", false, true,
                     {"ZELBRANTO ALIMENTOS SA", "DIVERSOS", "FRIGORIFICO PELLARDO LTDA", "DIVERSOS"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Sandrovel

// "ZELBRANTO" on the first row wins over the typed sender and shipper; a
// consignee typed as blanks counts as none; each invoice's block carries its
// own order's observation and each invoice's footer its own customer and
// destination.
TEST_F(PadraoDbTest, SandrovelBlocoERodapeDeCadaNota) {
    exec("UPDATE zavro_fis.empresa SET razao_social = 'ZELBRANTO' WHERE codigo_empresa = 1;"
         "INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'ZELBRANTO ALIMENTOS SA')");
    Pedido(100, 4711, 10, 2, "OBS DO PEDIDO 100");
    Pedido(200, 4712, 11, 1, "OBS DO PEDIDO 200");
    ChaveZero({100, 200});
    form_->edit_remetente->SetText("REMETENTE DIGITADO");
    form_->edit_embarcador->SetText("EMBARCADOR DIGITADO");
    form_->edit_consignatario->SetText("   ");

    const charprint::Documento doc = Imprime(ImprimeCertificadoSanitarioSandrovel);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(rtl::Trim(Linha(doc, 1, 14)).substr(0, 21), "Obs:OBS DO PEDIDO 100");
    EXPECT_EQ(rtl::Trim(Linha(doc, 2, 13)).substr(0, 21), "Obs:OBS DO PEDIDO 200");
    const std::vector<std::pair<int, std::vector<std::string>>> rodapes{
        {1, {"CLIENTE A", "SANTOS - SP"}}, {2, {"CLIENTE B", "CAMPINAS - SP"}}};
    for (const auto& [pagina, valores] : rodapes) {
        EXPECT_EQ(rtl::Trim(Linha(doc, pagina, 26)), "ZELBRANTO ALIMENTOS SA");
        EXPECT_EQ(rtl::Trim(Linha(doc, pagina, 27)), valores[0]);
        EXPECT_EQ(rtl::Trim(Linha(doc, pagina, 28)), "FRIGORIFICO PELLARDO LTDA");
        EXPECT_EQ(Linha(doc, pagina, 29).substr(85), valores[1]);
    }
    EXPECT_EQ(rtl::Trim(Linha(doc, 1, 24)).substr(0, 4), "4711");
}

// No typed date: the database server's date, not the workstation's.
TEST_F(PadraoDbTest, SandrovelSemDataDigitadaUsaADataDoServidor) {
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(rtl::EncodeDate(2001, 2, 3)));
    Pedido(100, 4711, 10, 1);
    ChaveZero({100});
    form_->edit_data_emissao->SetDate(0);
    const charprint::Documento doc = Imprime(ImprimeCertificadoSanitarioSandrovel);
    const std::string hoje = coluna("SELECT to_char(localtimestamp, 'DD') || ' ' || to_char(localtimestamp, 'YY')").at(0);
    const std::string linha = Linha(doc, 1, 34);
    EXPECT_EQ(linha.substr(75, 2) + " " + linha.substr(125, 2), hoje);
}

// A block of twelve lines (an observation of 1,257 characters) does not run
// into the footer: after the invoice's two items it fills the area, goes on
// after a footer and "CONTINUA..." and the rest of the new page is "X".
TEST_F(PadraoDbTest, SandrovelBlocoDeDozeLinhasContinuaNaPaginaSeguinte) {
    std::string observacao;
    while (observacao.size() < 1257) observacao += "OBSERVACAO ";
    observacao.resize(1257);
    Pedido(100, 4711, 10, 2, observacao);
    ChaveZero({100});
    const charprint::Documento doc = Imprime(ImprimeCertificadoSanitarioSandrovel);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(rtl::Trim(Linha(doc, 1, 13)), std::string(126, '*'));
    EXPECT_EQ(rtl::Trim(Linha(doc, 1, 23)), "CONTINUA...");
    EXPECT_EQ(Linha(doc, 1, 24).find("XXX"), std::string::npos) << "nothing of the block on the footer rows";
    // lines 11 and 12 of the block, the last completed with "X", then "X" lines
    const std::string bloco = std::string(126, '*') + "Obs:" + observacao;
    EXPECT_EQ(Linha(doc, 2, 11).substr(8), rtl::Trim(bloco.substr(126 * 10, 126)));
    EXPECT_EQ(Linha(doc, 2, 12).substr(8), bloco.substr(126 * 11) + std::string(126 * 12 - bloco.size(), 'X'));
    EXPECT_EQ(Linha(doc, 2, 13).substr(8), std::string(126, 'X'));
    EXPECT_EQ(Linha(doc, 2, 22).substr(8), std::string(126, 'X'));
    EXPECT_EQ(Linha(doc, 2, 23), "");
}

// ---- the loose documents: the observation is never dropped

struct CasoAvulso {
    const char* nome;
    void (*rotina)(TF_CertificadoInspecaoAvulsa**);
    int produtos;
    std::size_t memo;                  // characters of the memo
    int paginas;
    int linha_do_fecho;                // page 1
    std::vector<std::string> pagina2;  // rows 11 .. 13 of page 2, trimmed, cut to 12 characters
};
void PrintTo(const CasoAvulso& c, std::ostream* os) { *os << c.nome; }

class AvulsoTest : public PadraoDbTest, public ::testing::WithParamInterface<CasoAvulso> {};

TEST_P(AvulsoTest, ObservacaoNaPaginaSeguinte) {
    const CasoAvulso& c = GetParam();
    std::string memo;
    for (std::size_t i = 0; i < c.memo; ++i) memo += static_cast<char>('A' + i % 26);
    const charprint::Documento doc = ImprimeAvulso(c.rotina, c.produtos, memo);
    ASSERT_EQ(doc.page_count(), c.paginas);
    EXPECT_EQ(rtl::Trim(Linha(doc, 1, c.linha_do_fecho)).substr(0, 10), "**********");
    std::vector<std::string> pagina2;
    for (int linha = 11; linha <= 13; ++linha) pagina2.push_back(rtl::Trim(Linha(doc, 2, linha)).substr(0, 12));
    EXPECT_EQ(pagina2, c.pagina2);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AvulsoTest,
    ::testing::Values(
        // eleven products and the closing line fill the certificate's area
        CasoAvulso{"CertificadoOnzeProdutos", ImprimeCertificadoSanitarioAvulsoSandrovel, 11, 130, 2, 22,
                   {"ABCDEFGHIJKL", "WXYZXXXXXXXX", "XXXXXXXXXXXX"}},
        // the guide's observation takes fourteen of its fifteen rows: with
        // thirteen products the closing line takes the last of them
        CasoAvulso{"GuiaTrezeProdutos", ImprimeGuiaTransitoAvulsoSandrovel, 13, 130, 2, 25,
                   {"", "OBS:ABCDEFGH", "STUVWXYZXXXX"}},
        CasoAvulso{"GuiaQuatorzeProdutos", ImprimeGuiaTransitoAvulsoSandrovel, 14, 130, 2, 26,
                   {"", "OBS:ABCDEFGH", "STUVWXYZXXXX"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A memo longer than a page: on a page of observation lines only,
// "CONTINUA..." goes on the row under the area, not into a line of text.
TEST_F(PadraoDbTest, AvulsoContinuaDePaginaSoDeObservacaoForaDoTexto) {
    std::string memo;
    for (int i = 0; i < 126 * 24; ++i) memo += static_cast<char>('A' + i % 26);
    const charprint::Documento doc = ImprimeAvulso(ImprimeCertificadoSanitarioAvulsoSandrovel, 1, memo);
    ASSERT_EQ(doc.page_count(), 3);
    EXPECT_EQ(Linha(doc, 1, 11).substr(123), "CONTINUA...") << "the item's row on the page with the item";
    EXPECT_EQ(Linha(doc, 2, 11).size(), 8u + 126u) << "the text line whole";
    EXPECT_EQ(Linha(doc, 2, 11).find("CONTINUA"), std::string::npos);
    EXPECT_EQ(rtl::Trim(Linha(doc, 2, 23)), "CONTINUA...");
}

}  // namespace
}  // namespace certificados
