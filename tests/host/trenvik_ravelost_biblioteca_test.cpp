// The Trenvik, Trenvik Para and Ravelost certificates printed end to end:
// the built library loaded as the host loads it, the host's certificate
// form prepared by the host's own code over the ERP schema, the export
// called with the address of the host's variable, and the pages compared
// with golden pages composed by hand from the layouts' row and column
// tables (tests/printing/certificates/golden).
//
// The schema rows: company 1 "FRIGORIFICO TRENVIK SA", trade name
// "TRENVIK", sender "TRENVIK REMETENTE", inspection number 1234, origin
// establishment "UNIDADE CHAPECO"; customer 10 "SUPERMERCADO BOA COMPRA
// LTDA" of SAO PAULO - SP; load list 1 with plate ABC1D23, seal L-778899,
// shipped from "PORTO DE ITAJAI - TERMINAL NORTE". Each order's invoice
// holds products "CORTE CONGELADO 01" ..., each line 1.234,500 kg in 50
// boxes, issued 14 April 2026 (the company's billing date).
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "tests/host/cenario_por_nota.hpp"
#include "tests/host/impressao_pelo_host.hpp"

namespace {

using namespace teste_impressao;

struct CasoLayout {
    const char* nome;
    const char* exportacao;
    const char* impressora;  // the component the layout prints on
    const char* golden;
    int itens;
    std::string observacao_pedido;  // the order's certificate observation ("" none)
    std::string sufixo_descricao;   // after every product's description
    std::function<void(TF_CertificadoInspecao&)> usuario;
};
void PrintTo(const CasoLayout& caso, std::ostream* os) { *os << caso.nome; }

class TrenvikRavelostBibliotecaTest : public ImpressaoPeloHostTest, public ::testing::WithParamInterface<CasoLayout> {
protected:
    TrenvikRavelostBibliotecaTest() : ImpressaoPeloHostTest(kRelogio) {}

    // Order 100 of customer 10 on load list 1, invoice 4711 with `itens`
    // products.
    void Cenario(const CasoLayout& c) {
        using testsupport::quote_literal;
        auto& db = testsupport::database();
        db.exec(R"SQL(
            INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social, nome_fantasia, remetente, cidade, uf, sif,
                                           estabelecimento_origem)
              VALUES (1, 'FRIGORIFICO TRENVIK SA', 'TRENVIK', 'TRENVIK REMETENTE', 'CHAPECÓ', 'SC', '1234',
                      'UNIDADE CHAPECO');
            INSERT INTO zavro_fin.cliente (codigo_cliente, razao_social, cidade, uf)
              VALUES (10, 'SUPERMERCADO BOA COMPRA LTDA', 'SAO PAULO', 'SP');
            INSERT INTO zavro_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, numero_lacre,
                                            local_expedicao)
              VALUES (1, 1, 'ABC1D23', 'L-778899', 'PORTO DE ITAJAI - TERMINAL NORTE');
            INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_empresa, codigo_cliente,
                                              sequencial_romaneio, nr_nf, nota_saida, serie, situacao, data_emissao)
              VALUES (4711, 100, 1, 10, 1, 4711, 4711, '1', 'I', '2026-04-14');
        )SQL");
        db.exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
                " observacao_certificado) VALUES (100, 1, 10, 1, " +
                (c.observacao_pedido.empty() ? std::string("NULL") : quote_literal(c.observacao_pedido)) + ")");
        teste_por_nota::ProdutosNaNota(4711, 1, c.itens, c.sufixo_descricao);
    }
};

TEST_P(TrenvikRavelostBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoLayout& c = GetParam();
    Cenario(c);
    ASSERT_EQ(ImprimeCertificado(c.exportacao, {100}, c.usuario), "");
    ASSERT_EQ(impressao_.documentos.size(), 1u) << "only the layout's component prints";
    ComparaComOuro(c.impressora, CERTIFICATES_GOLDEN_DIR, c.golden);
}

const char* const kTrenvik = "ex_impressao_certificado_sanitario_trenvik";
const char* const kTrenvikPara = "ex_impressao_certificado_sanitario_trenvik_para";
const char* const kRavelost = "ex_impressao_certificado_sanitario_ravelost";

// The typical fields, the degrees' unit too.
void Digita(TF_CertificadoInspecao& f) {
    Tipico(f);
    f.edGrau2->SetText("GRAUS");
}

// The memo and a blank in front of the order's observation.
const std::string kMemo = "CARGA LACRADA.";

INSTANTIATE_TEST_SUITE_P(
    Layouts, TrenvikRavelostBibliotecaTest,
    ::testing::Values(
        // Items on rows 15 to 17, the closing line on 18 (the area is not
        // full), no observation, "Temp.: " on 19. Sender and shipper are both
        // the inspection number and REMETENTE; the date is the invoice's.
        CasoLayout{"Trenvik_tres_itens", kTrenvik, "RDprint1", "trenvik_3_itens.txt", 3, "", "", Digita},
        // An observation of 2,800 characters (the memo, a blank, the
        // order's) in 23 lines of up to 126: six on rows 19 to 24 of page 1,
        // whose "CONTINUA..." stands at the last item's row (17); ten on page
        // 2, a page without items, whose "CONTINUA..." stands at (25, 124)
        // beside its zero totals; seven on page 3, then "Temp.: " on 22.
        // Typed: shipper, consignee (printed trimmed), date, 123 copies.
        CasoLayout{"Trenvik_tres_itens_observacao_de_2800", kTrenvik, "RDprint1", "trenvik_3_itens_observacao.txt", 3,
                   Repete(kFrase, 2785), "",
                   [](TF_CertificadoInspecao& f) {
                       Digita(f);
                       f.edVias->SetText("123");
                       f.Memo1->SetText(kMemo);
                       f.edit_embarcador->SetText("EMBARCADOR DIGITADO");
                       f.edit_consignatario->SetText("  CLIENTE DIGITADO  ");
                       f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                   }},
        // Fourteen items fill rows 15 to 28; with no observation nothing
        // closes them, "Temp.: " on 29 and the footer on 30 to 40.
        CasoLayout{"TrenvikPara_quatorze_itens_memo_vazio", kTrenvikPara, "RDprint2", "trenvik_para_14_itens.txt", 14,
                   "", "", Digita},
        // The fifteenth item opens page 2 after the footer of page 1 and
        // "CONTINUA..." at (28, 122). Page 2: the item on 15, the closing
        // line on 16, the observation of 253 characters in three lines on 17
        // to 19 (the third holds its last character), "Temp.: " on 20.
        CasoLayout{"TrenvikPara_quinze_itens_com_memo", kTrenvikPara, "RDprint2", "trenvik_para_15_itens_memo.txt",
                   15, Repete(kFrase, 238), "",
                   [](TF_CertificadoInspecao& f) {
                       Digita(f);
                       f.Memo1->SetText(kMemo);
                   }},
        // Items on 12 to 16, the closing line on 17; no typed date: the
        // company's billing date. Copies as typed. The boarding point, cut
        // to 21 characters (columns 47 to 67), loses its last two to the day
        // at column 66: where two texts meet, the later one wins.
        CasoLayout{"Ravelost_cinco_itens", kRavelost, "RDprint1", "ravelost_5_itens.txt", 5, "", "", Digita},
        // Ten items fill rows 12 to 21 (descriptions cut to 50); the
        // observation breaks the page: footer and "CONTINUA..." at (22, 4).
        // Page 2: no closing line, three observation lines of up to 86 from
        // row 12 (200 characters), the footer.
        CasoLayout{"Ravelost_dez_itens_observacao", kRavelost, "RDprint1", "ravelost_10_itens_observacao.txt", 10,
                   Repete(kFrase, 200), " - PECA INTEIRA EMBALADA A VACUO SEM OSSO",
                   [](TF_CertificadoInspecao& f) {
                       Digita(f);
                       f.edit_data_emissao->SetDate(rtl::EncodeDate(2026, 1, 9));
                   }}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
