#pragma once
// A form as a layout leaves it before it calls one of the host form's
// footers (ImprimeRodapeCertificadoMirandel, the guide footers): the column
// shift at 3, Q_SIF listing 1234, 5678 and 9012, one items row with the
// 200-character observation below, the page totals 150 boxes / 3.703,500 kg
// and the host's totals 99 / 999,500; and the checks of the list of
// inspection numbers the footers print by moving the shift.
#include <string>

#include "platform/data/errors.hpp"
#include "tests/printing/certificates/certificado_fixture.hpp"

namespace certificados::teste {

inline constexpr int kDeslocamento = 3;

// 200 characters: two slices of 82, the last 36 left out.
inline const std::string kObservacaoDoPedido =
    "PRODUTO INSPECIONADO PELO SERVICO DE INSPECAO FEDERAL E APROVADO PARA O CONSUMO HUMANO. TRANSPORTAR SOB "
    "REFRIGERACAO CONSTANTE DE 0 A 4 C. MANTER\r\nLACRADO ATE O DESTINO FINAL, SEM ABERTURA NO TRAJETO.";

class RodapeDoFormularioTest : public CertificadoTest {
protected:
    // From SetUp: the items query gives MEIO_TRANSPORTE and `colunas`
    // (", ..." or empty) besides the table's.
    void preparar_formulario(const std::string& colunas) {
        form_->Q_ItensImpressao->SQL.Clear();
        form_->Q_ItensImpressao->SQL.Add("SELECT I.*, CAST('CAMINHAO BAU ' || I.PLACA_VEICULO AS varchar) MEIO_TRANSPORTE" +
                                         colunas + " FROM cert_teste.itens I");
        form_->Q_ItensImpressao->SQL.Add(
            "WHERE I.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZAVRO.CLAUSULA_IN WHERE CHAVE = 0)");
        form_->Q_ItensImpressao->SQL.Add("ORDER BY I.ORDEM");
        lista_de_sifs("('1234'), ('5678'), ('9012')");
        form_->DeslocamentoColuna = kDeslocamento;
    }

    // The billing method, the items row and the totals as the layout and
    // the host would leave them.
    void preparar_rodape(const std::string& metodo, Item item = {}) {
        exec("INSERT INTO zavro.config_zavro (calculo_faturamento) VALUES ('" + metodo + "')");
        item.descricao = "CORTE CONGELADO 01";
        item.observacao = kObservacaoDoPedido;
        gravar({item});
        form_->TotalQuantidade = 150;
        form_->TotalPeso = 3703.5;
        form_->QuantidadeRodape = 99;
        form_->PesoRodape = 999.5;
        form_->ConsignatarioInicial = "SUPERMERCADO BOA COMPRA LTDA";
        preparar({100});
    }

    // Q_SIF's rows (blank ones left out).
    void lista_de_sifs(const std::string& valores) {
        form_->Q_SIF->SQL.Clear();
        form_->Q_SIF->SQL.Add("SELECT * FROM (VALUES " + valores + ") V(SIF) WHERE SIF <> '' ORDER BY 1");
    }

    // The list's text at the row and the column from the shift, nothing
    // right after it, and the shift as it was.
    void espera_lista(const charprint::Documento& doc, int linha, int coluna, const std::string& texto,
                      const std::string& caso) {
        EXPECT_EQ(doc.text_at(1, linha, kDeslocamento + coluna, static_cast<int>(texto.size()) + 1), texto + " ")
            << caso;
        EXPECT_EQ(form_->DeslocamentoColuna, kDeslocamento) << caso;
    }

    // Reading the second inspection number fails.
    void falha_no_segundo_sif() {
        form_->Q_SIF->AfterScroll = [](data::TDataSet& sif) {
            if (sif.RecNo() == 2) throw data::EDatabaseError("a leitura da inscrição falhou");
        };
    }
};

}  // namespace certificados::teste
