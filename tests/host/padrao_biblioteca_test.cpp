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

#include <functional>
#include <string>
#include <vector>

#include "host/formulario_avulso.hpp"
#include "tests/host/cenario_por_nota.hpp"
#include "tests/host/impressao_pelo_host.hpp"

namespace {

using namespace teste_impressao;
using certificados::TF_CertificadoInspecaoAvulsa;
using teste_por_nota::Pedido;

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

class PadraoBibliotecaTest : public ImpressaoPeloHostTest, public ::testing::WithParamInterface<CasoPadrao> {
protected:
    PadraoBibliotecaTest() : ImpressaoPeloHostTest(GetParam().relogio) {}

    // What the host does around an export: the certificate form, or the
    // loose-invoice form for the loose exports, prepared as the host
    // prepares it, then what the user typed.
    std::string Imprime(const CasoPadrao& c) {
        const std::vector<double> pedidos = teste_por_nota::Sequenciais(c.pedidos);
        if (!Avulsa(c)) return ImprimeCertificado(c.exportacao, pedidos, c.usuario);
        return ImprimeNoFormulario<TF_CertificadoInspecaoAvulsa>(
            c.exportacao, pedidos, [&](TF_CertificadoInspecaoAvulsa& form, double empresa) {
                host::PreparaCertificadoAvulso(form, empresa);
                if (c.usuario_avulso) c.usuario_avulso(form);
            });
    }

    static bool Avulsa(const CasoPadrao& c) { return std::string(c.exportacao).find("avulso") != std::string::npos; }
};

TEST_P(PadraoBibliotecaTest, PaginasIguaisAsConferidasAMao) {
    const CasoPadrao& c = GetParam();
    teste_por_nota::PreparaPellardo(c.pedidos);
    ASSERT_EQ(Imprime(c), "");
    ASSERT_EQ(impressao_.documentos.size(), 1u) << "only the layout's component prints";
    ComparaComOuro(Avulsa(c) ? "RDprint1" : "RDprint2", CERTIFICATES_GOLDEN_DIR, c.golden);
}

const char* const kPellardo = "ex_impressao_certificado_sanitario_pellardo";
const char* const kPellardoNorte = "ex_impressao_certificado_sanitario_pellardonorte";
const char* const kSandrovel = "ex_impressao_certificado_sanitario_sandrovel";
const char* const kCertificadoAvulso = "ex_impressao_certificado_sanitario_avulso_sandrovel";
const char* const kGuiaAvulsa = "ex_impressao_guia_transito_avulso_sandrovel";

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
                       Tipico(f);
                       f.Memo1->SetText("\r\n" + Repete(kFrase, 260));
                   }},
        // Twelve items fill rows 11 to 22; the thirteenth opens page 2 after
        // the footer of page 1 (the totals of twelve, the row fields of item
        // 13) and "CONTINUA..." at (22, 124). Page 2: item 13, the closing
        // line on row 12. Copies 0 and seal time 0 print "00" and midnight.
        CasoPadrao{"Pellardo_treze_itens", kPellardo, "pellardo_13_itens.txt", {{100, 4711, 10, 13}}, kRelogio},
        CasoPadrao{"PellardoNorte_uma_nota", kPellardoNorte, "pellardo_norte_1_nota.txt", {{100, 4711, 10, 3}},
                   kRelogio, Tipico},
        // Invoice 4711 (order 100, 14 rows): page 1 ends with footer and
        // "CONTINUA..." at (22, 124), page 2 holds rows 13 and 14 and the
        // footer that closes 4711. Invoice 4712 (order 200, another
        // customer) on page 3, 4713 on page 4 with the closing line and the
        // memo after its item. Each footer shows its own invoice's customer.
        CasoPadrao{"PellardoNorte_tres_notas", kPellardoNorte, "pellardo_norte_3_notas.txt",
                   {{100, 4711, 10, 14}, {200, 4712, 11, 2, 15}, {300, 4713, 10, 1, 17}}, kRelogio,
                   [](TF_CertificadoInspecao& f) {
                       Tipico(f);
                       f.Memo1->SetText("CARGA LACRADA NA ORIGEM.");
                   }},
        // Items on 11 to 13; the block: 126 "*" on 14, "Obs:" and the
        // observation (the memo, a blank, the order's) completed with "X" on
        // 15, lines of "X" on 16 to 22. The typed issue date, consignee with
        // leading blanks (printed with them) and sender win.
        CasoPadrao{"Sandrovel_tres_itens_observacao_curta", kSandrovel, "sandrovel_3_itens_observacao.txt",
                   {{100, 4711, 10, 3, 1, "MANTER ENTRE 0 E 4 GRAUS."}}, kRelogio,
                   [](TF_CertificadoInspecao& f) {
                       Tipico(f);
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
                       Tipico(f);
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
