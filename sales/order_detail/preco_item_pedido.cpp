// The item editor's prices: the unit price from the detail's price rule,
// the rounding, the average weight or units of the item, the item total,
// whether the table lets the price be typed, and the item's own price table
// (its checks against the order and the combo that chooses it).
#include <cmath>
#include <optional>

#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/regras_preco_item.hpp"
#include "sales/order_detail/sql_preco_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

namespace rules = forms::rules;
namespace sql = sql_preco_item;
using campos_item::Numero;
using campos_item::Texto;
using campos_item::Valor;


// Reads a date without demanding that it be there: a closed dataset, an absent field and a null
// all give 0. Active is tested first, so no field is looked up in a closed dataset.
rtl::TDateTime DataDe(const data::TDataSet& d, const char* campo) {
    const data::TField* f = d.Active() ? d.FindField(campo) : nullptr;
    return f == nullptr || f->IsNull() ? 0 : f->AsDateTime();
}

}  // namespace

double TF_DigitacaoPedidoDetalheProduto::ArredondaCasas(int Casas, double Valor) {
    return ArredondaCasasDecimais(Casas, Valor);
}

// A table without a row counts as permitting the change; when a row exists, only the value 1
// permits it.
bool TF_DigitacaoPedidoDetalheProduto::TabelaPermiteAlterarPreco(double SequencialTabelaPreco) {
    data::TQuery q;
    q.SQL.SetText(sql::TabelaPermiteAlterarPreco());
    q.ParamByName("SEQUENCIAL_TABELA_PRECO").AsFloat(SequencialTabelaPreco);
    q.Open();
    return q.IsEmpty() || Numero(q, "PERMITIR_ALTERAR_PRECO") == 1;
}

// Gathers the item's and header's terms, opens the detail's price rule with them and lets
// EscolhePreco pick among the five prices found. The text argument is not used. Besides returning
// the price, it updates v_preco_tabela and the price description label.
double TF_DigitacaoPedidoDetalheProduto::CalculaPrecoUnitario(const std::string&) {
    lb_descricao_preco->SetCaption("");
    // The factor is parsed from the label's caption, so that text is also data. When it gives
    // nothing above 0, AtualizaMedia rewrites the caption and it is read once more; after that 1
    // stands in, so the rule never gets a zero or negative factor.
    double fator = FatorDaMedia(lbMedia->Caption());
    if (fator <= 0) {
        AtualizaMedia();
        fator = FatorDaMedia(lbMedia->Caption());
    }
    if (fator <= 0) fator = 1;

    const data::TDataSet& cab = Cabecalho();
    const data::TDataSet& item = *MainTable;
    const QuantidadesDaRegra quantidades = QuantidadesParaRegra(
        Lista().vExibirQtdeNegociadaMixProduto, Numero(item, "TOTAL_QUANTIDADE_ITEM"), Numero(cab, "QUANTIDADE_PREVISTA"),
        Texto(item, "TIPO_UNIDADE_MEDIDA"), Numero(item, "QUANTIDADE"), fator);
    TF_DigitacaoPedidoDetalhe& d = Detalhe();
    // The results are read below from the detail's Q_PPL_TABELA_PRECO, a query shared with the
    // detail, so a further call replaces the rows this one left.
    d.AbreRegraPreco(vSequencialTabelaPreco, sequencial_produto, Numero(Lista().Q_Empresa, "CODIGO_EMPRESA"),
                     Numero(cab, "CODIGO_CLIENTE"), Numero(cab, "SEQUENCIAL_CONDICAO_PAGAMENTO"), d.sequencial_linha,
                     Numero(cab, "SEQUENCIAL_REGIAO_VENDA"), Numero(cab, "CODIGO_REPRESENTANTE"),
                     Numero(cab, "ID_ESPECIE_COBRANCA"), Numero(cab, "ID_SECAO_COMERCIAL"), quantidades.peso,
                     quantidades.quantidade_prevista, Numero(item, "SEQUENCIAL_ITEM_PEDIDO"),
                     Numero(item, "ID_CAMPANHA_FIFO"), DataDe(cab, "DATA_EMISSAO"));
    const data::TQuery& regra = d.Q_PPL_TABELA_PRECO;
    // A product the rule does not price reads every price as 0.
    const PrecoEscolhido escolhido = EscolhePreco({.tabela = Numero(regra, "PRECO_TABELA"),
                                                   .minimo = Numero(regra, "PRECO_MINIMO"),
                                                   .liberado = Numero(regra, "PRECO_LIBERADO"),
                                                   .promocao = Numero(regra, "PRECO_PROMOCAO"),
                                                   .acordo = Numero(regra, "PRECO_ACORDO")});
    v_preco_tabela = escolhido.preco_tabela;
    lb_descricao_preco->SetCaption(escolhido.descricao);
    return escolhido.preco;
}

// Works out the item's average from what was shipped or, failing that, from the product's
// registered weight. The outcome is kept in xPeso, MediaPeso, MediaQuantidade and two labels;
// Valor_Total uses xPeso, and CalculaPrecoUnitario reads the caption of lbMedia.
void TF_DigitacaoPedidoDetalheProduto::AtualizaMedia() {
    const data::TDataSet& item = *MainTable;
    // Two separate questions: how the item is measured, where anything but "U" counts as weight,
    // and whether its unit code is "KG". Both are passed on to the average.
    const bool em_kg = Texto(item, "TIPO_UNIDADE_MEDIDA") != "U";
    const bool unidade_kg = Texto(item, "CODIGO_UNIDADE_MEDIDA") == "KG";
    data::TQuery expedido;
    expedido.SQL.SetText(sql::ExpedidoItem());
    expedido.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(Numero(item, "SEQUENCIAL_ITEM_PEDIDO"));
    expedido.Open();
    const double peso = Numero(expedido, "PESO");
    const double contagem = Numero(expedido, "QUANTIDADE");
    // Set before the branches, so the shipped weight stays in place if no product weight is found
    // below.
    xPeso = MediaPeso = peso;

    MediaDoItem media;
    // All three are needed: an item marked as shipped but with no weight or no count is treated as
    // open.
    if (Numero(item, "EXPEDIDO_ITEM") == 1 && peso != 0 && contagem != 0) {
        media = MediaItemExpedido(em_kg, unidade_kg, peso, contagem, xPeso, MediaQuantidade);
    } else {
        const std::string codigo = Texto(item, "CODIGO_PRODUTO");
        const bool reservado = Numero(Lista().Q_Parametros, "utiliza_estoque_reservado") == 1;
        // Tells no row (nullopt) from a row with weight 0. The company and warehouse are bound
        // only for the stock text; the net weight text is given just the product.
        const auto le_peso = [&](const std::string& texto, bool com_estoque) {
            data::TQuery q;
            q.SQL.SetText(texto);
            q.ParamByName("CODIGO_PRODUTO").AsString(codigo);
            if (com_estoque) {
                q.ParamByName("CODIGO_EMPRESA").AsFloat(Numero(Cabecalho(), "CODIGO_EMPRESA"));
                q.ParamByName("CODIGO_ALMOXARIFADO").AsFloat(Codigo_Almoxarifado);
            }
            q.Open();
            return q.IsEmpty() ? std::optional<double>() : std::optional<double>(Numero(q, "PESO"));
        };
        const std::optional<double> unidade =
            reservado ? le_peso(sql::PesoMedioEstoque(), true) : le_peso(sql::PesoLiquido(), false);
        if (unidade) xPeso = MediaPeso = *unidade;
        // Stock averages fall back to the net weight when there is no row or the average is 0.
        // With an average of 0, a net weight of 2.5 and a quantity of 10, xPeso becomes 2.5 and
        // MediaPeso 25. Without reserved stock the net weight was already the first choice.
        if ((!unidade || xPeso == 0) && reservado) {
            if (const std::optional<double> liquido = le_peso(sql::PesoLiquido(), false)) {
                xPeso = *liquido;
                MediaPeso = xPeso * Numero(item, "QUANTIDADE");
            }
        }
        media = MediaItemAberto(em_kg, unidade_kg, xPeso, Numero(item, "QUANTIDADE"), MediaQuantidade);
    }
    xPeso = media.peso;
    MediaQuantidade = media.media_quantidade;
    lbDescMedia->SetCaption(media.descricao);
    lbMedia->SetCaption(media.texto);
}

// Refreshes the average first, because the total is worked out with the xPeso that AtualizaMedia
// leaves.
void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    AtualizaMedia();
    data::TDataSet& item = *MainTable;
    // True when the configured country matches and the first foreign currency is the detail's
    // current index. The is_clear test keeps a missing currency setting from being compared as a
    // number.
    const bool estrangeira =
        campos_item::NumeroDe(U_ZAVRO::LeConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860 &&
        !U_ZAVRO::LeConfiguracao("MOEDA_ESTRANGEIRA1").is_clear() &&
        campos_item::NumeroDe(U_ZAVRO::LeConfiguracao("MOEDA_ESTRANGEIRA1")) == Detalhe().vIndiceDolar;
    // Here "P" is what rules out the kilogram treatment, whereas AtualizaMedia tests against "U":
    // an item of type "U" with unit "KG" passes true, one of type "P" with "KG" passes false.
    const double total = TotalDoItem({.valor_unitario = Numero(item, "VALOR_UNITARIO"),
                                      .quantidade = Numero(item, "QUANTIDADE"),
                                      .desconto = Numero(item, "DESCONTO"),
                                      .unidades_em_kg = Texto(item, "TIPO_UNIDADE_MEDIDA") != "P" &&
                                                        Texto(item, "CODIGO_UNIDADE_MEDIDA") == "KG",
                                      .peso_medio = xPeso,
                                      .moeda_estrangeira = estrangeira});
    item.Edit();
    item.FieldByName("VALOR_TOTAL").AsFloat(total);
}

// ---------------------------------------------------------------- the item's price table

namespace {

// The item's table against the order: by the table's number where the
// order's terms and parties name it, by its own key where it is blocked.
struct TabelaDoItem {
    // Borrowed for one run of the chain; the rules reach the header and the list's parameters
    // through it.
    TF_DigitacaoPedidoDetalheProduto& tela;
    double numero = 0;
    double sequencial = 0;
};

// Serves two rules whose texts take different parameters: each header value is bound only if the
// text names it. It returns the caller's query, so the result can be tested in the same
// expression.
data::TQuery& Abre(data::TQuery& q, const std::string& texto, const data::TDataSet& cab, double numero) {
    q.SQL.SetText(texto);
    q.ParamByName("NUMERO_TABELA").AsFloat(numero);
    for (const char* nome : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "CODIGO_EMPRESA"})
        if (data::TParam* p = q.Params.FindParam(nome)) p->Value(Valor(cab, nome));
    q.Open();
    return q;
}

// One matching row is enough to pass; what it holds is not read.
rules::Outcome CondicaoPermitida(TabelaDoItem& t) {
    data::TQuery q;
    if (!Abre(q, sql::CondicaoDaTabela(), t.tela.Cabecalho(), t.numero).IsEmpty()) return rules::GoOn();
    return rules::Warning(
        "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço informada neste "
        "Item !");
}

// Looks the table up by its key, not its number, and refuses only the exact state "B".
rules::Outcome TabelaLiberada(TabelaDoItem& t) {
    data::TQuery q;
    q.SQL.SetText(sql::SituacaoDaTabela());
    q.ParamByName("SEQUENCIAL_TABELA_PRECO").AsFloat(t.sequencial);
    q.Open();
    if (Texto(q, "SITUACAO") != "B") return rules::GoOn();
    return rules::Warning("Não é possível realizar esta operação com uma Tabela Bloqueada!");
}

// The company parameter chooses the form of the query; the table number is bound in both.
rules::Outcome TabelaDoClienteOuAgente(TabelaDoItem& t) {
    const bool por_empresa = Numero(t.tela.Lista().Q_Parametros, "tabela_preco_descentralizada") == 1;
    data::TQuery q;
    if (!Abre(q, sql::TabelaDoClienteOuRepresentante(por_empresa), t.tela.Cabecalho(), t.numero).IsEmpty())
        return rules::GoOn();
    return rules::Warning("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
}

// Built once and shared, which works because the rules keep their state in the TabelaDoItem passed
// to Run. The sequence decides which message comes first when several rules would refuse.
const rules::Chain<TabelaDoItem>& RegrasTabelaDoItem() {
    static const rules::Chain<TabelaDoItem> regras{"validaTabelaPrecoItem",
                                                   {{"condição de pagamento", CondicaoPermitida},
                                                    {"tabela bloqueada", TabelaLiberada},
                                                    {"cliente ou representante", TabelaDoClienteOuAgente}}};
    return regras;
}

}  // namespace

bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    // Without the list of tables (one table per order) the item's own table
    // is the one it carries.
    const bool da_lista = Q_TabelaPreco.Active() && !Q_TabelaPreco.IsEmpty();
    // Number and key are taken from the same dataset, so the rules always judge one table and not
    // a mix of two.
    const data::TDataSet& origem = da_lista ? static_cast<const data::TDataSet&>(Q_TabelaPreco) : *MainTable;
    TabelaDoItem t{*this, Numero(origem, "NUMERO_TABELA"), Numero(origem, "SEQUENCIAL_TABELA_PRECO")};
    RegrasTabelaDoItem().Run(t);
    return true;
}

// Returns true only when a different table was taken over. It then stores the new key and clears
// the item's product code and name, so the product has to be entered again.
bool TF_DigitacaoPedidoDetalheProduto::TrocaTabelaPrecoItem() {
    // The combo writes the chosen key to the item; the list follows it.
    if (const rtl::Variant escolhida = cmbTabelaPreco->KeyValue(); !escolhida.is_clear() && Q_TabelaPreco.Active())
        Q_TabelaPreco.Locate("SEQUENCIAL_TABELA_PRECO", escolhida);
    if (!Q_TabelaPreco.Active() || Q_TabelaPreco.IsEmpty()) return false;
    const double tabela = Numero(Q_TabelaPreco, "SEQUENCIAL_TABELA_PRECO");
    // Keeps one choice from being handled twice. Going from table 10 to 12, the close-up stores 12
    // and returns true; when the combo is left afterwards, 12 equals 12 and nothing is cleared or
    // checked again.
    if (tabela == vSequencialTabelaPreco) return false;
    vSequencialTabelaPreco = tabela;
    data::TDataSet& item = *MainTable;
    item.Edit();
    item.FieldByName("CODIGO_PRODUTO").Clear();
    item.FieldByName("NOME").Clear();
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp(forms::TObject*) {
    if (!TrocaTabelaPrecoItem()) return;
    // Called by hand after the product was cleared, so its exit handling runs on the empty code
    // before the table is checked.
    Codigo_ProdutoExit(Codigo_Produto);
    validaTabelaPrecoItem();
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit(forms::TObject*) {
    if (TrocaTabelaPrecoItem()) validaTabelaPrecoItem();
}

}  // namespace pedidos
