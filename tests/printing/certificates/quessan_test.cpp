// The Quessan certificate, the first layout of the compact engine: whole
// pages compared with pages composed by hand from its row and column tables
// (golden/), the products check over the orders in key 0, and the lots of
// all those orders marked once.
//
// Reading the golden pages: the edible page moves weight, quantity, package
// kind and degrees 4 columns left (weight from 72, quantity from 92, kind
// at 109); 1.234,500 is 9 characters right-aligned in 15, so it starts 6
// columns right of its column, 50,00 4 right in 9. Every footer starts on
// row 25: the edible page's last item row is 24, the other page's 23 and its
// footer moves the row down one first. The date is today's (20 August 2026).
#include "tests/printing/certificates/certificado_fixture.hpp"

#include "platform/rtl/exceptions.hpp"

#include "printing/certificates/consultas_certificado.hpp"
#include "printing/certificates/quessan.hpp"

namespace certificados::teste {
namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

// 135 characters: with "OBS: " in front, 140, one slice of 132 and one of 8.
const std::string kObservacao =
    "PRODUTO INSPECIONADO PELO SERVICO DE INSPECAO FEDERAL E APROVADO PARA O CONSUMO HUMANO. TRANSPORTAR SOB "
    "REFRIGERACAO CONSTANTE 0 A 4 C.";

class QuessanTest : public CertificadoTest {
protected:
    rtl::ScopedClock relogio_{std::make_shared<rtl::FixedClock>(EncodeDate(2026, 8, 20) + EncodeTime(15, 0, 0, 0))};
};

// Edible (order 100): items on rows 15 to 17, the fill of 132 "*" at column
// 4 on rows 18 to 24, the footer from row 25 with the totals of the three
// items (quantity with three decimals), the plant's block at column 33 on
// rows 27 to 30 (no establishment: brand, " - S.I.F " and the row's SIF),
// the seal time and seal on row 31, the parties at column 89, copies "00"
// on row 33 (printed at 0), the city with a comma right-aligned in 30 from
// column 62 and the date at 94, 107 and 130 on row 35.
TEST_F(QuessanTest, ComestivelTresItens) {
    ASSERT_EQ(kObservacao.size(), 135u);
    gravar(itens(3));
    form_->edSerie->SetText("1");
    form_->edGrau1->SetText("-18");
    form_->AdrockDateTimeEdit3->SetTime(EncodeTime(8, 30, 0, 0));
    preparar({100});
    comparar(imprimir(ImprimeCertificadoSanitarioQuessan), "quessan_comestivel_3_itens.txt");
}

// Eleven edible items and a 140-character observation: page 1 holds items 1
// to 10 (rows 15 to 24), its footer with their totals and "CONTINUA..." on
// row 25, column 124. Page 2: the eleventh item on row 15, the observation
// on rows 16 and 17 (the second slice 8 characters and 124 "*"), fill on 18
// to 24 and the footer with the totals of that one item.
TEST_F(QuessanTest, ComestivelOnzeItensEObservacaoEmDuasPaginas) {
    gravar(itens(11));
    form_->Memo1->SetText(kObservacao);
    form_->edVias->SetText("3");
    preparar({100});
    comparar(imprimir(ImprimeCertificadoSanitarioQuessan), "quessan_comestivel_11_itens.txt");

    // the form keeps the first row's values and the totals of the last page
    EXPECT_EQ(form_->ConsignatarioPrimeiroItem, "SUPERMERCADO BOA COMPRA LTDA");
    EXPECT_EQ(form_->DestinoPrimeiroItem, "SAO PAULO - SP");
    EXPECT_DOUBLE_EQ(form_->TotalQuantidade, 50);
    EXPECT_DOUBLE_EQ(form_->TotalPeso, 1234.5);
    EXPECT_TRUE(form_->DiversosVerificado);
    EXPECT_TRUE(form_->Q_ItensImpressao->Eof());
}

// Inedible (order 200): items on rows 12 to 14, fill on 15 to 23, the
// footer moved down to row 25 with the columns unshifted, no plant block,
// no copies and no city; the date at 75, 103 and 121. The transfer split
// is ticked: the split sender and shipper print; the typed consignee too.
TEST_F(QuessanTest, NaoComestivelTresItensComDesdobramento) {
    Item base;
    base.pedido = 200;
    base.produto = 20;
    gravar(itens(3, base));
    form_->CheckBox2->SetChecked(true);
    form_->edtRemetente->SetText("REMETENTE TRANSF");
    form_->edtEmbarcador->SetText("EMBARCADOR TRANSF");
    form_->edtMarca->SetText("MARCA TRANSF");
    form_->edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
    form_->edVias->SetText("2");
    preparar({200});
    comparar(imprimir(ImprimeCertificadoSanitarioQuessan), "quessan_nao_comestivel_3_itens.txt");
}

// The products check over key 0 has no order of its own: an edible product
// anywhere among the orders selects the edible geometry. The per-order
// check of the Calbrio family decides the same way.
struct CasoComestivel {
    const char* nome;
    std::vector<int> pedidos;
    std::optional<double> esperado;
};
void PrintTo(const CasoComestivel& c, std::ostream* os) { *os << c.nome; }
class VerificacaoDeProdutosTest : public QuessanTest, public ::testing::WithParamInterface<CasoComestivel> {};

TEST_P(VerificacaoDeProdutosTest, UmProdutoComestivelDecide) {
    const CasoComestivel c = GetParam();
    // order 400: an inedible product, another without the flag, an edible one
    exec("INSERT INTO zavro_ven.pedido (sequencial_pedido, codigo_empresa) VALUES (400, 1);"
         "INSERT INTO zavro_mat.nota_saida (sequencial_nota_saida, sequencial_pedido) VALUES (700, 400);"
         "INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto)"
         "  VALUES (700, 20), (700, 21), (700, 11)");
    U_ZAVRO::LimpaClausulaIn(0);
    for (int p : c.pedidos) U_ZAVRO::InsereClausulaIn(0, p);
    EXPECT_EQ(ComestivelDosPedidos("/*PRG#8641*/"), c.esperado) << c.nome;
    if (c.pedidos.size() == 1) {
        EXPECT_EQ(ComestivelDoPedido(c.pedidos[0]), c.esperado) << c.nome;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacaoDeProdutosTest,
    ::testing::Values(CasoComestivel{"so comestiveis", {100}, 1.0},
                      CasoComestivel{"nao comestivel e sem marca", {200}, 0.0},
                      CasoComestivel{"pedido com os dois", {400}, 1.0},
                      CasoComestivel{"pedidos de cada um", {200, 100}, 1.0},
                      CasoComestivel{"sem nota", {300}, std::nullopt}),
    [](const ::testing::TestParamInfo<CasoComestivel>& info) { return NomeDeTeste(info.param.nome); });

TEST_F(QuessanTest, PedidoComestivelEOutroNaoImprimemNaGeometriaComestivel) {
    Item inedito;
    inedito.pedido = 200;
    inedito.produto = 20;
    inedito.descricao = "MIUDOS";
    Item comestivel;
    comestivel.descricao = "PICANHA";
    gravar({inedito, comestivel});
    preparar({100, 200});
    const charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioQuessan);
    EXPECT_EQ(doc.text_at(1, 15, 4, 6), "MIUDOS");
    EXPECT_EQ(doc.row_text(1, 12), "");
}

// The lots of every order in key 0 are marked once, before anything is
// printed, with the kind of the form's document and its number; a lot of
// another inspection service and the lots of an order outside key 0 keep
// theirs. An empty items query marks nothing (the page still prints).
struct CasoLotes {
    const char* nome;
    int tipo;             // ItemIndex of AdrockRadioGroup1
    bool com_itens;
    std::vector<std::string> lotes;  // lots 1 to 4 afterwards
};
void PrintTo(const CasoLotes& c, std::ostream* os) { *os << c.nome; }
class LotesDaChaveZeroTest : public QuessanTest, public ::testing::WithParamInterface<CasoLotes> {};

TEST_P(LotesDaChaveZeroTest, TodosOsLotesDaChaveZeroDeUmaVez) {
    const CasoLotes c = GetParam();
    if (c.com_itens) gravar(itens(2));
    form_->AdrockRadioGroup1->SetItemIndex(c.tipo);
    preparar({100});
    const charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioQuessan);
    EXPECT_EQ(doc.page_count(), 1) << c.nome;
    EXPECT_EQ((std::vector<std::string>{lote(1), lote(2), lote(3), lote(4)}), c.lotes) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LotesDaChaveZeroTest,
    ::testing::Values(CasoLotes{"guia", 0, true, {"G 4521", "X 7", "G 4521", "- -"}},
                      CasoLotes{"certificado sanitario", 1, true, {"C 4521", "X 7", "C 4521", "- -"}},
                      CasoLotes{"certificado adicional", 2, true, {"C 4521", "X 7", "C 4521", "- -"}},
                      CasoLotes{"sem itens", 1, false, {"- -", "X 7", "- -", "- -"}}),
    [](const ::testing::TestParamInfo<CasoLotes>& info) { return NomeDeTeste(info.param.nome); });

// The marks belong to the host's transaction: its rollback undoes them.
TEST_F(QuessanTest, MarcasDesfeitasComORollbackDoHost) {
    gravar(itens(2));
    preparar({100});
    db_->StartTransaction();
    imprimir(ImprimeCertificadoSanitarioQuessan);
    data::TQuery q;
    q.SQL.Add("SELECT TIPO_DOCUMENTO FROM ZAVRO_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 1");
    q.Open();
    EXPECT_EQ(q.FieldByName("TIPO_DOCUMENTO").AsString(), "C") << "marked inside the transaction";
    q.Close();
    db_->Rollback();
    EXPECT_EQ(lote(1), "- -");
    EXPECT_EQ(lote(3), "- -");
}

// No invoice item for the orders: the message, a silent abort, nothing
// printed and nothing marked.
TEST_F(QuessanTest, SemProdutosMostraAMensagemEAborta) {
    gravar(itens(2));
    preparar({300});
    espera_sem_produtos(ImprimeCertificadoSanitarioQuessan);
    ASSERT_EQ(usuario_.Dialogs().size(), 1u);
    EXPECT_EQ(lote(1), "- -");
    EXPECT_EQ(lote(3), "- -");
}

}  // namespace
}  // namespace certificados::teste
