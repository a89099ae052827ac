#pragma once
// A small ERP database for the per-order documents printed through the
// loaded library (cenario_calbrio.hpp): company 1 with inspection number
// 1234, customer 10, load list 1, order 100 invoiced on invoice 4711 of 5
// March 2026 with `itens` products ("CORTE CONGELADO 01" ..., each
// 1.234,500 kg in 50 boxes), each product's lot under 1234 (4001, 4002, ...)
// and, for the first product, a lot of another service (4999); order 300 of
// the same company invoiced nothing.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/host/cenario_calbrio.hpp"
#include "tests/host/impressao_pelo_host.hpp"

namespace teste_por_pedido {

using namespace teste_impressao;

// An order's observation of 200 characters with a line break.
inline const char* const kObservacao200 =
    "PRODUTO INSPECIONADO PELO SERVICO DE INSPECAO FEDERAL E APROVADO PARA O CONSUMO HUMANO. TRANSPORTAR SOB "
    "REFRIGERACAO CONSTANTE DE 0 A 4 C. MANTER\r\nLACRADO ATE O DESTINO FINAL, SEM ABERTURA NO TRAJETO.";

struct Cenario {
    int itens = 3;
    bool comestivel = true;
    std::string observacao{};              // the order's certificate observation ("" none)
    int imprime_dados = 0;                 // the company's IMPRIME_DADOS_CERTIFICADO (0: no parameters row)
    std::string estabelecimento_origem{};  // the company's ("" none)
    std::string nome_fantasia{};           // the company's trade name ("" none)
};

class PorPedidoBibliotecaTest : public ImpressaoPeloHostTest {
protected:
    using ImpressaoPeloHostTest::ImpressaoPeloHostTest;

    void Prepara(const Cenario& c) {
        using testsupport::quote_literal;
        auto& db = testsupport::database();
        teste_calbrio::PreparaPedidos({100, 300}, c.itens, c.comestivel);
        if (!c.observacao.empty())
            db.exec("UPDATE zavro_ven.pedido SET observacao_certificado = " + quote_literal(c.observacao) +
                    " WHERE sequencial_pedido = 100");
        if (!c.estabelecimento_origem.empty())
            db.exec("UPDATE zavro_fis.empresa SET estabelecimento_origem = " + quote_literal(c.estabelecimento_origem) +
                    " WHERE codigo_empresa = 1");
        if (!c.nome_fantasia.empty())
            db.exec("UPDATE zavro_fis.empresa SET nome_fantasia = " + quote_literal(c.nome_fantasia) +
                    " WHERE codigo_empresa = 1");
        if (c.imprime_dados != 0)
            db.exec("INSERT INTO zavro_ven.parametros (codigo_empresa, imprime_dados_certificado) VALUES (1, " +
                    std::to_string(c.imprime_dados) + ")");
        db.exec("INSERT INTO zavro_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, codigo_sif, tipo_documento,"
                " numero_documento) VALUES (4999, 2001, '999', 'X', 7)");
    }

    // The host's road around one export on the certificate form: the form
    // offers first the document kind the host offers for the export ("Guia
    // de Trânsito" for a guide, "Certificado Sanitário" otherwise), then
    // what the user typed.
    std::string Imprime(const std::string& exportacao, const std::vector<double>& pedidos,
                        const std::function<void(TF_CertificadoInspecao&)>& usuario = {}) {
        return ImprimeCertificado(exportacao, pedidos, [&](TF_CertificadoInspecao& form) {
            form.AdrockRadioGroup1->SetItemIndex(host::TipoDocumentoInicial(exportacao));
            if (usuario) usuario(form);
        });
    }

    // An export for order 300, which has no invoiced products: the layout
    // shows the message once more, aborts silently into the host, prints
    // nothing and marks no lot.
    void ImprimeSemProdutos(const std::string& exportacao) {
        SCOPED_TRACE(exportacao);
        const std::string mensagem = "Não há produtos para imprimir!";
        const std::size_t antes = VezesNoDiario(mensagem);
        EXPECT_EQ(Imprime(exportacao, {300}), "Operation aborted");
        EXPECT_EQ(VezesNoDiario(mensagem), antes + 1);
        EXPECT_TRUE(impressao_.documentos.empty());
        EXPECT_EQ(Lote(4001), "- -");
        EXPECT_EQ(Lote(4999), "X 7");
    }

private:
    std::size_t VezesNoDiario(const std::string& texto) const {
        const std::string diario = DiarioBruto();
        std::size_t vezes = 0;
        for (auto p = diario.find(texto); p != std::string::npos; p = diario.find(texto, p + 1)) ++vezes;
        return vezes;
    }
};

// A per-order print of a table of cases, the library's clock at kRelogio.
template <class Caso>
class PorPedidoComCasos : public PorPedidoBibliotecaTest, public ::testing::WithParamInterface<Caso> {
protected:
    PorPedidoComCasos() : PorPedidoBibliotecaTest(kRelogio) {}
};

}  // namespace teste_por_pedido
