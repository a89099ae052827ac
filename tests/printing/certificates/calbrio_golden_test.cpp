// The four Calbrio certificates printed whole and compared with pages
// composed by hand from the layouts' row and column tables (golden/).
//
// Reading the golden pages: item lines carry the description at column 8,
// the weight ",0.000" right-aligned in 15 from the weight column, the
// quantity ",0.00" right-aligned in 10 from the quantity column and the
// package kind; 1.234,500 is 9 characters, so its first digit sits 6
// columns right of the weight column, and 50,00 sits 5 right of the quantity
// column. The city "CHAPECÓ - SC" (12 characters) is right-aligned in 30, so
// it starts 18 columns right of the city column.
#include "tests/printing/certificates/certificado_fixture.hpp"

namespace certificados::teste {
namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

const char* const kObservacaoPedido =
    "PRODUTO INSPECIONADO PELO SERVICO DE INSPECAO FEDERAL E APROVADO PARA O CONSUMO HUMANO. TRANSPORTAR SOB "
    "REFRIGERACAO CONSTAN";

class CalbrioGoldenTest : public CertificadoTest {};

// Edible geometry (R0 16, L 18): items on rows 16 to 18; with no observation
// every free row of the item area, 19 to 33, gets a filler of 120 "x"; the
// footer lines sit on rows 35, 37, 39, 41, 43, 45, 47 and 50. Calbrio prints
// the sender at position S (37, 106) and the shipper at H (41, 106), and with
// no issue date typed the first row's DATA_EMISSAO (5 March 2026). Without an
// origin establishment and a typed SIF the origin is "SIF - " and the row's SIF.
TEST_F(CalbrioGoldenTest, CalbrioComestivelTresItensSemObservacao) {
    gravar(itens(3));
    form_->edSerie->SetText("1");
    form_->edGrau1->SetText("-18");
    form_->edVias->SetText("3");
    form_->AdrockDateTimeEdit3->SetTime(EncodeTime(8, 30, 0, 0));
    preparar({100});
    comparar(imprimir(ImprimeCertificadoSanitarioCalbrio), "calbrio_comestivel_3_itens.txt");
}

// Other geometry (R0 19, L 14). The observation is Memo1 ("CARGA LACRADA",
// a line break, "NA ORIGEM.": 25 characters), a blank and the order's 124
// characters: 150 in all, so k = 2 and the block takes rows 31 and 32 (fill
// = 19 + 14 - 1 - 2 = 30). The first slice shows the line break as two
// blanks. Page 1: items 1 to 12 on rows 19 to 30, then the block right under
// item 12 (count = L - k). Item 13 finds the area full (row 33): footer with
// the totals of 12 items, new page. Page 2: items 13 to 15 on rows 19 to 21,
// fillers on 22 to 30, the observation again on 31 and 32, the footer with
// the totals of 3 items. Footer rows 34, 36, 38, 40, 42, 45, 47, 49; city at
// 62. Degrees "0", copies 0 and seal time 0 print nothing; the series "0"
// prints. The typed issue date (9 January 2026) wins over DATA_EMISSAO.
TEST_F(CalbrioGoldenTest, CalbrioOutraQuinzeItensComObservacaoEmDuasPaginas) {
    Item base;
    base.pedido = 200;
    base.produto = 20;
    base.observacao = kObservacaoPedido;
    base.estabelecimento_origem = "FRIGORIFICO CALBRIO UNIDADE 2";
    gravar(itens(15, base));
    form_->Memo1->SetText("CARGA LACRADA\r\nNA ORIGEM.");
    form_->edit_data_emissao->SetDate(EncodeDate(2026, 1, 9));
    preparar({200});
    comparar(imprimir(ImprimeCertificadoSanitarioCalbrio), "calbrio_outra_15_itens_observacao.txt");
}

// Narvic (R0 17, L 12). A one-character observation reserves no block: it
// prints on row 19, right under the two items, and no filler line is
// printed. The transfer split is ticked: boarding point, brand and origin
// come from the split edits, position S shows the split sender and H the
// split shipper. The typed consignee and invoices replace the row's. No
// issue date typed: today's date of the local clock (20 August 2026), the
// month at 117 and the city at 64 (edible). Copies at (43, 85).
TEST_F(CalbrioGoldenTest, NarvicDesdobramentoEObservacaoDeUmCaractere) {
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(EncodeDate(2026, 8, 20) + EncodeTime(15, 0, 0, 0)));
    gravar(itens(2));
    form_->Memo1->SetText("A");
    desdobrar();
    form_->edit_consignatario->SetText("CONSIGNATARIO DIGITADO");
    form_->edit_notas->SetText("900 a 905");
    form_->edVias->SetText("2");
    preparar({100});
    comparar(imprimir(ImprimeCertificadoSanitarioCalbrioNarvic), "narvic_desdobramento_observacao_curta.txt");
}

// Oltruva (R0 20, L 16), edible: 16 items fill rows 20 to 35, the 17th opens
// page 2 on row 20 and fillers follow on 21 to 35. Two orders chosen and a
// reference consignee and destination that differ from the rows': after the
// first item "DIVERSOS" replaces both for the whole document. Footer rows 38
// to 53; position S (the shipper) at 110, the others at 112, except at the
// end of the document in the edible geometry, where the destination's
// "DIVERSOS" and the seal number move to 115. No seal time: "XXXXXX". Year
// as "YY". Degrees at 132 (edible), copies "01" at (50, 90).
TEST_F(CalbrioGoldenTest, OltruvaDezesseteItensComDiversos) {
    gravar(itens(17));
    form_->QuantidadeSelecionada = 2;
    form_->ConsignatarioInicial = "OUTRO CLIENTE";
    form_->DestinoInicial = "CURITIBA - PR";
    form_->edGrau1->SetText("2");
    form_->edGrau2->SetText("GRAUS C");
    form_->edVias->SetText("1");
    form_->edit_data_emissao->SetDate(EncodeDate(2026, 3, 5));
    preparar({100});
    comparar(imprimir(ImprimeCertificadoSanitarioCalbrioOltruva), "oltruva_comestivel_17_itens_diversos.txt");
}

// Vellos prints an inedible order on the same page as Calbrio's edible one
// (R0 16, L 18, footer rows 35 to 50), with the shipper at position S and
// the sender at H, and today's date (17 December 2026) instead of the row's.
TEST_F(CalbrioGoldenTest, VellosPedidoNaoComestivelNaGeometriaUnica) {
    rtl::ScopedClock relogio(std::make_shared<rtl::FixedClock>(EncodeDate(2026, 12, 17)));
    Item base;
    base.pedido = 200;
    base.produto = 20;
    gravar(itens(3, base));
    form_->edSerie->SetText("1");
    form_->edGrau1->SetText("-18");
    form_->edVias->SetText("3");
    form_->AdrockDateTimeEdit3->SetTime(EncodeTime(8, 30, 0, 0));
    preparar({200});
    comparar(imprimir(ImprimeCertificadoSanitarioCalbrioVellos), "vellos_outra_3_itens.txt");
}

}  // namespace
}  // namespace certificados::teste
