/*
 * Pure calculations behind the item checks: the functions take plain values, return a result or a
 * small struct, and touch no database or screen. Quantities, prices and shipping figures are each
 * worked out separately, so a caller picks the function and applies what comes back.
 * UnidadeGravada has to run before QuantidadeEPeso and QuantidadesDeRefaturamento, because those
 * two compare with the stored "U" and "P". The price floor relies on the four-decimal helpers, so
 * that differences beyond the fourth decimal are settled the same way at each comparison.
 */
#include "sales/order_detail/regras_validacao_item.hpp"

#include <cmath>

#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/regra_preco_pedido.hpp"

namespace pedidos {

namespace regras_item {

std::string UnidadeGravada(const std::string& tipo) {
    if (tipo == "KG") return "P";
    if (tipo == "UN") return "U";
    return tipo;
}

std::string SemSeparadorDeMilhar(std::string texto, char separador_decimal) {
    // With ',' as decimal separator "1.234,5" becomes "1234,5". A separator other than ',' or '.'
    // leaves the text as it came.
    const char milhar = separador_decimal == ',' ? '.' : separador_decimal == '.' ? ',' : '\0';
    if (milhar == '\0') return texto;
    std::erase(texto, milhar);
    return texto;
}

bool ExcedeLimiteDeItens(int limite, bool inserindo, double itens_gravados) {
    // A limit of 10 lets the tenth item in (9 stored) and refuses the eleventh (10 stored). Zero
    // or a negative limit switches the check off.
    return limite > 0 && inserindo && !(limite > itens_gravados);
}

QuantidadePeso QuantidadeEPeso(const std::string& tipo_gravado, double quantidade, int media_quantidade,
                               double media_peso) {
    if (tipo_gravado == "U") return {.quantidade = quantidade, .peso = media_peso};
    return {.quantidade = static_cast<double>(media_quantidade), .peso = quantidade};
}

double QuantidadeDoMix(double quantidade, double prevista) { return quantidade > prevista ? quantidade : prevista; }

double Quatro(double x) { return Arredonda(4, x); }
// Cuts first, so 1.23456 gives 1.2345 where Quatro gives 1.2346.
double QuatroTruncado(double x) { return Arredonda(4, TruncaDecimais(4, x)); }
double QuatroPar(double x) {
    // nearbyint sends ties to the even neighbour under the default rounding mode.
    const long double escala = 10000;
    return static_cast<double>(std::nearbyint(static_cast<long double>(x) * escala) / escala);
}

bool AbaixoDaCampanhaFifo(double valor_unitario, double preco_fifo) {
    // Without a positive campaign price nothing is refused. Against 10, a price of 9.99996 rounds
    // to 10.0000 and passes.
    return preco_fifo > 0 && QuatroPar(valor_unitario) < QuatroPar(preco_fifo);
}

// The branches are tried in order and the first that applies decides alone. Empty optionals in the
// result tell the caller to leave those columns untouched.
PisoDePreco AvaliaPisoDePreco(const EntradaPisoDePreco& e) {
    PisoDePreco p;
    const RegraDoItem& r = e.regra;
    // A price check: the first floor above the price refuses; an item of a
    // FIFO campaign passes them all.
    const auto abaixo = [&](double piso, double preco) {
        if (piso > preco && !e.campanha_fifo) {
            p.recusa = piso;
            return true;
        }
        return false;
    };
    if (e.abaixo_tabela) {
        p.valor_unitario_tabela = r.preco_minimo_tabela;
        return p;
    }
    // The result of abaixo can be ignored here because both paths return at once; valida_maximo
    // stays false. A released price replaces the agreed one as floor.
    if (e.condicao_acrescer) {
        const double u = QuatroTruncado(e.valor_unitario);
        if (r.preco_liberado > 0) {
            p.peso_minimo_negociado = r.peso_minimo_negociado;
            abaixo(Quatro(r.preco_liberado), u);
        } else {
            abaixo(Quatro(r.preco_acordo), u);
        }
        return p;
    }
    if (!e.valida_tabela) return p;
    p.minimo_tabela = r.preco_minimo_tabela;
    if (r.tabela_preco_base != 0) {
        if (r.produto_base_nulo) {
            p.sem_produto_base = true;
            return p;
        }
        const double u = QuatroTruncado(e.valor_unitario);
        // Only a price under the base price meets further floors. With base 10 and price 9.50, a
        // released price of 9.40 accepts it; without a released price, both the promotion, if
        // there is one, and the table price must be met.
        if (Quatro(r.preco_base) > u) {
            if (r.preco_liberado > 0) {
                p.peso_minimo_negociado = r.peso_minimo_negociado;
                if (abaixo(QuatroTruncado(r.preco_liberado), u)) return p;
            } else {
                if (r.preco_promocao > 0 && abaixo(Quatro(r.preco_promocao), Quatro(e.valor_unitario))) return p;
                if (abaixo(Quatro(r.preco_tabela), u)) return p;
            }
        }
        p.peso_minimo_negociado = r.peso_minimo_negociado;
        p.valor_unitario_tabela = p.minimo_tabela;
        p.valor_unitario_minimo = r.preco_minimo;
    } else {
        if (abaixo(Quatro(r.preco_minimo), Quatro(e.valor_unitario))) return p;
        p.valor_unitario_tabela = p.minimo_tabela;
        p.peso_minimo_negociado = r.peso_minimo_negociado;
        p.valor_unitario_minimo = r.preco_minimo;
    }
    // Reached only when no floor refused and the base product was found.
    p.valida_maximo = true;
    return p;
}

double ValorAcrescido(bool editando, double valor_total, double valor_total_gravado) {
    return Arredonda(2, editando ? valor_total - valor_total_gravado : valor_total);
}

Expedicao FigurasDeExpedicao(const EntradaExpedicao& e) {
    Expedicao x{.expedido = e.expedido_atual,
                .quantidade_expedido = e.quantidade_expedido_atual,
                .quantidade_peso = e.quantidade_peso_atual};
    // Without stored figures to read, the current ones stay; a stored item without lots starts
    // from zeros.
    if (e.le_gravados) {
        if (e.tem_lote)
            x = {.expedido = e.expedido_gravado,
                 .quantidade_expedido = e.quantidade_expedido_gravada,
                 .quantidade_peso = e.quantidade_peso_gravada};
        else
            x = {};
    }
    // An item grown in this edit has more to ship.
    if (e.quantidade > e.quantidade_editor) x.expedido = 0;
    // Runs after the growth test, so mode "B" marks even a grown item as shipped.
    if (!e.simplificado) {
        if (e.modo_embarque == "B")
            x.expedido = 1;
        else if (e.modo_embarque == "L" && x.quantidade_expedido == 0 && x.quantidade_peso == 0)
            x.expedido = 0;
    }
    return x;
}

Refaturamento QuantidadesDeRefaturamento(const std::string& tipo_gravado, double quantidade, double peso_bruto,
                                         const std::string& codigo_unidade_medida, double quantidade_embalagem) {
    Refaturamento r;
    if (tipo_gravado == "P") {
        // Rounds to whole units: 100 at 30 gross each gives 3.
        r.quantidade_peso = quantidade;
        // A product without a gross weight ships no counted units rather
        // than failing the save on a division by zero.
        r.quantidade_expedido = peso_bruto != 0 ? std::nearbyint(quantidade / peso_bruto) : 0;
        return r;
    }
    r.quantidade_expedido = quantidade;
    // Ten units of 12 gross in packages of 6 weigh 20. A zero package size takes this first
    // branch, which avoids the division.
    if (codigo_unidade_medida == "P" || quantidade_embalagem == 0)
        r.quantidade_peso = quantidade * peso_bruto;
    else
        r.quantidade_peso = quantidade * peso_bruto / quantidade_embalagem;
    return r;
}

bool ExcedeItensPorNota(double codigo_pais, double total_itens_nota, double outros_itens) {
    return codigo_pais == 5860 && total_itens_nota > 0 && 1 + outros_itens > total_itens_nota;
}

}  // namespace regras_item

}  // namespace pedidos
