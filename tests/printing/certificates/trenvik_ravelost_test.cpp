// The Trenvik, Trenvik Para and Ravelost certificates over a small items
// query of their own: the observation slices that print (none lost), where
// Ravelost's "CONTINUA..." goes when its closing line took the row after
// the items, Trenvik's sender, shipper, split texts and copies, Ravelost's
// issue date (typed, the company's billing date, today when the server
// refuses, inside the host's transaction), and what the layouts set on the
// printer components and in which font they print.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/charprint/job.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/certificates/ravelost.hpp"
#include "printing/certificates/trenvik.hpp"
#include "support/pg_test_env.hpp"
#include "tests/printing/certificates/formulario_em_teste.hpp"
#include "tests/printing/certificates/transacao_do_host.hpp"

namespace certificados {
namespace {

using charprint::TFonteTamanhoPadrao;
using teste::NaTransacaoDoHost;
using teste::ServidorRecusaFaturamento;
using Rotina = void (*)(TF_CertificadoInspecao**);

// Characters "a".."z" over and over, no blank: every slice is a plain cut.
std::string Texto(std::size_t tamanho) {
    std::string t;
    for (std::size_t i = 0; i < tamanho; ++i) t += static_cast<char>('a' + i % 26);
    return t;
}

// From column `coluna` (1-based) to the end of the row.
std::string DesdeColuna(const std::string& linha, int coluna) {
    return linha.size() >= static_cast<std::size_t>(coluna) ? linha.substr(static_cast<std::size_t>(coluna - 1)) : "";
}

// The form the host hands over: both components 66 x 160 at 10 cpi, an
// items query of `itens` rows (each 10 kg in 2 boxes) without EMBARCADOR,
// the order's observation, the company, the typed degrees and seal time.
class TrenvikRavelostTest : public teste::FormularioEmTeste {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp());
        form_ = forms::Create<TF_CertificadoInspecao>(nullptr, trabalho_);
        for (charprint::TRDprint* rd : {form_->RDprint1, form_->RDprint2}) {
            rd->TamanhoQteLinhas(66);
            rd->TamanhoQteColunas(160);
            rd->FonteTamanhoPadrao(TFonteTamanhoPadrao::S10cpp);
        }
        form_->Q_Empresa->SQL.Add("SELECT CAST('FRIGORIFICO RAVELOST SA' AS varchar) NOME_EMPRESA");
        form_->Q_Empresa->Open();
        form_->edGrau1->SetText("-18");
        form_->edGrau2->SetText("GRAUS");
        Pedido("");
    }
    void Itens(int itens) {
        data::TQuery& q = *form_->Q_ItensImpressao;
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(
            "SELECT 'PRODUTO ' || lpad(g::text, 2, '0') AS DESCRICAO, 10.0 AS PESO, 2.0 AS QUANTIDADE,"
            " CAST('CX' AS varchar) NATUREZA_VOLUME, CAST('CLIENTE A' AS varchar) CONSIGNATARIO,"
            " CAST('REMETENTE DA LINHA' AS varchar) REMETENTE, CAST('1234' AS varchar) SIF_EMPRESA,"
            " CAST('1234' AS varchar) SIF, TIMESTAMP '2026-03-05 00:00:00' AS DATA_EMISSAO,"
            " CAST('4711' AS varchar) NOTAS, CAST('UNIDADE DA LINHA' AS varchar) ESTABELECIMENTO_ORIGEM,"
            " CAST('ABC1D23' AS varchar) PLACA_VEICULO, CAST('SANTOS - SP' AS varchar) DESTINO,"
            " CAST('L-1' AS varchar) NUMERO_LACRE, CAST('TRENVIK' AS varchar) NOME_FANTASIA,"
            " CAST('PONTO DA LINHA' AS varchar) PONTO_EMBARQUE, 1 AS CODIGO_EMPRESA"
            "  FROM generate_series(1, :N) g");
        q.ParamByName("N").AsInteger(itens);
        q.Open();
    }
    void Pedido(const std::string& observacao) {
        data::TQuery& q = *form_->Q_Pedidos;
        q.Close();
        q.SQL.Clear();
        q.SQL.Add("SELECT CAST(:OBS AS varchar) OBSERVACAO_CERTIFICADO");
        q.ParamByName("OBS").AsString(observacao);
        q.Open();
    }

    charprint::Documento Imprime(Rotina rotina, const char* impressora) {
        trabalho_.Abrir("Certificado");
        TF_CertificadoInspecao* variavel_do_host = form_;
        rotina(&variavel_do_host);
        return trabalho_.Fechar().documento(impressora);
    }
};

// ---- the observation slices

struct CasoFatias {
    const char* nome;
    Rotina rotina;
    const char* impressora;
    int primeira_linha;  // of the items; the closing line follows, then the observation
    int coluna;
    int largura;
    std::size_t tamanho;  // of the observation
    int linhas;           // observation lines printed
    const char* depois;   // the row after them, trimmed
};
void PrintTo(const CasoFatias& c, std::ostream* os) { *os << c.nome; }

class FatiasTest : public TrenvikRavelostTest, public ::testing::WithParamInterface<CasoFatias> {};

// One item, the closing line, then the observation's first lines, each the
// next cut of the text: the line after the last holds the temperature line
// (Trenvik) or nothing (Ravelost).
TEST_P(FatiasTest, LinhasDaObservacao) {
    const CasoFatias& c = GetParam();
    Itens(1);
    const std::string texto = Texto(c.tamanho);
    form_->Memo1->SetText(texto);
    const charprint::Documento doc = Imprime(c.rotina, c.impressora);
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(rtl::Trim(doc.row_text(1, c.primeira_linha + 1)).substr(0, 5), "*****");
    std::vector<std::string> impressas, esperadas;
    for (int i = 0; i < c.linhas; ++i) {
        impressas.push_back(DesdeColuna(doc.row_text(1, c.primeira_linha + 2 + i), c.coluna));
        esperadas.push_back(texto.substr(static_cast<std::size_t>(i * c.largura), static_cast<std::size_t>(c.largura)));
    }
    EXPECT_EQ(impressas, esperadas);
    EXPECT_EQ(rtl::Trim(doc.row_text(1, c.primeira_linha + 2 + c.linhas)), c.depois);
}

const Rotina kTrenvik = ImprimeCertificadoSanitarioTrenvik;
const Rotina kPara = ImprimeCertificadoSanitarioTrenvikPara;
const Rotina kRavelost = ImprimeCertificadoSanitarioRavelost;
const char* const kTemp = "Temp.: -18 GRAUS";

INSTANTIATE_TEST_SUITE_P(
    Limiares, FatiasTest,
    ::testing::Values(
        // Trenvik prints the whole text, one character included
        CasoFatias{"TrenvikUmCaractere", kTrenvik, "RDprint1", 15, 6, 126, 1, 1, kTemp},
        CasoFatias{"TrenvikCentoEVinteESeis", kTrenvik, "RDprint1", 15, 6, 126, 126, 1, kTemp},
        CasoFatias{"TrenvikCentoEVinteESete", kTrenvik, "RDprint1", 15, 6, 126, 127, 2, kTemp},
        // the others print no line of a single character and at most three
        CasoFatias{"ParaUmCaractere", kPara, "RDprint2", 15, 4, 126, 1, 0, kTemp},
        CasoFatias{"ParaCentoEVinteESete", kPara, "RDprint2", 15, 4, 126, 127, 2, kTemp},
        CasoFatias{"ParaDuzentosECinquentaEDois", kPara, "RDprint2", 15, 4, 126, 252, 2, kTemp},
        // the 253rd character on a third line, none lost
        CasoFatias{"ParaDuzentosECinquentaETres", kPara, "RDprint2", 15, 4, 126, 253, 3, kTemp},
        CasoFatias{"ParaQuinhentos", kPara, "RDprint2", 15, 4, 126, 500, 3, kTemp},
        CasoFatias{"RavelostUmCaractere", kRavelost, "RDprint1", 12, 4, 86, 1, 0, ""},
        CasoFatias{"RavelostOitentaESete", kRavelost, "RDprint1", 12, 4, 86, 87, 2, ""},
        CasoFatias{"RavelostCentoESetentaEDois", kRavelost, "RDprint1", 12, 4, 86, 172, 2, ""},
        // the 173rd character on a third line, none lost
        CasoFatias{"RavelostCentoESetentaETres", kRavelost, "RDprint1", 12, 4, 86, 173, 3, ""},
        CasoFatias{"RavelostTrezentos", kRavelost, "RDprint1", 12, 4, 86, 300, 3, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Ravelost's "CONTINUA..." beside its closing line

struct CasoMarca {
    const char* nome;
    int itens;
    std::size_t observacao;
    int linha_do_fecho;
};
void PrintTo(const CasoMarca& c, std::ostream* os) { *os << c.nome; }

class RavelostMarcaTest : public TrenvikRavelostTest, public ::testing::WithParamInterface<CasoMarca> {};

// The closing line takes the row after the last item; an observation line
// then breaks the page: "CONTINUA..." goes on row 22, under the area, and
// the asterisks stay whole.
TEST_P(RavelostMarcaTest, ContinuaForaDaLinhaDeFecho) {
    const CasoMarca& c = GetParam();
    Itens(c.itens);
    Pedido(Texto(c.observacao));
    const charprint::Documento doc = Imprime(kRavelost, "RDprint1");
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.row_text(1, c.linha_do_fecho), "  " + std::string(90, '*'));
    EXPECT_EQ(doc.row_text(1, 22), "   CONTINUA...");
    EXPECT_EQ(DesdeColuna(doc.row_text(2, 12), 4), Texto(c.observacao).substr(86 * (21 - c.linha_do_fecho), 86));
}

INSTANTIATE_TEST_SUITE_P(Casos, RavelostMarcaTest,
                         ::testing::Values(CasoMarca{"NoveItens", 9, 50, 21},
                                           // one observation line fits on row 21
                                           CasoMarca{"OitoItensDuasLinhas", 8, 100, 20}),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- Trenvik's parties, split texts and copies

struct CasoTrenvik {
    const char* nome;
    const char* remetente;   // edit_remetente
    const char* embarcador;  // edit_embarcador
    bool desdobramento;      // CheckBox2, its edits filled
    const char* vias;        // edVias
    std::vector<std::string> linhas;  // (27, 90), (28, 28) to 89, (29, 35) to 89, (29, 90), (33, 71), (35, 54) to 91
};
void PrintTo(const CasoTrenvik& c, std::ostream* os) { *os << c.nome; }

class TrenvikPartesTest : public TrenvikRavelostTest, public ::testing::WithParamInterface<CasoTrenvik> {};

TEST_P(TrenvikPartesTest, RodapeDaUltimaPagina) {
    const CasoTrenvik& c = GetParam();
    Itens(1);
    form_->edit_remetente->SetText(c.remetente);
    form_->edit_embarcador->SetText(c.embarcador);
    form_->CheckBox2->SetChecked(c.desdobramento);
    form_->edtRemetente->SetText("REMETENTE DESDOBRADO");
    form_->edtEmbarcador->SetText("");
    form_->edtMarca->SetText("MARCA DESDOBRADA");
    form_->edtEstabelecimentoOrigem->SetText("ORIGEM DESDOBRADA");
    form_->edtPontoEmbarque->SetText("PONTO DE EMBARQUE DESDOBRADO");
    form_->edVias->SetText(c.vias);
    const charprint::Documento doc = Imprime(kTrenvik, "RDprint1");
    auto trecho = [&](int linha, int de, int ate) { return rtl::Trim(doc.text_at(1, linha, de, ate - de + 1)); };
    EXPECT_EQ((std::vector<std::string>{DesdeColuna(doc.row_text(1, 27), 90), trecho(28, 28, 89), trecho(29, 35, 89),
                                        DesdeColuna(doc.row_text(1, 29), 90), trecho(33, 71, 80),
                                        trecho(35, 54, 91)}),
              c.linhas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TrenvikPartesTest,
    ::testing::Values(
        // nothing typed: the shipper is the sender column again, not EMBARCADOR
        CasoTrenvik{"NadaDigitado", "", "", false, "0",
                    {"1234 - REMETENTE DA LINHA", "TRENVIK - S.I.F.: 1234", "UNIDADE DA LINHA",
                     "1234 - REMETENTE DA LINHA", "", "PONTO DA LINHA"}},
        // blanks count as nothing; typed texts print as typed
        CasoTrenvik{"DigitadosComoDigitados", "   ", " EMBARCADOR DIGITADO", false, "2",
                    {"1234 - REMETENTE DA LINHA", "TRENVIK - S.I.F.: 1234", "UNIDADE DA LINHA",
                     "1234 -  EMBARCADOR DIGITADO", "02", "PONTO DA LINHA"}},
        // the split's edits, even empty, over every value; the boarding
        // point cut to 21
        CasoTrenvik{"Desdobramento", "REMETENTE DIGITADO", "", true, "123",
                    {"REMETENTE DESDOBRADO", "MARCA DESDOBRADA", "ORIGEM DESDOBRADA", "", "123",
                     "PONTO DE EMBARQUE DES"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Ravelost's issue date, inside the host's transaction

struct CasoData {
    const char* nome;
    rtl::TDateTime digitada;
    bool servidor_recusa;
    const char* linha_da_data;  // row 34 from column 66
};
void PrintTo(const CasoData& c, std::ostream* os) { *os << c.nome; }

class RavelostDataTest : public TrenvikRavelostTest, public ::testing::WithParamInterface<CasoData> {
protected:
    rtl::ScopedClock relogio_{std::make_shared<rtl::FixedClock>(rtl::EncodeDate(2026, 8, 20))};
};

// What the host wrote before the print stays, it goes on writing after it
// and its commit keeps both.
TEST_P(RavelostDataTest, DigitadaFaturamentoOuHoje) {
    const CasoData& c = GetParam();
    exec("INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, codigo_empresa, data_emissao)"
         " VALUES (1, 1, '2026-03-09 17:40:00')");
    if (c.servidor_recusa) ServidorRecusaFaturamento();
    Itens(1);
    form_->edit_data_emissao->SetDate(c.digitada);
    NaTransacaoDoHost(*db_, [&] {
        const charprint::Documento doc = Imprime(kRavelost, "RDprint1");
        EXPECT_EQ(DesdeColuna(doc.row_text(1, 34), 66), c.linha_da_data);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RavelostDataTest,
    ::testing::Values(CasoData{"Digitada", rtl::EncodeDate(2026, 1, 9), false, "09   Janeiro           26"},
                      CasoData{"FaturamentoDaEmpresa", 0, false, "09   Março             26"},
                      CasoData{"ServidorRecusaHoje", 0, true, "20   Agosto            26"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- printer settings and fonts

// Ravelost sets its component to 44 x 94 at 10 cpi, and prints the
// description compressed, the rest in that default font.
TEST_F(TrenvikRavelostTest, RavelostAjustaORDprint1) {
    form_->RDprint1->FonteTamanhoPadrao(TFonteTamanhoPadrao::S17cpp);
    Itens(1);
    const charprint::Documento doc = Imprime(kRavelost, "RDprint1");
    EXPECT_EQ(form_->RDprint1->TamanhoQteLinhas(), 44);
    EXPECT_EQ(form_->RDprint1->TamanhoQteColunas(), 94);
    EXPECT_EQ(form_->RDprint1->FonteTamanhoPadrao(), TFonteTamanhoPadrao::S10cpp);
    EXPECT_EQ(form_->RDprint2->TamanhoQteColunas(), 160) << "the other component as the host left it";
    const charprint::TFonte padrao = charprint::resolver({}, TFonteTamanhoPadrao::S10cpp);
    const charprint::TFonte comprimida =
        charprint::resolver({charprint::TTipoFonte::comp17}, TFonteTamanhoPadrao::S10cpp);
    EXPECT_EQ(doc.font_at(1, 12, 4), comprimida) << "description";
    EXPECT_EQ(doc.font_at(1, 12, 64), padrao) << "weight";
    EXPECT_EQ(doc.font_at(1, 24, 12), padrao) << "invoices";
    EXPECT_EQ(doc.font_at(1, 34, 47), comprimida) << "boarding point";
}

// Both Trenvik layouts set RDprint2 to 17 cpi and nothing else; Trenvik
// prints the copies in RDprint1's default font, the rest in its font sets.
TEST_F(TrenvikRavelostTest, TrenvikAjustaORDprint2) {
    for (const Rotina rotina : {kTrenvik, kPara}) {
        form_->RDprint2->FonteTamanhoPadrao(TFonteTamanhoPadrao::S10cpp);
        Itens(1);
        form_->edVias->SetText("3");
        const charprint::Documento doc = Imprime(rotina, rotina == kTrenvik ? "RDprint1" : "RDprint2");
        EXPECT_EQ(form_->RDprint2->FonteTamanhoPadrao(), TFonteTamanhoPadrao::S17cpp);
        EXPECT_EQ(form_->RDprint2->TamanhoQteLinhas(), 66);
        EXPECT_EQ(form_->RDprint1->FonteTamanhoPadrao(), TFonteTamanhoPadrao::S10cpp);
        if (rotina != kTrenvik) continue;
        using charprint::TTipoFonte;
        EXPECT_EQ(doc.font_at(1, 33, 71), charprint::resolver({}, TFonteTamanhoPadrao::S10cpp)) << "copies";
        EXPECT_EQ(doc.font_at(1, 15, 6), charprint::resolver({TTipoFonte::comp17}, TFonteTamanhoPadrao::S10cpp));
        EXPECT_EQ(doc.font_at(1, 35, 92), charprint::resolver({TTipoFonte::normal}, TFonteTamanhoPadrao::S10cpp));
    }
}

// No items: no item line and no closing line; the observation from the
// first row, the temperature line under it, one footer with zero totals.
TEST_F(TrenvikRavelostTest, TrenvikSemItens) {
    Itens(0);
    form_->Memo1->SetText("CARGA LACRADA.");
    const charprint::Documento doc = Imprime(kTrenvik, "RDprint1");
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(doc.row_text(1, 15), "     CARGA LACRADA.");
    EXPECT_EQ(doc.row_text(1, 16), "     " + std::string(kTemp));
    EXPECT_EQ(rtl::Trim(doc.text_at(1, 25, 68, 34)), "0,000               0,00");
}

}  // namespace
}  // namespace certificados
