/*
 * Prints orders at fixed rows and columns on a matrix printer. ImprimePedidosMatricial walks the
 * orders and chooses the start row and the sheet breaks; ImprimePedidoMatricial prints one order
 * relative to that row and breaks the sheet itself when the items run over. Rows are offsets from
 * the start row, so the same code serves the upper and the lower half of a sheet.
 */
#include "sales/orders/impressao_pedido_matricial.hpp"

#include "platform/rtl/format.hpp"
#include "platform/rtl/utf8.hpp"

namespace pedidos {

namespace {

constexpr int kColunas = 80;
// A second order starting at 35 uses rows 36 to 64, inside the 66 lines of a two-order sheet; a
// first one starting at 1 ends on row 30.
constexpr int kLinhaSegundoPedido = 35;

// Rows below the start row (see the header).
constexpr int kPrimeiroItem = 10;
// Rows 10 to 27 hold 18 items on the first sheet; a continued sheet starts at 11 and holds 17.
constexpr int kUltimoItem = 27;
constexpr int kContinuacao = 11;
constexpr int kRodape = 28;

void Regua(charprint::TRDprint& rd, int linha) { rd.LinhaHorizontal(linha, 1, kColunas); }

}  // namespace

charprint::Geometria GeometriaMatricial(FormatoPagina formato) {
    return {formato == FormatoPagina::DoisPorPagina ? 66 : 33, kColunas, charprint::TTamanhoQteLPP::Seis,
            charprint::TFonteTamanhoPadrao::S10cpp};
}

std::string FormatoUnitarioMatricial(int qtde_decimal) { return qtde_decimal < 3 ? ",0.00#" : ",0.0000#"; }

void ImprimePedidoMatricial(charprint::TRDprint& rd, int inicio, const PedidoMatricial& p) {
    using rtl::utf8::left;
    int linha = inicio + 1;
    rd.Imp(linha, 2, "PEDIDO " + p.numero_pedido);
    rd.ImpDireita(linha, kColunas, "DATA " + p.data_emissao);
    Regua(rd, ++linha);
    ++linha;
    rd.Imp(linha, 2, left("CLIENTE    " + p.codigo_cliente + " - " + p.nome_cliente, 49));
    rd.Imp(linha, 50, left("VENDEDOR " + p.vendedor, 40));
    ++linha;
    rd.Imp(linha, 2, "ENDERECO   " + p.endereco_numero);
    rd.Imp(linha, 50, "BAIRRO   " + p.bairro);
    ++linha;
    rd.Imp(linha, 2, "CIDADE     " + p.cidade + "-" + p.uf);
    rd.Imp(linha, 50, "FONE     " + p.fone);
    ++linha;
    rd.Imp(linha, 2, "COND PAGTO " + p.condicao_pagamento + " - " + p.especie_cobranca);
    Regua(rd, ++linha);
    ++linha;
    rd.Imp(linha, 2, "PRODUTO");
    rd.Imp(linha, 10, "DESCRIÇÃO");
    rd.Imp(linha, 52, "UNID.");
    rd.Imp(linha, 60, "QTDE");
    rd.ImpDireita(linha, kColunas, "UNITÁRIO");
    Regua(rd, ++linha);

    const std::string formato_unitario = FormatoUnitarioMatricial(p.qtde_decimal);
    linha = inicio + kPrimeiroItem;
    for (const ItemMatricial& item : p.itens) {
        // Tested before printing, so exactly 18 items fit with no break and the 19th causes one.
        // From start row 1 the items take rows 11 to 28, the mark goes on 29 and the 19th item on
        // row 12 of the new sheet.
        if (linha > inicio + kUltimoItem) {
            rd.ImpDireita(inicio + kRodape, kColunas, "**Continua**");
            rd.Novapagina();
            linha = inicio + kContinuacao;
        }
        rd.Imp(linha, 2, item.codigo);
        // Forty characters from column 10 end at 49, clear of the unit at 52.
        rd.Imp(linha, 10, left(item.descricao, 40));
        rd.Imp(linha, 52, item.unidade);
        rd.Imp(linha, 60, rtl::FormatFloat(",0.00#", item.quantidade));
        rd.ImpDireita(linha, kColunas, rtl::FormatFloat(formato_unitario, item.valor_unitario));
        ++linha;
    }
    rd.Imp(inicio + kRodape, 3, "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    rd.Imp(inicio + kRodape + 1, 3, "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}

void ImprimePedidosMatricial(charprint::TRDprint& rd, FormatoPagina formato,
                             const std::vector<PedidoMatricial>& pedidos) {
    int inicio = 1;
    // Place of the current order on its sheet. With three orders it runs 1, 2, 1: the first sets
    // the start row to 35, the second breaks the sheet and resets to 0, and the increment below
    // makes it 1 again.
    int vQtdePedidos = 1;
    for (std::size_t i = 0; i < pedidos.size(); ++i) {
        ImprimePedidoMatricial(rd, inicio, pedidos[i]);
        const bool outro_pedido = i + 1 < pedidos.size();
        if (formato == FormatoPagina::UmPorPagina) {
            if (outro_pedido) rd.Novapagina();
            inicio = 1;
        } else if (vQtdePedidos < 2) {
            inicio = kLinhaSegundoPedido;
        } else {
            if (outro_pedido) rd.Novapagina();
            vQtdePedidos = 0;
            inicio = 1;
        }
        ++vQtdePedidos;
    }
}

}  // namespace pedidos
