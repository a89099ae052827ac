// Rules of the per-order transit guides shown on parts of the page: where
// items, fillers and observation slices fall (the texts no block was
// reserved for included), the lots of the first row, the page set-up before
// or after the edible test, the year column of the last footer, the
// statements' tags and the edible check.
#include "tests/printing/certificates/certificado_fixture.hpp"

#include <gmock/gmock.h>

#include "platform/rtl/exceptions.hpp"
#include "printing/certificates/motor_por_pedido.hpp"
#include "printing/certificates/regras_por_pedido.hpp"
#include "printing/transit_guides/guias_por_pedido.hpp"

namespace certificados::teste {
namespace {

using guias_transito::ImprimeGuiaTransitoCalbrio;
using guias_transito::ImprimeGuiaTransitoCalbrioNarvic;
using guias_transito::ImprimeGuiaTransitoCalbrioVellos;
using guias_transito::ImprimeGuiaTransitoEstulla;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class GuiaTest : public CertificadoTest {
protected:
    // The company's IMPRIME_DADOS_CERTIFICADO, then what the host does
    // before a guide.
    void preparar_guia(const std::vector<int>& pedidos, int dados = 0) {
        imprime_dados(dados);
        form_->AdrockRadioGroup1->SetItemIndex(0);
        preparar(pedidos);
    }
};

// ---- the item area

struct CasoArea {
    const char* nome;
    Rotina rotina;
    int r0, l;  // the area of the geometry the items select
    int itens;
    std::string primeira;  // the first row's observation
    std::string ultima;    // the last row's (the rows mix orders when it differs)
    std::vector<std::string> paginas;  // AreaDeItens() of each page
};
void PrintTo(const CasoArea& c, std::ostream* os) { *os << c.nome; }

class AreaDaGuiaTest : public GuiaTest, public ::testing::WithParamInterface<CasoArea> {};

TEST_P(AreaDaGuiaTest, ItensEnchimentoEObservacao) {
    const CasoArea& c = GetParam();
    std::vector<Item> linhas = itens(c.itens);
    for (Item& i : linhas) i.observacao = c.primeira;
    if (c.ultima != c.primeira) {
        linhas.back().pedido = 200;
        linhas.back().observacao = c.ultima;
    }
    gravar(linhas);
    preparar_guia({100, 200});
    EsperaAreas(imprimir(c.rotina), c.r0, c.l, c.paginas, c.nome);
}

const std::string O(std::size_t n) { return std::string(n, 'O'); }
std::string Rep(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

INSTANTIATE_TEST_SUITE_P(
    Guias, AreaDaGuiaTest,
    ::testing::Values(
        // a single character reserves the last row of the area
        CasoArea{"calbrio um caractere na ultima linha", ImprimeGuiaTransitoCalbrio, 17, 18, 3, "A", "A",
                 {"iii" + Rep(14, 'x') + "o"}},
        CasoArea{"calbrio 16 itens e 200 caracteres", ImprimeGuiaTransitoCalbrio, 17, 18, 16, O(200), O(200),
                 {Rep(16, 'i') + "oo"}},
        CasoArea{"calbrio 17 itens e 200 caracteres", ImprimeGuiaTransitoCalbrio, 17, 18, 17, O(200), O(200),
                 {Rep(16, 'i') + "oo", "i" + Rep(15, 'x') + "oo"}},
        CasoArea{"calbrio 19 itens sem observacao", ImprimeGuiaTransitoCalbrio, 17, 18, 19, "", "",
                 {Rep(18, 'i'), "i" + Rep(17, 'x')}},
        // longer than eight slices: no block; 25 slices follow the items
        // and go on after one filler line of a continuation page
        CasoArea{"calbrio mais de 960 caracteres", ImprimeGuiaTransitoCalbrio, 17, 18, 3, O(3000), O(3000),
                 {"iii" + Rep(15, 'o'), "x" + Rep(10, 'o') + Rep(7, '.')}},
        // Estulla's slices are of 131: 1048 characters still take a block
        // of 8, 1049 none
        CasoArea{"estulla 1048 caracteres", ImprimeGuiaTransitoEstulla, 17, 14, 3, O(1048), O(1048),
                 {"iii" + Rep(3, 'x') + Rep(8, 'o')}},
        CasoArea{"estulla 1049 caracteres", ImprimeGuiaTransitoEstulla, 17, 14, 3, O(1049), O(1049),
                 {"iii" + Rep(9, 'o') + ".."}},
        // the first row has no observation, the last has one: it follows
        // the last item line, on a continuation page when the area is full
        CasoArea{"linhas de dois pedidos", ImprimeGuiaTransitoCalbrio, 17, 18, 3, "", O(200),
                 {"iii" + Rep(2, 'o') + Rep(13, '.')}},
        CasoArea{"linhas de dois pedidos e a area cheia", ImprimeGuiaTransitoCalbrio, 17, 18, 36, "", O(200),
                 {Rep(18, 'i'), Rep(18, 'i'), "x" + Rep(2, 'o') + Rep(15, '.')}},
        // Narvic's continuation page fills one row lower; a block of one row
        // keeps its row there, so the text gets printed and the guide ends
        CasoArea{"narvic bloco de uma linha e continuacao", ImprimeGuiaTransitoCalbrioNarvic, 17, 12, 23, O(100),
                 O(100), {Rep(11, 'i') + "o", Rep(12, 'i'), Rep(11, 'x') + "o"}},
        CasoArea{"narvic bloco de duas linhas e continuacoes", ImprimeGuiaTransitoCalbrioNarvic, 17, 12, 22, O(200),
                 O(200), {Rep(10, 'i') + "oo", Rep(12, 'i'), Rep(11, 'x') + "o", Rep(11, 'x') + "o"}}),
    [](const ::testing::TestParamInfo<CasoArea>& info) { return NomeDeTeste(info.param.nome); });

// The Calbrio certificate gets the same ending for the text the first row
// did not have: it used to fill page after page without ever printing it.
TEST_F(GuiaTest, CertificadoComObservacaoSoNaUltimaLinhaTermina) {
    std::vector<Item> linhas = itens(36);
    linhas.back().observacao = O(200);
    gravar(linhas);
    preparar_guia({100});
    const charprint::Documento doc = imprimir(ImprimeCertificadoSanitarioCalbrio);
    ASSERT_EQ(doc.page_count(), 3);
    EXPECT_EQ(AreaDeItens(doc, 3, 16, 18), "x" + Rep(2, 'o') + Rep(15, '.'));
}

// ---- lots

struct CasoLote {
    int item_index;
    int primeiro_produto;
    int lote_marcado, lote_intacto;
    const char* marca;
};
void PrintTo(const CasoLote& c, std::ostream* os) { *os << c.item_index << "/" << c.primeiro_produto; }

class LotesDaGuiaTest : public GuiaTest, public ::testing::WithParamInterface<CasoLote> {};

// Only the lots of the first row's order and product, under the company's
// inspection number, get the document; the order's other product, another
// inspection service and another order keep theirs.
TEST_P(LotesDaGuiaTest, SoOPedidoEProdutoDaPrimeiraLinha) {
    const CasoLote& c = GetParam();
    Item primeiro, segundo;
    primeiro.produto = c.primeiro_produto;
    segundo.produto = c.primeiro_produto == 10 ? 11 : 10;
    gravar(itens(1, primeiro));
    gravar(itens(1, segundo));
    preparar_guia({100});
    form_->AdrockRadioGroup1->SetItemIndex(c.item_index);
    imprimir(ImprimeGuiaTransitoCalbrio);
    EXPECT_EQ(lote(c.lote_marcado), c.marca);
    EXPECT_EQ(lote(c.lote_intacto), "- -");
    EXPECT_EQ(lote(2), "X 7");
    EXPECT_EQ(lote(4), "- -");
}

INSTANTIATE_TEST_SUITE_P(Tipos, LotesDaGuiaTest,
                         ::testing::Values(CasoLote{0, 10, 1, 3, "G 4521"}, CasoLote{0, 11, 3, 1, "G 4521"},
                                           CasoLote{1, 10, 1, 3, "C 4521"}, CasoLote{2, 10, 1, 3, "C 4521"}),
                         [](const ::testing::TestParamInfo<CasoLote>& info) {
                             return "ItemIndex" + std::to_string(info.param.item_index) + "Produto" +
                                    std::to_string(info.param.primeiro_produto);
                         });

// The mark belongs to the connection's transaction: the host's rollback
// takes it back.
TEST_F(GuiaTest, MarcacaoFicaNaTransacaoDaConexao) {
    gravar(itens(1));
    preparar_guia({100});
    db_->StartTransaction();
    imprimir(ImprimeGuiaTransitoEstulla);
    EXPECT_EQ(lote(1), "- -") << "not visible to another session before the host commits";
    db_->Rollback();
    EXPECT_EQ(lote(1), "- -");
}

// ---- the page set-up

const PaginaDaImpressora kPaginaDaEstulla{49, 136, charprint::TTamanhoQteLPP::Oito,
                                          charprint::TFonteTamanhoPadrao::S17cpp};

// Estulla sets its page before the edible test: it stays set after the
// guide, and after an order without products aborted it, when nothing was
// printed or marked. Its date line is on row 49, the page's last.
TEST_F(GuiaTest, EstullaConfiguraAPaginaAntesDoTesteComestivel) {
    gravar(itens(1));
    preparar_guia({100});
    const charprint::Documento doc = imprimir(ImprimeGuiaTransitoEstulla);
    EsperaPagina(*form_->RDprint1, kPaginaDaEstulla);
    EXPECT_EQ(doc.pagina(1).geometria().linhas, 49);
    EXPECT_EQ(doc.text_at(1, 49, 123, 4), "2026");

    form_->RDprint1->TamanhoQteLinhas(66);
    form_->RDprint1->TamanhoQteColunas(160);
    form_->RDprint1->TamanhoQteLPP(charprint::TTamanhoQteLPP::Seis);
    form_->Q_ItensImpressao->Close();
    form_->Q_Empresa->Close();
    Item sem_notas;
    sem_notas.pedido = 300;
    gravar(itens(1, sem_notas));
    exec("UPDATE zavro_pcp.lote_entrada SET tipo_documento = NULL, numero_documento = NULL WHERE id_lote_entrada = 1");
    preparar_guia({300});
    espera_sem_produtos(ImprimeGuiaTransitoEstulla);
    EsperaPagina(*form_->RDprint1, kPaginaDaEstulla);
}

// A layout that sets its page after the test leaves the host's page alone
// when the order has nothing to print.
TEST_F(GuiaTest, ConfiguracaoDepoisDoTesteSoQuandoHaProdutos) {
    using por_pedido::Campo;
    const GeometriaPorPedido geometria{.primeira_linha = 20, .linhas_por_pagina = 10,
                                       .linha_item = {{0, 8, Campo("DESCRICAO")}}, .coluna_observacao = 8,
                                       .rodape = {}};
    LayoutPorPedido layout{.nome = "Teste", .comestivel = geometria, .outra = geometria, .regras = {}};
    layout.regras.pagina = ConfiguracaoDaPagina{.momento = ConfiguracaoDaPagina::Momento::DepoisDoTesteComestivel,
                                                .linhas_por_polegada = charprint::TTamanhoQteLPP::Oito,
                                                .linhas = 57,
                                                .colunas = 155,
                                                .fonte = charprint::TFonteTamanhoPadrao::S20cpp};
    Item sem_notas;
    sem_notas.pedido = 300;
    gravar(itens(1, sem_notas));
    preparar_guia({300});
    espera_sem_produtos([&] { ImprimePorPedido(*form_, layout); });
    EsperaPagina(*form_->RDprint1, kPaginaDoHost);

    form_->Q_ItensImpressao->Close();
    form_->Q_Empresa->Close();
    gravar(itens(1));
    preparar_guia({100});
    ImprimePorPedido(*form_, layout);
    EsperaPagina(*form_->RDprint1,
                 {57, 155, charprint::TTamanhoQteLPP::Oito, charprint::TFonteTamanhoPadrao::S20cpp});
}

// ---- the year of the last footer

struct CasoAno {
    const char* nome;
    Rotina rotina;
    bool comestivel;
    int imprime_dados;
    int itens;      // two pages
    int linha;      // of the date line
    int coluna_pagina_1, coluna_final;
};
void PrintTo(const CasoAno& c, std::ostream* os) { *os << c.nome; }
class AnoDaGuiaTest : public GuiaTest, public ::testing::WithParamInterface<CasoAno> {};

// Only an edible guide's last footer moves the year to 148, and only while
// the company's switch is 1; a page-break footer keeps it at 150.
TEST_P(AnoDaGuiaTest, ColunaDoAnoNoUltimoRodape) {
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(rtl::EncodeDate(2026, 8, 20)));
    const CasoAno& c = GetParam();
    Item base;
    if (!c.comestivel) {
        base.pedido = 200;
        base.produto = 20;
    }
    gravar(itens(c.itens, base));
    preparar_guia({c.comestivel ? 100 : 200}, c.imprime_dados);
    const charprint::Documento doc = imprimir(c.rotina);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(doc.text_at(1, c.linha, c.coluna_pagina_1, 5), "2026 ");
    EXPECT_EQ(doc.text_at(2, c.linha, c.coluna_final, 5), "2026 ");
}

INSTANTIATE_TEST_SUITE_P(
    Guias, AnoDaGuiaTest,
    ::testing::Values(CasoAno{"calbrio_comestivel_1", ImprimeGuiaTransitoCalbrio, true, 1, 19, 51, 150, 148},
                      CasoAno{"calbrio_comestivel_0", ImprimeGuiaTransitoCalbrio, true, 0, 19, 51, 150, 150},
                      CasoAno{"calbrio_outra_1", ImprimeGuiaTransitoCalbrio, false, 1, 18, 50, 150, 150},
                      CasoAno{"narvic_comestivel_1", ImprimeGuiaTransitoCalbrioNarvic, true, 1, 13, 47, 150, 148},
                      CasoAno{"narvic_outra_1", ImprimeGuiaTransitoCalbrioNarvic, false, 1, 13, 47, 150, 150},
                      CasoAno{"vellos_comestivel_1", ImprimeGuiaTransitoCalbrioVellos, true, 1, 19, 50, 150, 148},
                      CasoAno{"vellos_outra_1", ImprimeGuiaTransitoCalbrioVellos, false, 1, 19, 50, 150, 150},
                      CasoAno{"estulla_comestivel_1", ImprimeGuiaTransitoEstulla, true, 1, 15, 49, 123, 123}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- the statements

// Calbrio Vellos tags its edible test and its lot statement for the
// database's statement statistics; Calbrio tags neither.
TEST_F(GuiaTest, EtiquetaDePrograma) {
    ComandosDaSessao comandos(host_.get());
    gravar(itens(1));
    preparar_guia({100});
    imprimir(ImprimeGuiaTransitoCalbrioVellos);
    EXPECT_THAT(comandos.linhas, Contains(AllOf(HasSubstr("SELECT /*PRG# 8273*/ DISTINCT"), HasSubstr("COMESTIVEL"))));
    EXPECT_THAT(comandos.linhas, Contains(AllOf(HasSubstr("/*PRG# 8273*/"), HasSubstr("MARCA_LOTES_ITEM"))));

    comandos.linhas.clear();
    form_->Q_ItensImpressao->Close();
    form_->Q_Empresa->Close();
    preparar_guia({100});
    imprimir(ImprimeGuiaTransitoCalbrio);
    EXPECT_THAT(comandos.linhas, Contains(HasSubstr("MARCA_LOTES_ITEM")));
    EXPECT_THAT(comandos.linhas, Not(Contains(HasSubstr("/*PRG#"))));
}

// An order whose invoices hold edible and inedible products prints on the
// edible page, whatever order the database returns them in.
TEST_F(GuiaTest, ProdutoComestivelEscolheAGeometriaComestivel) {
    exec("INSERT INTO zavro_ven.item_saida_produto (sequencial_nota_saida, sequencial_produto) VALUES (600, 10)");
    Item base;
    base.pedido = 200;
    base.produto = 20;
    gravar(itens(1, base));
    preparar_guia({200});
    const charprint::Documento doc = imprimir(ImprimeGuiaTransitoCalbrio);
    EXPECT_EQ(doc.text_at(1, 36, 30, 4), "4711") << "the edible footer's first row";
    EXPECT_EQ(doc.row_text(1, 35), "");
}

TEST_F(GuiaTest, FormularioAusenteEUmErroClaro) {
    TF_CertificadoInspecao* nenhum = nullptr;
    EXPECT_THROW(ImprimeGuiaTransitoCalbrio(&nenhum), rtl::Exception);
    EXPECT_THROW(ImprimeGuiaTransitoEstulla(nullptr), rtl::Exception);
}

}  // namespace
}  // namespace certificados::teste
