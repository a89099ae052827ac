/*
 * Picks an item's price, prepares what the price rule is asked for and computes the item's total,
 * average and commission check from plain values. Prices are rounded to 4 places before they are
 * compared; a total is rounded to 2 unless it is in foreign currency. The functions hold no state:
 * the two average functions take the caller's current values and hand back those they do not
 * recompute.
 */
#include "sales/order_detail/regras_preco_item.hpp"

#include "core/shared/u_zavro.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/format.hpp"
#include "sales/order_detail/regra_preco_pedido.hpp"

namespace pedidos {

double ArredondaCasasDecimais(int casas, double valor) {
    // A count other than 2 or 4 returns the value unrounded.
    if (casas != 2 && casas != 4) return valor;
    return Arredonda(static_cast<unsigned char>(casas), valor);
}

namespace {

std::string ValorTabela(const std::string& origem, double tabela) {
    return origem + " - Valor Tabela: " + rtl::FormatFloat("###,###,##0.0000", tabela);
}

}  // namespace

PrecoEscolhido EscolhePreco(const PrecosDaRegra& precos) {
    const auto r = [](double v) { return ArredondaCasasDecimais(4, v); };
    PrecoEscolhido e;
    // Rounding comes before the test, so a minimum of 0.00004 counts as missing and the table
    // price is used.
    e.preco_tabela = r(precos.minimo) > 0 ? r(precos.minimo) : r(precos.tabela);
    bool liberado = false;
    if (r(precos.liberado) > 0) {
        e.preco = r(precos.liberado);
        liberado = true;
        e.descricao = ValorTabela("(*Preço Liberado*)", e.preco_tabela);
    } else if (r(precos.promocao) > 0) {
        e.preco = r(precos.promocao);
        e.descricao = ValorTabela("(*Preço Promocional*)", e.preco_tabela);
    }
    if (e.preco == 0) {
        e.descricao.clear();
        e.preco = e.preco_tabela;
    }
    // With table 10, promotion 9 and agreement 8.5 the item takes 8.5, replacing the promotion set
    // above; a released price of 9.5 would keep the agreement out through liberado.
    if (r(precos.acordo) > 0 && !liberado) {
        e.descricao = ValorTabela("(*Acordo Comercial sobre Preço Tabela*)", e.preco_tabela);
        e.preco = r(precos.acordo);
    }
    return e;
}

double FatorDaMedia(const std::string& texto) {
    double valor = 0;
    // Negating the comparison also turns a NaN into 0.
    if (!rtl::TryStrToFloat(texto, valor) || !(valor > 0)) return 0;
    return valor;
}

QuantidadesDaRegra QuantidadesParaRegra(bool mix, double total_quantidade_item, double quantidade_prevista,
                                        const std::string& tipo_unidade, double quantidade, double fator) {
    // Only one of the two fields is filled. With mix, 120 ordered against 100 predicted asks for
    // 120; without it, 10 units at a factor of 2.5 ask for a weight of 25.
    if (mix) return {0, total_quantidade_item > quantidade_prevista ? total_quantidade_item : quantidade_prevista};
    return {tipo_unidade != "P" ? quantidade * fator : quantidade, 0};
}

double TotalDoItem(const ParcelasTotal& p) {
    double bruto = p.valor_unitario * p.quantidade;
    if (p.unidades_em_kg) bruto *= p.peso_medio;
    // 10 units of 2.5 at 8 per kilogram make 200, and a discount of 5 percent leaves 190.
    const double total = bruto - p.desconto / 100 * bruto;
    return p.moeda_estrangeira ? total : ArredondaCasasDecimais(2, total);
}

MediaDoItem MediaItemExpedido(bool em_kg, bool unidade_kg, double peso, double contagem, double peso_atual,
                              int media_quantidade_atual) {
    MediaDoItem m{.media_quantidade = media_quantidade_atual, .peso = peso_atual};
    if (em_kg) {
        m.descricao = "Unidade Média :";
        m.media_quantidade = static_cast<int>(contagem);
        m.texto = rtl::FormatFloat(",0", m.media_quantidade);
        return m;
    }
    m.descricao = "Peso Médio :";
    if (unidade_kg) {
        m.texto = rtl::FormatFloat(",0.000", peso / contagem);
        m.peso = peso / contagem;
    } else {
        m.texto = "0,000";
    }
    return m;
}

MediaDoItem MediaItemAberto(bool em_kg, bool unidade_kg, double peso_unidade, double quantidade,
                            int media_quantidade_atual) {
    MediaDoItem m{.media_quantidade = media_quantidade_atual, .peso = peso_unidade};
    if (em_kg) {
        m.descricao = "Unidade Média :";
        if (peso_unidade <= 0 || quantidade <= 0) {
            m.media_quantidade = 0;
        } else {
            m.media_quantidade = static_cast<int>(U_ZAVRO::ArredondaInteiro(quantidade / peso_unidade));
            // A positive quantity much smaller than one unit's weight can come out as 0; it still
            // counts as one unit.
            if (m.media_quantidade == 0) m.media_quantidade = 1;
        }
        m.texto = rtl::FormatFloat(",0", m.media_quantidade);
        return m;
    }
    m.descricao = "Peso Médio :";
    m.texto = unidade_kg ? rtl::FormatFloat(",0.000", peso_unidade) : "0,000";
    return m;
}

std::string RecusaComissao(bool visualiza, double modo, double nova, double antiga) {
    // Without visualiza no change is refused; with it, an equal percentage passes in both modes.
    if (!visualiza) return {};
    if (modo == 0 && nova < antiga) return "Usuário não possui permissão para reduzir o percentual de comissão!";
    if (modo == 1 && nova > antiga) return "Usuário não possui permissão para aumentar o percentual de comissão!";
    return {};
}

}  // namespace pedidos
