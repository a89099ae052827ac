/*
 * Turns the positions a layout gives for its footer into a table of cells, pairing each position
 * with the rule that fills it. The layout decides where a value goes and under which moves it
 * shifts; the values, widths and alignments are fixed here for the whole family.
 */
#include "printing/certificates/rodape_por_pedido.hpp"

#include <utility>

#include "printing/certificates/regras_por_pedido.hpp"

namespace certificados::por_pedido {

namespace r = impressao::regras;

namespace {

// Carries the layout's moves into the cell as its exceptions.
impressao::Celula<ContextoPorPedido> Celula(const CampoDoRodape& campo, Regra valor, int largura = 0,
                                            impressao::Alinhamento alinhamento = impressao::Alinhamento::Esquerda) {
    return {.linha = campo.linha,
            .coluna = campo.coluna,
            .valor = std::move(valor),
            .largura = largura,
            .alinhamento = alinhamento,
            .excecoes = campo.movimentos};
}

}  // namespace

TabelaPorPedido TabelaDoRodape(const RodapePorPedido& p) {
    constexpr auto D = impressao::Alinhamento::Direita;
    // Both Parte cells must take the same order; with different ones the same party could be
    // printed in both places.
    constexpr auto partes = r::OrdemDasPartes::RemetenteEmbarcador;
    // Weight and quantity use the widths of LinhaItem, 15 and 10, so totals placed at the item
    // columns line up with the figures above them.
    return {
        Celula(p.notas, Notas()),
        Celula(p.serie, Serie()),
        Celula(p.peso, PesoDaPagina(), 15, D),
        Celula(p.quantidade, QuantidadeDaPagina(), 10, D),
        Celula(p.graus, Graus()),
        Celula(p.ponto_embarque, PontoEmbarque()),
        Celula(p.remetente, Parte(r::Posicao::S, partes)),
        Celula(p.marca, Marca()),
        Celula(p.consignatario, Consignatario()),
        Celula(p.origem, Origem()),
        Celula(p.embarcador, Parte(r::Posicao::H, partes)),
        Celula(p.veiculo, Placa(p.campo_veiculo)),
        Celula(p.destino, Destino()),
        Celula(p.hora_lacre, HoraLacre(r::HoraDoLacre::SoQuandoDefinida)),
        Celula(p.lacre, Campo("NUMERO_LACRE")),
        Celula(p.vias, Vias()),
        Celula(p.cidade, Cidade(), 30, D),
        Celula(p.dia, Dia()),
        Celula(p.mes, Mes()),
        Celula(p.ano, Ano(r::FormatoAno::QuatroDigitos)),
    };
}

}  // namespace certificados::por_pedido
