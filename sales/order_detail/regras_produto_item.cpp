/*
 * Decides what happens when the user leaves the product field of an item, and answers related
 * questions on shipping mode, price recalculation and shipped quantity. The plain functions take
 * values and return answers; the chain's rules gather such values from the form, the order header
 * and queries, then write to the item's dataset and the form. A rule with no objection answers
 * GoOn, and a refusing one answers a warning that puts the focus back on the product code. The
 * rules share one SaidaProduto, which carries the form and the product code.
 */
#include "sales/order_detail/regras_produto_item.hpp"

#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/color.hpp"
#include "platform/rtl/format.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/sql_digitacao_pedido_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace rules = forms::rules;
namespace sql = sql_digitacao_pedido_item;
using campos_item::Numero;
using campos_item::Texto;

ModoEmbarque ModoEmbarqueNovoProduto(const std::string& tipo_material, bool simplificado, bool exportacao_indireta,
                                     const std::string& forma_padrao) {
    // The locked "B" is settled first, so neither an indirect export nor a default of "L" can
    // change it; an unlocked default other than "L", empty included, also becomes "B".
    if (tipo_material == "S" || simplificado) return {"B", true};
    if (exportacao_indireta) return {"B", false};
    return {forma_padrao == "L" ? "L" : "B", false};
}

namespace {

// A price the user may change is kept unless the header adds or takes
// discounts by condition.
bool PrecoLivre(const SituacaoPreco& s) { return s.altera_preco && !s.condicao_desconto_acrescer; }

}  // namespace

bool RecalculaPrecoNaSaidaProduto(const SituacaoPreco& s) {
    if (s.negociada_por_item) return true;
    if (s.novo) return !PrecoLivre(s);
    // A stored item is recalculated when its product changed, even if the user may set the price;
    // with the same product only a null price that the user may not freely set is filled in.
    return s.produto_mudou || (s.preco_nulo && (!s.altera_preco || s.condicao_desconto_acrescer));
}

bool RecalculaPrecoNaSaidaQuantidade(const SituacaoPreco& s) {
    if (s.negociada_por_item) return true;
    // Unlike on the product exit, a new item is priced here only when the auxiliary quantity is
    // required, and a changed product plays no part.
    if (s.novo) return s.exige_qtde_auxiliar && !PrecoLivre(s);
    return s.preco_nulo && !PrecoLivre(s);
}

bool PermiteFormaExpedicao(int bloqueia_empresa, bool usuario_liberado, double bloqueia_cabecalho) {
    // The company switch at 1 leaves the answer to the user's release alone; the header's block
    // counts only for the switch's other values.
    if (bloqueia_empresa == 1) return usuario_liberado;
    return bloqueia_cabecalho == 0;
}

std::string RecusaQuantidadeExpedida(double expedido, const std::string& origem, double quantidade) {
    // With 50 shipped, 49.9 is refused and 50 passes; an item with nothing shipped or an order
    // from "BO" accepts a smaller quantity too.
    if (expedido <= 0 || origem == "BO" || quantidade >= expedido) return {};
    return "Este Item está Expedido. Somente quantidades maiores do que a expedida (" +
           rtl::FormatFloat("###,###,##0.000", expedido) + ") serão aceitas.";
}

// ---------------------------------------------------------------- the product exit's chain

namespace {

data::TDataSet& Item(SaidaProduto& s) { return *s.tela.MainTable; }

// One row of a statement bound to the product code (and more values).
struct Leitura {
    // The query lives inside the object, so the reference Abre returns is valid only as long as
    // the Leitura; callers keep it in a named local while they read fields.
    data::TQuery q;
    Leitura(const std::string& texto, const std::string& codigo) {
        q.SQL.SetText(texto);
        q.ParamByName("CODIGO_PRODUTO").AsString(codigo);
    }
    Leitura& Com(const char* nome, const rtl::Variant& valor) {
        q.ParamByName(nome).Value(valor);
        return *this;
    }
    data::TQuery& Abre() {
        q.Open();
        return q;
    }
};

// 4. A new product of an ordinary order takes its unit and shipping mode.
rules::Outcome PropriedadesDoProduto(SaidaProduto& s) {
    TF_DigitacaoPedidoDetalheProduto& t = s.tela;
    data::TDataSet& item = Item(s);
    // A stored item, or a new one whose product did not change, keeps the unit and mode it has.
    if (item.State() != data::DataSetState::Insert || s.tela.New_produto == s.tela.Old_produto) return rules::GoOn();
    if (Numero(t.Cabecalho(), "NOTA_DEVOLUCAO") > 0) return rules::GoOn();
    Leitura l(sql::PropriedadesProduto(), s.codigo);
    data::TQuery& p = l.Abre();
    const bool exportacao = t.GroupBoxExp->Visible() && t.TabSheetExport->TabVisible.get();
    const ModoEmbarque modo = ModoEmbarqueNovoProduto(Texto(p, "TIPO_MATERIAL"),
                                                      t.Lista().ProcessoSimplificadoExpedicaoManual, exportacao,
                                                      Texto(p, "FORMA_EXPEDICAO_PADRAO"));
    t.ModoEmbarqueTravado = modo.trava_escolha;
    if (modo.trava_escolha) t.AdrockDBRadioGroup2->SetEnabled(false);
    // Written before the empty test, so a code without a product row still gets a shipping mode
    // while its unit fields stay untouched.
    item.FieldByName("MODO_EMBARQUE").AsString(modo.modo);
    if (p.IsEmpty()) return rules::GoOn();
    item.FieldByName("DESC_UNIDADE_PRODUTO").Value(p.FieldByName("DESC_UNIDADE_PRODUTO").Value());
    item.FieldByName("TIPO_UNIDADE_MEDIDA").Value(p.FieldByName("TIPO_UNIDADE_EXPEDICAO").Value());
    item.FieldByName("CODIGO_UNIDADE_MEDIDA").Value(p.FieldByName("CODIGO_UNIDADE_MEDIDA").Value());
    return rules::GoOn();
}

// 5. The product's line must be released to the order's representative.
rules::Outcome LinhaDoAgente(SaidaProduto& s) {
    TF_DigitacaoPedidoDetalheProduto& t = s.tela;
    Leitura l(sql::LinhaLiberadaAgente(), s.codigo);
    if (!l.Com("CODIGO_REPRESENTANTE", campos_item::Valor(t.Cabecalho(), "CODIGO_REPRESENTANTE")).Abre().IsEmpty())
        return rules::GoOn();
    data::TDataSet& item = Item(s);
    // The clearing is attached to the outcome instead of running here, and it removes code and
    // name together so that the item does not keep the name of a refused product.
    return rules::Warning(
               "Este produto pertence a uma linha que não está liberada para o agente.\r"
               "Verifique as preferências do cadastro do agente.")
        .Then([&item] {
            item.FieldByName("CODIGO_PRODUTO").Clear();
            item.FieldByName("NOME").Clear();
        })
        .Focus(t.Codigo_Produto);
}

// 6. Another product brings its loading switch and, for a "CCO"
// classification, the slaughter destination.
rules::Outcome Classificacao(SaidaProduto& s) {
    TF_DigitacaoPedidoDetalheProduto& t = s.tela;
    data::TDataSet& item = Item(s);
    // The same product keeps a destination already chosen, since the clearing below is not
    // reached.
    if (t.Old_produto == Texto(item, "CODIGO_PRODUTO")) return rules::GoOn();
    Leitura l(sql::ClassificacaoProduto(), s.codigo);
    data::TQuery& p = l.Abre();
    item.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").Value(campos_item::Valor(p, "PERMITE_CARREGAR_PRODUCAO_DIA"));
    const bool cco = Texto(p, "TIPO_CLASSIFICACAO") == "CCO";
    for (forms::TControl* c : {static_cast<forms::TControl*>(t.Label28), static_cast<forms::TControl*>(t.dbedtDestinoAbate),
                               static_cast<forms::TControl*>(t.btnDestinoAbate), static_cast<forms::TControl*>(t.DBText15)})
        c->SetVisible(cco);
    // A destination left from a "CCO" product would otherwise stay in the item with its controls
    // hidden.
    if (!cco) {
        item.FieldByName("ID_DESTINO_ABATE").Clear();
        item.FieldByName("DESCRICAO_DESTINO_ABATE").Clear();
    }
    return rules::GoOn();
}

// 8. A material whose latest block record is "B" cannot be ordered.
rules::Outcome MaterialBloqueado(SaidaProduto& s) {
    TF_DigitacaoPedidoDetalheProduto& t = s.tela;
    // This is the form's own query, so it is closed before its statement is replaced and
    // afterwards holds this rule's result.
    t.Q_Verifica.Close();
    t.Q_Verifica.SQL.SetText(sql::BloqueioMaterial());
    t.Q_Verifica.ParamByName("CODIGO_PRODUTO").AsString(s.codigo);
    t.Q_Verifica.Open();
    if (Texto(t.Q_Verifica, "TIPO") != "B") return rules::GoOn();
    return rules::WarningBox("Material bloqueado", "Não é possível realizar esta operação com um material bloqueado")
        .Focus(t.Codigo_Produto);
}

// 9. The discount is open when the product's line gives the representative one.
rules::Outcome Desconto(SaidaProduto& s) {
    TF_DigitacaoPedidoDetalheProduto& t = s.tela;
    Leitura l(sql::DescontoLinhaAgente(), s.codigo);
    const bool desconto =
        !l.Com("CODIGO_REPRESENTANTE", campos_item::Valor(t.Cabecalho(), "CODIGO_REPRESENTANTE")).Abre().IsEmpty();
    t.DBEdit5->SetEnabled(desconto);
    t.DBEdit5->Color = desconto ? forms::clWindow : forms::clSilver;
    return rules::GoOn();
}

// 10. The detail learns the product's line.
rules::Outcome LinhaDoProduto(SaidaProduto& s) {
    TF_DigitacaoPedidoDetalheProduto& t = s.tela;
    t.Q_Linha.Close();
    t.Q_Linha.ParamByName("CODIGO_PRODUTO").AsString(s.codigo);
    t.Q_Linha.Open();
    // Q_Linha keeps its statement and only its parameter changes. Without a row the detail retains
    // the line it had.
    if (!t.Q_Linha.IsEmpty()) t.Detalhe().sequencial_linha = static_cast<int>(Numero(t.Q_Linha, "SEQUENCIAL_LINHA"));
    return rules::GoOn();
}

// 11. The product's key; the item is stored by it, so it follows the code.
rules::Outcome ChaveDoProduto(SaidaProduto& s) {
    TF_DigitacaoPedidoDetalheProduto& t = s.tela;
    data::TDataSet& item = Item(s);
    if (campos_item::Nulo(item, "CODIGO_PRODUTO")) return rules::GoOn();
    Leitura l(sql::ChaveProduto(), s.codigo);
    data::TQuery& p = l.Abre();
    if (p.IsEmpty()) return rules::GoOn();
    t.sequencial_produto = Numero(p, "SEQUENCIAL_PRODUTO");
    // The item's field is written only when the key differs, so an unchanged product causes no
    // write.
    if (Numero(item, "SEQUENCIAL_PRODUTO") != t.sequencial_produto)
        item.FieldByName("SEQUENCIAL_PRODUTO").AsFloat(t.sequencial_produto);
    t.AbreDisponibilidade();
    // For a new item under the required auxiliary quantity, this unit replaces any that
    // PropriedadesDoProduto set.
    if (item.State() == data::DataSetState::Insert && t.Detalhe().vExigeInfQtdeAuxiliar == 1)
        item.FieldByName("CODIGO_UNIDADE_MEDIDA").Value(p.FieldByName("CODIGO_UNIDADE_MEDIDA").Value());
    return rules::GoOn();
}

// 12. The unit price of the product.
rules::Outcome Preco(SaidaProduto& s) {
    TF_DigitacaoPedidoDetalheProduto& t = s.tela;
    data::TDataSet& item = Item(s);
    const data::TField& codigo = item.FieldByName("CODIGO_PRODUTO");
    // The product change is judged by the field's value before editing against its present text,
    // not by Old_produto, which Classificacao uses.
    const SituacaoPreco situacao{
        .negociada_por_item = t.Lista().vQtdeNegociadaPorItem,
        .novo = item.State() == data::DataSetState::Insert,
        .exige_qtde_auxiliar = t.Detalhe().vExigeInfQtdeAuxiliar == 1,
        .altera_preco = t.AlteraPreco,
        .condicao_desconto_acrescer = Numero(t.Cabecalho(), "CONDICAO_DESCONTO_ACRESCER") == 1,
        .produto_mudou = rtl::VarToStr(codigo.OldValue()) != codigo.AsString(),
        .preco_nulo = campos_item::Nulo(item, "VALOR_UNITARIO")};
    if (RecalculaPrecoNaSaidaProduto(situacao))
        item.FieldByName("VALOR_UNITARIO").AsFloat(t.CalculaPrecoUnitario(s.codigo));
    return rules::GoOn();
}

}  // namespace

const forms::rules::Chain<SaidaProduto>& RegrasSaidaProduto() {
    // Built once on the first call and shared afterwards. The price comes last, after the release
    // and block checks and after the rules that set the item's key and unit.
    static const rules::Chain<SaidaProduto> regras{"Codigo_ProdutoExit",
                                                   {{"propriedades do produto", PropriedadesDoProduto},
                                                    {"linha do agente", LinhaDoAgente},
                                                    {"classificação", Classificacao},
                                                    {"material bloqueado", MaterialBloqueado},
                                                    {"desconto", Desconto},
                                                    {"linha do produto", LinhaDoProduto},
                                                    {"chave do produto", ChaveDoProduto},
                                                    {"preço", Preco}}};
    return regras;
}

}  // namespace pedidos
