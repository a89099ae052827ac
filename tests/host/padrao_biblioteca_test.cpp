// The standard certificates (Pellardo, Pellardo Norte, Sandrovel) and the
// loose-invoice certificate and guide printed end to end: the built library
// loaded as the host loads it, the host's forms prepared by the host's own
// code over the ERP schema, the export called with the address of the
// host's variable, and the pages compared with golden pages composed by
// hand from the layouts' row and column tables
// (tests/printing/certificates/golden).
//
// The schema rows: company 1 "FRIGORIFICO PELLARDO SA" of CHAPECÓ - SC
// (sender "PELLARDO REMETENTE", origin establishment "UNIDADE CHAPECO"),
// load list 1 with vehicle 7 "CAMINHAO BAU REFRIGERADO", plate ABC1D23, seal
// L-778899, left at 07:45; customers 10 "SUPERMERCADO BOA COMPRA LTDA" of
// SAO PAULO - SP and 11 "MERCEARIA DO PORTO LTDA" of SANTOS - SP. Every
// order's invoice holds products "CORTE CONGELADO 01" ... (product code
// "0001" ...), each line 1.234,500 kg in 50 boxes, issued 5 March 2026.
#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/formulario_avulso.hpp"
#include "host/formulario_certificado.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/data/database.hpp"
#include "platform/rtl/datetime.hpp"
#include "tests/deliverables/biblioteca_carregada.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace {

using certificados::TF_CertificadoInspecao;
using certificados::TF_CertificadoInspecaoAvulsa;
using teste_bibliotecas::Biblioteca;
using teste_bibliotecas::BibliotecaTest;
using teste_bibliotecas::ErroDe;
using teste_bibliotecas::FnImpressao;

// 55 characters; the observations below are made of it.
const std::string kFrase = "PRODUTO INSPECIONADO E APROVADO PARA O CONSUMO HUMANO. ";

std::string Repete(const std::string& texto, std::size_t tamanho) {
    std::string out;
    while (out.size() < tamanho) out += texto;
    return out.substr(0, tamanho);
}

// An order and its invoice: invoice number, customer, how many products
// from which one, the order's certificate observation.
struct Pedido {
    int sequencial;
    int nota;
    int cliente;
    int itens;
    int primeiro_produto = 1;
    std::string observacao{};
};

struct CasoPadrao {
    const char* nome;
    const char* exportacao;
    const char* golden;
    std::vector<Pedido> pedidos;
    const char* relogio;  // the library's local clock
    std::function<void(TF_CertificadoInspecao&)> usuario{};
    std::function<void(TF_CertificadoInspecaoAvulsa&)> usuario_avulso{};
};
void PrintTo(const CasoPadrao& caso, std::ostream* os) { *os << caso.nome; }

class PadraoBibliotecaTest : public BibliotecaTest, public ::testing::WithParamInterface<CasoPadrao> {
protected:
    void SetUp() override {
        // The library's local clock is read from the environment as it loads.
        setenv("DOVR_TEST_CLOCK", GetParam().relogio, 1);
        BibliotecaTest::SetUp();
    }
    void TearDown() override {
        unsetenv("DOVR_TEST_CLOCK");
        BibliotecaTest::TearDown();
    }

    void Cenario(const std::vector<Pedido>& pedidos) {
        using testsupport::quote_literal;
        auto& db = testsupport::database();
        db.exec(R"SQL(
            INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, remetente, cidade, uf, sif, estabelecimento_origem)
              VALUES (1, 'FRIGORIFICO PELLARDO SA', 'PELLARDO REMETENTE', 'CHAPECÓ', 'SC', '1234', 'UNIDADE CHAPECO');
            INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
              VALUES (10, 'SUPERMERCADO BOA COMPRA LTDA', 'SAO PAULO', 'SP'), (11, 'MERCEARIA DO PORTO LTDA', 'SANTOS', 'SP');
            INSERT INTO zavro_fro.equipamento (codigo_equipamento, descricao) VALUES (7, 'CAMINHAO BAU REFRIGERADO');
            INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, placa_veiculo, numero_lacre, data_saida)
              VALUES (1, 1, 7, 'ABC1D23', 'L-778899', '2026-03-05 07:45:00');
        )SQL");
        for (const Pedido& p : pedidos) {
            const std::string pedido = std::to_string(p.sequencial), nota = std::to_string(p.nota),
                              cliente = std::to_string(p.cliente);
            db.exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
                    " observacao_certificado) VALUES (" + pedido + ", 1, " + cliente + ", 1, " +
                    (p.observacao.empty() ? std::string("NULL") : quote_literal(p.observacao)) + ")");
            db.exec("INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa,"
                    " codigo_cliente, sequencial_romaneio, nr_nf, nota_saida, serie, situacao, data_emissao)"
                    " VALUES (" + nota + ", " + pedido + ", 1, " + cliente + ", 1, " + nota + ", " + nota +
                    ", '1', 'I', '2026-03-05')");
            for (int i = p.primeiro_produto; i < p.primeiro_produto + p.itens; ++i) {
                char descricao[32], codigo[16];
                std::snprintf(descricao, sizeof descricao, "CORTE CONGELADO %02d", i);
                std::snprintf(codigo, sizeof codigo, "%04d", i);
                const std::string produto = std::to_string(1000 + i);
                db.exec("INSERT INTO zavro_ven.produto (sequencial_produto, codigo_produto, descricao,"
                        " descricao_certificado, especie_volume, comestivel) VALUES (" + produto + ", " +
                        quote_literal(codigo) + ", 'CORTE', " + quote_literal(descricao) +
                        ", 'CAIXA', 1) ON CONFLICT DO NOTHING");
                db.exec("INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto, peso,"
                        " quantidade) VALUES (" + nota + ", " + produto + ", 1234.5, 50)");
            }
        }
    }

    // What the host does around an export: the orders into key 0, its form
    // prepared (the certificate form, or the loose-invoice form for the
    // loose exports), what the user typed, the job open, the export called
    // with the address of its variable, the job closed.
    std::string Imprime(const CasoPadrao& c) {
        Biblioteca biblioteca(teste_bibliotecas::kDovrantis);
        biblioteca.DBSync(Conexao());
        data::TDatabase banco("Data_Base");
        banco.SetHandle(Conexao());
        charprint::Trabalho trabalho;
        std::vector<double> pedidos;
        for (const Pedido& p : c.pedidos) pedidos.push_back(p.sequencial);
        const bool avulsa = std::string(c.exportacao).find("avulso") != std::string::npos;
        TF_CertificadoInspecao* form = nullptr;
        TF_CertificadoInspecaoAvulsa* form_avulso = nullptr;
        std::string erro = ErroDe([&] {
            const double empresa = host::PreencheClausulaIn(pedidos);
            void* variavel_do_host = nullptr;
            if (avulsa) {
                form_avulso = forms::Create<TF_CertificadoInspecaoAvulsa>(nullptr, trabalho);
                host::PreparaCertificadoAvulso(*form_avulso, empresa);
                if (c.usuario_avulso) c.usuario_avulso(*form_avulso);
                variavel_do_host = form_avulso;
            } else {
                form = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho);
                host::PreparaCertificado(*form, {.empresa = empresa,
                                                 .numero_documento = 4521,
                                                 .quantidade_pedidos = static_cast<int>(pedidos.size())});
                if (c.usuario) c.usuario(*form);
                variavel_do_host = form;
            }
            trabalho.Abrir(c.exportacao);
            biblioteca.Rotina<FnImpressao>(c.exportacao)(&variavel_do_host);
        });
        if (trabalho.aberto()) impressao_ = trabalho.Fechar();
        if (form) form->Free();
        if (form_avulso) form_avulso->Free();
        biblioteca.LibExit();
        return erro;
    }

    charprint::Impressao impressao_;
};

TEST_P(PadraoBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoPadrao& c = GetParam();
    Cenario(c.pedidos);
    ASSERT_EQ(Imprime(c), "");
    const bool avulsa = std::string(c.exportacao).find("avulso") != std::string::npos;
    ASSERT_EQ(impressao_.documentos.size(), 1u) << "only the layout's component prints";
    const std::string impresso = charprint::texto_simples(impressao_.documento(avulsa ? "RDprint1" : "RDprint2"));
    certificados::teste::ComparaComPaginaDeOuro(impresso, std::string(CERTIFICATES_GOLDEN_DIR) + "/" + c.golden,
                                                std::string(HOST_TEST_OUTPUT_DIR) + "/biblioteca-" + c.golden);
}

const char* const kPellardo = "ex_impressao_certificado_sanitario_pellardo";
const char* const kPellardoNorte = "ex_impressao_certificado_sanitario_pellardonorte";
const char* const kSandrovel = "ex_impressao_certificado_sanitario_sandrovel";
const char* const kCertificadoAvulso = "ex_impressao_certificado_sanitario_avulso_sandrovel";
const char* const kGuiaAvulsa = "ex_impressao_guia_transito_avulso_sandrovel";
const char* const kRelogio = "2026-08-20 15:00:00";

void Digita(TF_CertificadoInspecao& f) {
    f.edSerie->SetText("1");
    f.edGrau1->SetText("-18");
    f.edVias->SetText("3");
    f.AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Padrao, PadraoBibliotecaTest,
    ::testing::Values(
        // Items on rows 11 to 15, the closing line of 73 "*" on 16, then the
        // three slices of the memo on 17 to 19: the memo starts with a line
        // break and holds 260 characters after it, so its slices are cut at
        // characters 1, 127 and 253 of the text as typed (124, 126 and 10
        // characters of the observation). The footer on the same page.
        CasoPadrao{"Pellardo_cinco_itens_e_memo", kPellardo, "pellardo_5_itens_memo.txt", {{100, 4711, 10, 5}},
                   kRelogio,
                   [](TF_CertificadoInspecao& f) {
                       Digita(f);
                       f.Memo1->SetText("\r\n" + Repete(kFrase, 260));
                   }},
        // Twelve items fill rows 11 to 22; the thirteenth opens page 2 after
        // the footer of page 1 (the totals of twelve, the row fields of item
        // 13) and "CONTINUA..." at (22, 124). Page 2: item 13, the closing
        // line on row 12. Copies 0 and seal time 0 print "00" and midnight.
        CasoPadrao{"Pellardo_treze_itens", kPellardo, "pellardo_13_itens.txt", {{100, 4711, 10, 13}}, kRelogio},
        CasoPadrao{"PellardoNorte_uma_nota", kPellardoNorte, "pellardo_norte_1_nota.txt", {{100, 4711, 10, 3}},
                   kRelogio, Digita},
        // Invoice 4711 (order 100, 14 rows): page 1 ends with footer and
        // "CONTINUA..." at (22, 124), page 2 holds rows 13 and 14 and the
        // footer that closes 4711. Invoice 4712 (order 200, another
        // customer) on page 3, 4713 on page 4 with the closing line and the
        // memo after its item. Each footer shows its own invoice's customer.
        CasoPadrao{"PellardoNorte_tres_notas", kPellardoNorte, "pellardo_norte_3_notas.txt",
                   {{100, 4711, 10, 14}, {200, 4712, 11, 2, 15}, {300, 4713, 10, 1, 17}}, kRelogio,
                   [](TF_CertificadoInspecao& f) {
                       Digita(f);
                       f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                   }},
        // Items on 11 to 13; the block: 126 "*" on 14, "Obs:" and the
        // observation (the memo, a blank, the order's) completed with "X" on
        // 15, lines of "X" on 16 to 22. The typed issue date, consignee with
        // leading blanks (printed with them) and sender win.
        CasoPadrao{"Sandrovel_tres_itens_observacao_curta", kSandrovel, "sandrovel_3_itens_observacao.txt",
                   {{100, 4711, 10, 3, 1, "MANTER ENTRE 0 E 4 GRAUS."}}, kRelogio,
                   [](TF_CertificadoInspecao& f) {
                       Digita(f);
                       f.Memo1->SetText("CARGA LACRADA.");
                       f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                       f.edit_consignatario->SetText("  CLIENTE DIGITADO");
                       f.edit_remetente->SetText("REMETENTE DIGITADO");
                   }},
        // Block lines 2: after the tenth item the block fills rows 21 and
        // 22; the eleventh item opens page 2 after the footer and
        // "CONTINUA..." at (23, 124); the block follows it on 12 and 13,
        // "X" lines on 14 to 22.
        CasoPadrao{"Sandrovel_onze_itens_bloco_de_duas_linhas", kSandrovel, "sandrovel_11_itens_bloco.txt",
                   {{100, 4711, 10, 11, 1, "MANTER ENTRE 0 E 4 GRAUS."}}, kRelogio,
                   [](TF_CertificadoInspecao& f) {
                       Digita(f);
                       f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                   }},
        // The memo is the order's observation (200 characters): the closing
        // line on 14, its two slices on 15 and 16 (the second completed
        // with "X"), "X" lines on 17 to 22.
        CasoPadrao{"Avulso_certificado_tres_produtos_memo", kCertificadoAvulso, "avulso_certificado_3_memo.txt",
                   {{100, 4711, 10, 3, 1, Repete(kFrase, 200)}}, kRelogio},
        // Twelve products fill the area: footer and "CONTINUA..." at (22,
        // 124), then a page of twelve "X" lines and the footer with zero
        // totals.
        CasoPadrao{"Avulso_certificado_doze_produtos", kCertificadoAvulso, "avulso_certificado_12.txt",
                   {{100, 4711, 10, 12}}, kRelogio},
        // Fifteen products fill rows 12 to 26; with an empty memo nothing
        // follows and the footer is on the same page.
        CasoPadrao{"Avulso_guia_quinze_produtos", kGuiaAvulsa, "avulso_guia_15.txt", {{100, 4711, 10, 15}},
                   kRelogio},
        // Fourteen products and the closing line on row 26 leave no row for
        // the observation: page 1 ends with its footer (no "CONTINUA..."),
        // page 2 has "OBS:" and the observation, then "X" lines down to row
        // 25, and the footer with zero totals.
        CasoPadrao{"Avulso_guia_quatorze_produtos_memo", kGuiaAvulsa, "avulso_guia_14_memo.txt",
                   {{100, 4711, 10, 14, 1, Repete(kFrase, 150)}}, kRelogio}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
