// The standard transit guides printed end to end: the built library loaded
// as the host loads it, the host's certificate form prepared by the host's
// own code over the ERP schema (Memo1 laid out at 74 characters a line),
// the export called with the address of the host's variable, and the pages
// compared with golden pages composed by hand from the layouts' row and
// column tables (tests/printing/transit_guides/golden).
//
// The schema rows: company 1 "FRIGORIFICO PELLARDO SA" of CHAPECÓ - SC
// (sender "PELLARDO REMETENTE", trade name "PELLARDO", inspection number
// 1234, origin establishment "UNIDADE CHAPECO"), the installation's plant
// numbers 2875 (Lustrek) and 3461 (Dravoni); load list 1 with vehicle 7
// "CAMINHAO BAU REFRIGERADO", plate ABC1D23, seal L-778899; customers 10
// "SUPERMERCADO BOA COMPRA LTDA" of SAO PAULO - SP and 11 "MERCEARIA DO
// PORTO LTDA" of SANTOS - SP. Every order's invoice holds products "CORTE
// CONGELADO 01" ... (product code "0001" ...), each line 1.234,500 kg in 50
// boxes, issued 5 March 2026. The library's clock reads 20 August 2026.
#include <gmock/gmock.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/formulario_certificado.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/data/database.hpp"
#include "platform/rtl/datetime.hpp"
#include "tests/deliverables/biblioteca_carregada.hpp"
#include "tests/printing/certificates/pagina_de_ouro.hpp"

namespace {

using certificados::TF_CertificadoInspecao;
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

struct CasoGuia {
    const char* nome;
    const char* exportacao;
    const char* golden;
    std::vector<Pedido> pedidos;
    std::function<void(TF_CertificadoInspecao&)> usuario{};
};
void PrintTo(const CasoGuia& caso, std::ostream* os) { *os << caso.nome; }

class GuiasPadraoBibliotecaTest : public BibliotecaTest, public ::testing::WithParamInterface<CasoGuia> {
protected:
    void SetUp() override {
        setenv("DOVR_TEST_CLOCK", "2026-08-20 15:00:00", 1);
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
            INSERT INTO zavro.config_zavro (sif_planta_lustrek, sif_planta_dravoni) VALUES ('2875', '3461');
            INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, remetente, nome_fantasia, cidade, uf, sif,
                                           estabelecimento_origem)
              VALUES (1, 'FRIGORIFICO PELLARDO SA', 'PELLARDO REMETENTE', 'PELLARDO', 'CHAPECÓ', 'SC', '1234',
                      'UNIDADE CHAPECO');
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
    // prepared, what the user typed, the job open, the export called with
    // the address of its variable, the job closed.
    std::string Imprime(const CasoGuia& c) {
        Biblioteca biblioteca(teste_bibliotecas::kDovrantis);
        biblioteca.DBSync(Conexao());
        data::TDatabase banco("Data_Base");
        banco.SetHandle(Conexao());
        charprint::Trabalho trabalho;
        std::vector<double> pedidos;
        for (const Pedido& p : c.pedidos) pedidos.push_back(p.sequencial);
        TF_CertificadoInspecao* form = nullptr;
        std::string erro = ErroDe([&] {
            const double empresa = host::PreencheClausulaIn(pedidos);
            form = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho);
            host::PreparaCertificado(*form, {.empresa = empresa,
                                             .numero_documento = 4521,
                                             .quantidade_pedidos = static_cast<int>(pedidos.size())});
            if (c.usuario) c.usuario(*form);
            void* variavel_do_host = form;
            trabalho.Abrir(c.exportacao);
            biblioteca.Rotina<FnImpressao>(c.exportacao)(&variavel_do_host);
        });
        if (trabalho.aberto()) impressao_ = trabalho.Fechar();
        if (form) form->Free();
        biblioteca.LibExit();
        return erro;
    }

    charprint::Impressao impressao_;
};

TEST_P(GuiasPadraoBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoGuia& c = GetParam();
    Cenario(c.pedidos);
    ASSERT_EQ(Imprime(c), "");
    ASSERT_EQ(impressao_.documentos.size(), 1u) << "only RDprint2 prints";
    certificados::teste::ComparaComPaginaDeOuro(charprint::texto_simples(impressao_.documento("RDprint2")),
                                                std::string(GUIDES_GOLDEN_DIR) + "/" + c.golden,
                                                std::string(HOST_TEST_OUTPUT_DIR) + "/biblioteca-" + c.golden);
}

void Digita(TF_CertificadoInspecao& f) {
    f.edSerie->SetText("1");
    f.edGrau1->SetText("-18");
    f.edVias->SetText("3");
    f.AdrockDateTimeEdit3->SetTime(rtl::EncodeTime(8, 30, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Guias, GuiasPadraoBibliotecaTest,
    ::testing::Values(
        // Empty memo: the item on 12, 74 "*" on 13, the footer on 27 to 39;
        // copies 0 print nothing, the seal time prints midnight, the date
        // is today's.
        CasoGuia{"Pellardo_um_item", "ex_impressao_guia_transito_pellardo", "pellardo_1_item.txt", {{100, 4711, 10, 1}}},
        // An observation of 3 lines (126 "*", "Obs:" and 200 characters):
        // page 1 items 1 to 12 and the block on 24 to 26; page 2 items 13
        // to 20, the block on 20 to 22, "X" lines on 23 to 26. Typed
        // consignee and issue date.
        CasoGuia{"Pellardo_vinte_itens_observacao", "ex_impressao_guia_transito_pellardo",
                 "pellardo_20_itens_observacao.txt", {{100, 4711, 10, 20}},
                 [](TF_CertificadoInspecao& f) {
                     Digita(f);
                     f.Memo1->SetText(Repete(kFrase, 200));
                     f.edit_consignatario->SetText("CLIENTE DIGITADO");
                     f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                 }},
        // The item on 11, "*" on 12, "OBS:" and the 8 lines of the padded
        // memo on 13 to 20, the footer on 24 to 34.
        CasoGuia{"PellardoNorte_um_item", "ex_impressao_guia_transito_pellardonorte", "pellardo_norte_1_item.txt",
                 {{100, 4711, 10, 1}},
                 [](TF_CertificadoInspecao& f) {
                     Digita(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                 }},
        // Items on 11 to 15, "*" on 16, the memo's lines 1 to 6 on 17 to
        // 22; page 2: "OBS:" and lines 7 and 8 on 11 and 12, zero totals.
        CasoGuia{"PellardoNorte_cinco_itens_memo_vazio", "ex_impressao_guia_transito_pellardonorte",
                 "pellardo_norte_5_itens.txt", {{100, 4711, 10, 5}}},
        // Invoice 4711 (customer 10) on page 1 with its invoice footer, the
        // vehicle, seal and consignee its own; invoice 4712 (customer 11)
        // on page 2, "*" and the page footer.
        CasoGuia{"Sandrovel_duas_notas", "ex_impressao_guia_transito_sandrovelbeef", "sandrovel_2_notas.txt",
                 {{100, 4711, 10, 3}, {200, 4712, 11, 3, 4}}, Digita},
        // Invoice 4711 has 13 items (rows 12 to 24): its invoice footer
        // moves to rows 27 to 37. Invoice 4712: 2 items, "*", "OBS:" and
        // the memo's ten lines on 15 to 24, text on the first five.
        CasoGuia{"Sandrovel_nota_de_treze_itens_memo", "ex_impressao_guia_transito_sandrovelbeef",
                 "sandrovel_13_itens_memo.txt", {{100, 4711, 10, 13}, {200, 4712, 11, 2, 14}},
                 [](TF_CertificadoInspecao& f) {
                     Digita(f);
                     f.Memo1->SetText("CARGA LACRADA.");
                 }},
        // The item on 14, "*" on 15, "OBS:" and the memo joined with the
        // order's observation from 16; the billing date (5 March 2026).
        CasoGuia{"Lustrek_um_item", "ex_impressao_guia_transito_lustrek", "lustrek_1_item.txt",
                 {{100, 4711, 10, 1, 1, "MANTER ENTRE 0 E 4 GRAUS."}},
                 [](TF_CertificadoInspecao& f) {
                     Digita(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                 }},
        // Items 1 to 10 and the footer (row fields of item 11); page 2:
        // item 11, "*", eight memo lines; page 3: "OBS:" and the rest.
        CasoGuia{"Lustrek_onze_itens_memo_longo", "ex_impressao_guia_transito_lustrek", "lustrek_11_itens_memo.txt",
                 {{100, 4711, 10, 11, 1, Repete(kFrase, 300)}},
                 [](TF_CertificadoInspecao& f) {
                     Digita(f);
                     f.Memo1->SetText(Repete(kFrase, 500));
                     f.CheckBox2->SetChecked(true);
                     f.edtRemetente->SetText("REMETENTE DO DESDOBRAMENTO");
                 }},
        CasoGuia{"Trenvik_um_item", "ex_impressao_guia_transito_trenvik", "trenvik_1_item.txt", {{100, 4711, 10, 1}},
                 Digita},
        // Ten items fill page 1 (no "*"); page 2 "OBS:" and the justified
        // memo lines from 15, zero totals. Typed sender after SIF_EMPRESA.
        CasoGuia{"Trenvik_dez_itens_memo", "ex_impressao_guia_transito_trenvik", "trenvik_10_itens_memo.txt",
                 {{100, 4711, 10, 10}},
                 [](TF_CertificadoInspecao& f) {
                     Digita(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.\r\n" + Repete(kFrase, 120));
                     f.edit_remetente->SetText("REMETENTE DIGITADO");
                 }},
        CasoGuia{"TrenvikPara_quatorze_itens", "ex_impressao_guia_transito_trenvik_para", "trenvik_para_14_itens.txt",
                 {{100, 4711, 10, 14}}, Digita},
        // Page 2: item 15 on 15, "*" on 16, "OBS:" at column 4 and the
        // memo joined with the order's observation.
        CasoGuia{"TrenvikPara_quinze_itens_memo", "ex_impressao_guia_transito_trenvik_para",
                 "trenvik_para_15_itens_memo.txt", {{100, 4711, 10, 15, 1, "MANTER ENTRE 0 E 4 GRAUS."}},
                 [](TF_CertificadoInspecao& f) {
                     Digita(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.\r\n");
                 }},
        // The item on 19, 78 "*" on 20, "OBS:" and the memo from 21; the
        // footer on 39 to 54 of a 68-line page.
        CasoGuia{"Dravoni_um_item", "ex_impressao_guia_transito_dravoni", "dravoni_1_item.txt",
                 {{100, 4711, 10, 1, 1, "MANTER ENTRE 0 E 4 GRAUS."}},
                 [](TF_CertificadoInspecao& f) {
                     Digita(f);
                     f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                 }},
        // Items 1 to 19 and the footer (row fields of item 20); page 2:
        // item 20, "*" and the final footer with its packages.
        CasoGuia{"Dravoni_vinte_itens", "ex_impressao_guia_transito_dravoni", "dravoni_20_itens.txt",
                 {{100, 4711, 10, 20}}, Digita}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
