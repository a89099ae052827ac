// The dot-matrix order printout against sheets composed by hand from its
// rows and columns: "PEDIDO" at 2 and the date ending in 80 on the start row
// + 1, a rule, customer at 2 (cut to 49) and seller at 50, address and
// district, city and phone, payment term, a rule, the headings (PRODUTO 2,
// DESCRIÇÃO 10, UNID. 52, QTDE 60, UNITÁRIO ending in 80), a rule, the items
// from start + 10 to start + 27, "**Continua**" ending in 80 on start + 28
// before a continued sheet whose items start at start + 11, the footer at 3
// on start + 28 and + 29; the second order of a 66-line sheet starts at 35.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/charprint/escp.hpp"
#include "platform/charprint/plain_text.hpp"
#include "platform/rtl/utf8.hpp"
#include "sales/orders/impressao_pedido_matricial.hpp"

namespace {

using pedidos::FormatoPagina;
using pedidos::ItemMatricial;
using pedidos::PedidoMatricial;

// A sheet as it should read: texts placed at 1-based columns of 80-column
// rows, later texts over earlier ones, trailing blanks dropped.
struct Trecho {
    int coluna;
    std::string texto;
};
using Folha = std::map<int, std::vector<Trecho>>;

const std::string kRegua = [] {
    std::string r;
    for (int i = 0; i < 80; ++i) r += "─";
    return r;
}();

std::string Texto(const Folha& folha) {
    std::string out;
    const int ultima = folha.empty() ? 0 : folha.rbegin()->first;
    for (int linha = 1; linha <= ultima; ++linha) {
        std::u32string celulas(80, U' ');
        if (auto it = folha.find(linha); it != folha.end())
            for (const Trecho& t : it->second) {
                const std::u32string texto = rtl::utf8::decode(t.texto);
                for (std::size_t i = 0; i < texto.size() && t.coluna - 1 + i < 80; ++i)
                    celulas[t.coluna - 1 + i] = texto[i];
            }
        while (!celulas.empty() && celulas.back() == U' ') celulas.pop_back();
        out += rtl::utf8::encode(celulas) + "\n";
    }
    return out;
}

// The order's head, rows s+1 to s+9, as the layout draws it for order p.
void Cabecalho(Folha& f, int s, std::vector<Trecho> pedido, std::vector<Trecho> cliente, std::vector<Trecho> endereco,
               std::vector<Trecho> cidade, std::vector<Trecho> condicao) {
    f[s + 1] = std::move(pedido);
    f[s + 2] = {{1, kRegua}};
    f[s + 3] = std::move(cliente);
    f[s + 4] = std::move(endereco);
    f[s + 5] = std::move(cidade);
    f[s + 6] = std::move(condicao);
    f[s + 7] = {{1, kRegua}};
    f[s + 8] = {{2, "PRODUTO"}, {10, "DESCRIÇÃO"}, {52, "UNID."}, {60, "QTDE"}, {73, "UNITÁRIO"}};
    f[s + 9] = {{1, kRegua}};
}

void Rodape(Folha& f, int s) {
    f[s + 28] = {{3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"}};
    f[s + 29] = {{3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES"}};
}

PedidoMatricial PedidoBoiGordo() {
    PedidoMatricial p;
    p.numero_pedido = "5001";
    p.data_emissao = "10/03/2026";
    p.codigo_cliente = "300";
    p.nome_cliente = "CASA DE CARNES BOI GORDO LTDA";
    p.vendedor = "SETE";
    p.endereco_numero = "RUA DAS FLORES, 120";
    p.bairro = "CENTRO";
    p.cidade = "SÃO PAULO";
    p.uf = "SP";
    p.fone = "(11) 3333-4444";
    p.condicao_pagamento = "28 - 28 DIAS";
    p.especie_cobranca = "BOLETO";
    p.qtde_decimal = 2;
    p.itens = {{"P1", "ALCATRA KG", "KG", 2.5, 4.9}, {"P2", "CAIXA PICANHA", "CX", 1234.5, 7.75}};
    return p;
}

void FolhaBoiGordo(Folha& f, int s) {
    Cabecalho(f, s, {{2, "PEDIDO 5001"}, {66, "DATA 10/03/2026"}},
              {{2, "CLIENTE    300 - CASA DE CARNES BOI GORDO LTDA"}, {50, "VENDEDOR SETE"}},
              {{2, "ENDERECO   RUA DAS FLORES, 120"}, {50, "BAIRRO   CENTRO"}},
              {{2, "CIDADE     SÃO PAULO-SP"}, {50, "FONE     (11) 3333-4444"}},
              {{2, "COND PAGTO 28 - 28 DIAS - BOLETO"}});
    f[s + 10] = {{2, "P1"}, {10, "ALCATRA KG"}, {52, "KG"}, {60, "2,50"}, {77, "4,90"}};
    f[s + 11] = {{2, "P2"}, {10, "CAIXA PICANHA"}, {52, "CX"}, {60, "1.234,50"}, {77, "7,75"}};
    Rodape(f, s);
}

// A customer whose line runs past 49 characters: cut there, and its last
// character under the seller's, who starts in column 50.
PedidoMatricial PedidoBoaCompra() {
    PedidoMatricial p;
    p.numero_pedido = "5002";
    p.data_emissao = "11/03/2026";
    p.codigo_cliente = "301";
    p.nome_cliente = "SUPERMERCADOS BOA COMPRA DO VALE LTDA";
    p.vendedor = "SETENTA";
    p.endereco_numero = "AV. BRASIL, 9";
    p.bairro = "JARDIM";
    p.cidade = "LONDRINA";
    p.uf = "PR";
    p.fone = "";
    p.condicao_pagamento = "1 - A VISTA";
    p.especie_cobranca = "DEPÓSITO";
    p.qtde_decimal = 3;  // one price with three decimals: every price prints with four
    p.itens = {{"P4", "MIUDOS BOVINOS CONGELADOS EM CAIXAS DE VINTE QUILOS", "KG", 1, 7.125},
               {"P3", "CARCACA", "PC", 0.5, 12.5}};
    return p;
}

void FolhaBoaCompra(Folha& f, int s) {
    Cabecalho(f, s, {{2, "PEDIDO 5002"}, {66, "DATA 11/03/2026"}},
              {{2, "CLIENTE    301 - SUPERMERCADOS BOA COMPRA DO VAL"}, {50, "VENDEDOR SETENTA"}},
              {{2, "ENDERECO   AV. BRASIL, 9"}, {50, "BAIRRO   JARDIM"}},
              {{2, "CIDADE     LONDRINA-PR"}, {50, "FONE"}},
              {{2, "COND PAGTO 1 - A VISTA - DEPÓSITO"}});
    f[s + 10] = {{2, "P4"}, {10, "MIUDOS BOVINOS CONGELADOS EM CAIXAS DE V"}, {52, "KG"}, {60, "1,00"},
                 {75, "7,1250"}};
    f[s + 11] = {{2, "P3"}, {10, "CARCACA"}, {52, "PC"}, {60, "0,50"}, {74, "12,5000"}};
    Rodape(f, s);
}

PedidoMatricial PedidoCurto(const std::string& numero) {
    PedidoMatricial p;
    p.numero_pedido = numero;
    p.data_emissao = "12/03/2026";
    p.codigo_cliente = "302";
    p.nome_cliente = "ACOUGUE";
    p.vendedor = "SETE";
    p.endereco_numero = ", ";
    p.cidade = "";
    p.condicao_pagamento = "1 - A VISTA";
    p.especie_cobranca = "BOLETO";
    p.itens = {{"P1", "ALCATRA KG", "KG", 10, 5}};
    return p;
}

void FolhaCurta(Folha& f, int s, const std::string& numero) {
    Cabecalho(f, s, {{2, "PEDIDO " + numero}, {66, "DATA 12/03/2026"}},
              {{2, "CLIENTE    302 - ACOUGUE"}, {50, "VENDEDOR SETE"}}, {{2, "ENDERECO   ,"}, {50, "BAIRRO"}},
              {{2, "CIDADE     -"}, {50, "FONE"}}, {{2, "COND PAGTO 1 - A VISTA - BOLETO"}});
    f[s + 10] = {{2, "P1"}, {10, "ALCATRA KG"}, {52, "KG"}, {60, "10,00"}, {77, "5,00"}};
    Rodape(f, s);
}

class PedidoMatricialTest : public ::testing::Test {
protected:
    // Prints the orders as the dialog does and returns the component's sheets.
    charprint::Documento Imprime(FormatoPagina formato, const std::vector<PedidoMatricial>& pedidos) {
        charprint::TRDprint rd(trabalho, "RDprint1", pedidos::GeometriaMatricial(formato));
        trabalho.Abrir("Impressão de Pedidos");
        pedidos::ImprimePedidosMatricial(rd, formato, pedidos);
        charprint::Impressao impressao = trabalho.Fechar();
        EXPECT_EQ(impressao.documentos.size(), 1u);
        return impressao.documentos.at(0);
    }

    charprint::Trabalho trabalho;
};

TEST_F(PedidoMatricialTest, OneOrderOnAThirtyThreeLineSheet) {
    const charprint::Documento doc = Imprime(FormatoPagina::UmPorPagina, {PedidoBoiGordo()});
    ASSERT_EQ(doc.page_count(), 1);
    EXPECT_EQ(doc.pagina(1).geometria(),
              (charprint::Geometria{33, 80, charprint::TTamanhoQteLPP::Seis, charprint::TFonteTamanhoPadrao::S10cpp}));
    Folha f;
    FolhaBoiGordo(f, 1);
    EXPECT_EQ(charprint::texto_simples(doc.pagina(1)), Texto(f));

    // The printer gets the accents transliterated, not in its code page.
    const std::string bytes = charprint::escp(doc);
    EXPECT_EQ(bytes.find("DESCRI\x80"), std::string::npos);
    EXPECT_NE(bytes.find("DESCRICAO"), std::string::npos);
    EXPECT_NE(bytes.find("UNITARIO"), std::string::npos);
    EXPECT_NE(bytes.find("SAO PAULO-SP"), std::string::npos);
}

TEST_F(PedidoMatricialTest, TwoOrdersASixtySixLineSheetTheSecondFromRowThirtyFiveAndTheThirdOnANewSheet) {
    const charprint::Documento doc =
        Imprime(FormatoPagina::DoisPorPagina, {PedidoBoiGordo(), PedidoBoaCompra(), PedidoCurto("5003")});
    ASSERT_EQ(doc.page_count(), 2) << "no blank sheet after the last order";
    EXPECT_EQ(doc.pagina(1).geometria().linhas, 66);
    Folha primeira;
    FolhaBoiGordo(primeira, 1);
    FolhaBoaCompra(primeira, 35);
    EXPECT_EQ(charprint::texto_simples(doc.pagina(1)), Texto(primeira));
    Folha segunda;
    FolhaCurta(segunda, 1, "5003");
    EXPECT_EQ(charprint::texto_simples(doc.pagina(2)), Texto(segunda));
}

TEST_F(PedidoMatricialTest, OneOrderAPageStartsEveryOrderOnItsOwnSheet) {
    const charprint::Documento doc =
        Imprime(FormatoPagina::UmPorPagina, {PedidoCurto("6001"), PedidoCurto("6002")});
    ASSERT_EQ(doc.page_count(), 2);
    for (int pagina = 1; pagina <= 2; ++pagina) {
        Folha f;
        FolhaCurta(f, 1, pagina == 1 ? "6001" : "6002");
        EXPECT_EQ(charprint::texto_simples(doc.pagina(pagina)), Texto(f)) << "sheet " << pagina;
    }
}

// Twenty items: eighteen fit (rows 11 to 28); the nineteenth first puts
// "**Continua**" on row 29, where the last sheet has its footer, and goes on
// from row 12 of a new sheet.
TEST_F(PedidoMatricialTest, AnOrderRunningOntoASecondSheet) {
    PedidoMatricial p = PedidoCurto("7001");
    p.itens.clear();
    for (int i = 1; i <= 20; ++i) p.itens.push_back({"C" + std::to_string(i), "CORTE " + std::to_string(i), "CX", 1.0 * i, 2});
    const charprint::Documento doc = Imprime(FormatoPagina::UmPorPagina, {p});
    ASSERT_EQ(doc.page_count(), 2);

    auto item = [](int i) {
        const std::string n = std::to_string(i);
        const std::string q = n + ",00";
        return std::vector<Trecho>{{2, "C" + n}, {10, "CORTE " + n}, {52, "CX"}, {60, q}, {77, "2,00"}};
    };
    Folha primeira;
    FolhaCurta(primeira, 1, "7001");
    for (int i = 1; i <= 18; ++i) primeira[10 + i] = item(i);
    primeira[29] = {{69, "**Continua**"}};
    primeira.erase(30);
    EXPECT_EQ(charprint::texto_simples(doc.pagina(1)), Texto(primeira));

    Folha segunda;
    segunda[12] = item(19);
    segunda[13] = item(20);
    Rodape(segunda, 1);
    EXPECT_EQ(charprint::texto_simples(doc.pagina(2)), Texto(segunda));
}

// One price of four decimals prints every price of its order with four (up
// to five); the next order's prices keep two (up to three).
TEST_F(PedidoMatricialTest, AFourDecimalPriceWidensEveryPriceOfItsOrderOnly) {
    PedidoMatricial quatro = PedidoCurto("8001");
    quatro.qtde_decimal = 4;
    quatro.itens = {{"P1", "ALCATRA KG", "KG", 1, 7.3333}, {"P2", "CAIXA PICANHA", "CX", 2, 10}, {"P5", "FIGADO", "KG", 3, 1.23456}};
    PedidoMatricial duas = PedidoCurto("8002");
    duas.itens = {{"P2", "CAIXA PICANHA", "CX", 2.125, 10.125}};
    const charprint::Documento doc = Imprime(FormatoPagina::DoisPorPagina, {quatro, duas});
    ASSERT_EQ(doc.page_count(), 1);

    Folha f;
    FolhaCurta(f, 1, "8001");
    f[11] = {{2, "P1"}, {10, "ALCATRA KG"}, {52, "KG"}, {60, "1,00"}, {75, "7,3333"}};
    f[12] = {{2, "P2"}, {10, "CAIXA PICANHA"}, {52, "CX"}, {60, "2,00"}, {74, "10,0000"}};
    f[13] = {{2, "P5"}, {10, "FIGADO"}, {52, "KG"}, {60, "3,00"}, {74, "1,23456"}};
    FolhaCurta(f, 35, "8002");
    f[45] = {{2, "P2"}, {10, "CAIXA PICANHA"}, {52, "CX"}, {60, "2,125"}, {75, "10,125"}};
    EXPECT_EQ(charprint::texto_simples(doc.pagina(1)), Texto(f));
}

}  // namespace
