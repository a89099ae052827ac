// Rules of the per-order certificates shown on parts of the page: where the
// items, fillers and observation slices fall, the lot marking, the empty
// order and the single-value rules of the members.
#include "tests/printing/certificates/certificado_fixture.hpp"

#include "platform/data/errors.hpp"
#include "platform/rtl/exceptions.hpp"

namespace certificados::teste {
namespace {

class CalbrioRegrasTest : public CertificadoTest {
protected:
    // One letter per row of the item area (rows 16 to 33 of Calbrio's edible
    // page): i item line, x filler, o observation slice, . nothing.
    static std::string area(const charprint::Documento& doc, int pagina) {
        std::string out;
        for (int row = 16; row <= 33; ++row) {
            const std::string texto = doc.row_text(pagina, row);
            if (texto.empty()) out += '.';
            else if (texto.rfind("       CORTE", 0) == 0) out += 'i';
            else if (texto == "       " + std::string(120, 'x')) out += 'x';
            else out += 'o';
        }
        return out;
    }
};

struct CasoArea {
    const char* nome;
    int itens;
    std::size_t observacao;         // characters of the order's observation
    std::vector<std::string> paginas;  // area() of each page
};

class AreaDeItensTest : public CalbrioRegrasTest, public ::testing::WithParamInterface<CasoArea> {};

TEST_P(AreaDeItensTest, ItensEnchimentoEObservacao) {
    const CasoArea c = GetParam();
    Item base;
    base.observacao = std::string(c.observacao, 'O');
    gravar(itens(c.itens, base));
    preparar({100});
    const charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioCalbrio);
    ASSERT_EQ(doc.page_count(), static_cast<int>(c.paginas.size())) << c.nome;
    for (int p = 1; p <= doc.page_count(); ++p) {
        EXPECT_EQ(area(doc, p), c.paginas[static_cast<std::size_t>(p - 1)]) << c.nome << ", página " << p;
        // every page carries its footer (place and date on row 50)
        EXPECT_NE(doc.row_text(p, 50), "") << c.nome << ", página " << p;
    }
}

const std::string I17 = std::string(17, 'i');
const std::string I18 = std::string(18, 'i');

INSTANTIATE_TEST_SUITE_P(
    Calbrio, AreaDeItensTest,
    ::testing::Values(
        CasoArea{"tres itens sem observacao", 3, 0, {"iii" + std::string(15, 'x')}},
        CasoArea{"cinco itens e 150 caracteres", 5, 150, {"iiiii" + std::string(11, 'x') + "oo"}},
        CasoArea{"um caractere segue o ultimo item", 3, 1, {"iiio" + std::string(14, '.')}},
        CasoArea{"exatamente L - k itens", 17, 50, {I17 + "o"}},
        CasoArea{"exatamente L itens sem observacao", 18, 0, {I18}},
        CasoArea{"18 itens e uma linha", 18, 50, {I17 + "o", "i" + std::string(16, 'x') + "o"}},
        CasoArea{"35 itens e uma linha", 35, 50, {I17 + "o", I18, std::string(17, 'x') + "o"}},
        // 3000 characters: 25 slices and no block; 15 follow the items, the
        // rest go to a new page after one filler line (fill = R0)
        CasoArea{"mais de 960 caracteres", 3, 3000,
                 {"iii" + std::string(15, 'o'), "x" + std::string(10, 'o') + std::string(7, '.')}}),
    [](const ::testing::TestParamInfo<CasoArea>& info) { return NomeDeTeste(info.param.nome); });

TEST_F(CalbrioRegrasTest, PedidoSemProdutosMostraMensagemEAbortaSemImprimirNemMarcar) {
    Item base;
    base.pedido = 300;
    gravar(itens(2, base));
    preparar({300});
    espera_sem_produtos(ImprimeCertificadoSanitarioCalbrio);
    ASSERT_EQ(usuario_.Dialogs().size(), 1u);
    EXPECT_EQ(usuario_.LastDialog().buttons, forms::TMsgDlgButtons{forms::mbOK});
}

// The edible test runs on the order the items stand on when the layout is
// called, not on the first row: standing on an order without invoices aborts
// even though the first row's order has some.
TEST_F(CalbrioRegrasTest, TesteComestivelUsaALinhaCorrenteAntesDeFirst) {
    usuario_.AnswerDialog(forms::mrOk, "Não há produtos para imprimir!");
    gravar(itens(1));
    Item outro;
    outro.pedido = 300;
    gravar(itens(1, outro));
    preparar({100, 300});
    form_->Q_ItensImpressao->Last();
    TF_CertificadoInspecao* variavel_do_host = form_;
    EXPECT_THROW(ImprimeCertificadoSanitarioCalbrio(&variavel_do_host), rtl::EAbort);
}

struct CasoLote {
    int item_index;
    const char* marca;
};

class MarcacaoDeLotesTest : public CalbrioRegrasTest, public ::testing::WithParamInterface<CasoLote> {};

TEST_P(MarcacaoDeLotesTest, MarcaSoOsLotesDoPedidoEProdutoComOSifDaEmpresa) {
    gravar(itens(2));  // two rows of the same order and product: marked twice, same values
    form_->AdrockRadioGroup1->SetItemIndex(GetParam().item_index);
    preparar({100});
    imprimir(ImprimeCertificadoSanitarioCalbrio);
    EXPECT_EQ(lote(1), GetParam().marca);
    EXPECT_EQ(lote(2), "X 7") << "another inspection service keeps its values";
    EXPECT_EQ(lote(3), "- -") << "a product of the order that was not printed";
    EXPECT_EQ(lote(4), "- -") << "another order";
}

INSTANTIATE_TEST_SUITE_P(TiposDeDocumento, MarcacaoDeLotesTest,
                         ::testing::Values(CasoLote{0, "G 4521"}, CasoLote{1, "C 4521"}, CasoLote{2, "C 4521"}),
                         [](const ::testing::TestParamInfo<CasoLote>& info) {
                             return "ItemIndex" + std::to_string(info.param.item_index);
                         });

// Oltruva keeps the first 36 characters of the consignee; a consignee typed
// as blanks prints blanks (not the row's, not "DIVERSOS").
TEST_F(CalbrioRegrasTest, ConsignatarioCortadoNaOltruvaEBrancosDigitados) {
    Item base;
    base.consignatario = "DISTRIBUIDORA DE ALIMENTOS DO VALE DO ITAJAI";
    gravar(itens(1, base));
    preparar({100});
    charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioCalbrioOltruva);
    EXPECT_EQ(doc.row_text(1, 42).substr(111), "DISTRIBUIDORA DE ALIMENTOS DO VALE D");

    form_->Q_ItensImpressao->Close();
    form_->Q_Empresa->Close();
    form_->edit_consignatario->SetText("   ");
    // what the host does before each document: the decision of the last one
    // would otherwise stay
    form_->ImprimeDiversos = false;
    form_->DiversosVerificado = false;
    form_->QuantidadeSelecionada = 2;
    form_->ConsignatarioInicial = "OUTRO";
    form_->DestinoInicial = "OUTRO";
    preparar({100});
    doc = imprimir(ImprimeCertificadoSanitarioCalbrio);
    EXPECT_EQ(doc.row_text(1, 39), "                                    CALBRIO");
    EXPECT_EQ(doc.row_text(1, 43).substr(105), "DIVERSOS") << "the destination still follows ImprimeDiversos";
}

// Oltruva's other geometry moves the seal number to 115 in the footer of a
// page break between items and the consignee (when not typed) to 115 in the
// last footer; everything else stays at 112.
TEST_F(CalbrioRegrasTest, OltruvaOutraMoveLacreNaQuebraEConsignatarioNoFim) {
    Item base;
    base.pedido = 200;
    base.produto = 20;
    gravar(itens(17, base));
    preparar({200});
    const charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioCalbrioOltruva);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, 48, 112, 11), "   L-778899");
    EXPECT_EQ(doc.text_at(1, 42, 112, 12), "SUPERMERCADO");
    EXPECT_EQ(doc.text_at(2, 48, 112, 8), "L-778899");
    EXPECT_EQ(doc.text_at(2, 42, 112, 15), "   SUPERMERCADO");
    EXPECT_EQ(doc.text_at(2, 46, 112, 14), "SAO PAULO - SP");
    // the degrees column of the other geometry is 130, the city's 62
    EXPECT_EQ(doc.text_at(2, 53, 62, 30), std::string(18, ' ') + "CHAPECÓ - SC");
}

TEST_F(CalbrioRegrasTest, OltruvaOutraConsignatarioDigitadoFicaEm112) {
    Item base;
    base.pedido = 200;
    base.produto = 20;
    gravar(itens(1, base));
    form_->edit_consignatario->SetText("CLIENTE DIGITADO");
    preparar({200});
    const charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioCalbrioOltruva);
    EXPECT_EQ(doc.text_at(1, 42, 112, 16), "CLIENTE DIGITADO");
}

// The marks belong to the transaction of the shared connection: the layout
// commits nothing, so the host's rollback takes them back.
TEST_F(CalbrioRegrasTest, MarcacaoFicaNaTransacaoDaConexao) {
    gravar(itens(1));
    preparar({100});
    db_->StartTransaction();
    imprimir(ImprimeCertificadoSanitarioCalbrio);
    data::TQuery na_conexao;
    na_conexao.SQL.Add("SELECT tipo_documento || ' ' || numero_documento FROM zavro_pcp.lote_entrada WHERE id_lote_entrada = 1");
    na_conexao.Open();
    EXPECT_EQ(na_conexao.Fields(0).AsString(), "C 4521");
    na_conexao.Close();
    EXPECT_EQ(lote(1), "- -") << "not visible to another session before the host commits";
    db_->Rollback();
    EXPECT_EQ(lote(1), "- -");
}

// A column missing from the items query fails the print with the kit's
// error; the lines already sent stay in the job and the lots stay marked.
TEST_F(CalbrioRegrasTest, CampoAusenteInterrompeAImpressao) {
    gravar(itens(2));
    form_->Q_ItensImpressao->SQL.SetStrings(0, "SELECT I.*, NULL AS X FROM (SELECT ordem, sequencial_pedido, sequencial_produto,"
                                                " descricao, peso, quantidade, natureza_volume, consignatario, destino,"
                                                " embarcador, remetente, data_emissao, observacao_certificado, notas,"
                                                " ponto_embarque, marca, estabelecimento_origem, sif, numero_lacre"
                                                " FROM cert_teste.itens) I");
    preparar({100});
    TF_CertificadoInspecao* variavel_do_host = form_;
    EXPECT_THROW(ImprimeCertificadoSanitarioCalbrio(&variavel_do_host), data::EDatabaseError);
    const charprint::Impressao impressao = trabalho_.Fechar();
    EXPECT_EQ(impressao.documento("RDprint1").row_text(1, 17).substr(0, 25), "       CORTE CONGELADO 02");
    EXPECT_EQ(lote(1), "C 4521");
}

TEST_F(CalbrioRegrasTest, FormularioAusenteEUmErroClaro) {
    TF_CertificadoInspecao* nenhum = nullptr;
    EXPECT_THROW(ImprimeCertificadoSanitarioCalbrio(&nenhum), rtl::Exception);
    EXPECT_THROW(ImprimeCertificadoSanitarioCalbrio(nullptr), rtl::Exception);
}

}  // namespace
}  // namespace certificados::teste
