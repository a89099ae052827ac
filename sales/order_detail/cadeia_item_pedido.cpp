/*
 * Validates and completes an order item before it is stored, as a chain of small steps sharing one
 * validation state. The first steps settle the price table, the product and the quantity to price
 * by; the price rule is then opened and copied into the state, where the price steps read it.
 * Credit limits, the header total, shipping and billing figures follow, and the last steps write
 * the weights and the unit. Each step either goes on or returns a refusal with its message and
 * focus. Many read what an earlier one left in the state or in the item, so their order matters.
 */
#include "sales/order_detail/cadeia_item_pedido.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/format_settings.hpp"
#include "platform/rtl/format_string.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/regra_preco_pedido.hpp"
#include "sales/order_detail/sql_validacao_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

// ---------------------------------------------------------------- the steps

namespace validacao_item {

namespace {

namespace r = forms::rules;
namespace sql = sql_validacao_item;
using campos_item::Numero;
using campos_item::NumeroDe;
using campos_item::Texto;
using Parametros = std::vector<std::pair<std::string, rtl::Variant>>;

data::TDataSet& Cabecalho(const I& c) { return *c.tela.MainTable; }
TF_DigitacaoPedido& Lista(const I& c) { return c.tela.Lista(); }

bool Inserindo(const I& c) { return c.item.State() == data::DataSetState::Insert; }
bool Editando(const I& c) { return c.item.State() == data::DataSetState::Edit; }

// The item is being edited and the column no longer holds what was read.
bool Mudou(const I& c, const char* campo) {
    // An insert answers false here, so a step that also applies to new items has to test Inserindo
    // as well.
    if (!Editando(c)) return false;
    const data::TField* f = c.item.FindField(campo);
    // A column the query does not carry counts as unchanged.
    return f != nullptr && !(f->Value() == f->OldValue());
}

// A column the item query may not carry is left alone.
void Define(I& c, const char* campo, const rtl::Variant& valor) {
    if (data::TField* f = c.item.FindField(campo)) f->Value(valor);
}

// The item can hold "KG" or "UN" until the last step rewrites it, so steps compare this converted
// code instead of the raw column.
std::string Tipo(const I& c) { return regras_item::UnidadeGravada(Texto(c.item, "TIPO_UNIDADE_MEDIDA")); }

bool EditorVisivel(const I& c) { return c.editor != nullptr && c.editor->Visible(); }

void FocaEditor(const I& c) {
    if (EditorVisivel(c)) c.editor->FocaEditAposMensagem();
}

// A refusal: the message, what the step does after it, then the editor's
// focus after a message.
Outcome Recusa(Outcome o, const I& c) {
    // The action is stored in the outcome and can run after this function returns, so it copies
    // the editor pointer and the previous action instead of referring to locals.
    TF_DigitacaoPedidoDetalheProduto* editor = c.editor;
    // A step may already have attached its own action, as CampanhaFifo does to clear two fields.
    // It is taken here and run first, so that the focus moves only once the item has been changed.
    std::function<void()> depois = o.action();
    return std::move(o.Then([editor, depois] {
        if (depois) depois();
        // Visibility is tested when the action runs, not when the refusal is built.
        if (editor != nullptr && editor->Visible()) editor->FocaEditAposMensagem();
    }));
}

template <class T>
T* DoEditor(const I& c, T* TF_DigitacaoPedidoDetalheProduto::*membro) {
    // Gives a null control when the item is validated without an editor, so callers can name the
    // control to focus without testing for the editor themselves.
    return c.editor != nullptr ? c.editor->*membro : nullptr;
}

// The query uses the item's own database connection, and the caller owns it: it goes away with the
// step that opened it, so values must be read out before the step returns.
std::unique_ptr<data::TQuery> Abre(const I& c, const std::string& texto, const Parametros& parametros) {
    auto q = std::make_unique<data::TQuery>(c.item.Database());
    q->SQL.SetText(texto);
    for (const auto& [nome, valor] : parametros) q->ParamByName(nome).Value(valor);
    q->Open();
    return q;
}

// One of the screen's own queries, reopened with its values.
void Reabre(data::TQuery& q, const Parametros& parametros) {
    // Closed first so that Open runs the statement again with the new values. The text is not set
    // here: LigaValidacaoItemPedido must have given these queries their SQL.
    q.Close();
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).Value(valor);
    q.Open();
}

double Parametro(const I& c, const char* coluna) { return Numero(Lista(c).Q_Parametros, coluna); }

}  // namespace

// Leaves in c.tabela the table that prices this item: its own when it has one, otherwise the
// order's. The counting, rule, commission and table membership steps all rely on it.
Outcome TabelaDoItem(I& c) {
    const data::TField& tabela = c.item.FieldByName("SEQUENCIAL_TABELA_PRECO");
    if (tabela.IsNull()) {
        c.tabela = Numero(Cabecalho(c), "SEQUENCIAL_TABELA_PRECO");
        return r::GoOn();
    }
    // Read before the next statement may clear the column, since tabela refers to the field
    // itself. With table 7 on both item and order, the column becomes null and c.tabela stays 7.
    c.tabela = tabela.AsFloat();
    // An item keeps a table of its own only when it is not the order's.
    if (c.tabela == Numero(Cabecalho(c), "SEQUENCIAL_TABELA_PRECO")) Define(c, "SEQUENCIAL_TABELA_PRECO", {});
    // The column is read again because it may just have been cleared; only a table that really
    // differs from the order's goes to the editor's check.
    if (!c.item.FieldByName("SEQUENCIAL_TABELA_PRECO").IsNull() && c.editor != nullptr)
        c.editor->validaTabelaPrecoItem();
    return r::GoOn();
}

Outcome LegendaDaMedia(I& c) {
    // The caption belongs to the editor, so an item validated without one has nothing to adjust
    // here.
    if (c.editor != nullptr && c.editor->lbMedia != nullptr)
        c.editor->lbMedia->SetCaption(
            regras_item::SemSeparadorDeMilhar(c.editor->lbMedia->Caption(), rtl::GetFormatSettings().DecimalSeparator));
    return r::GoOn();
}

Outcome MarcaAtualizacaoDeCredito(I& c) {
    // A new item always clears the flag, an edited one only when its total differs from the one
    // read; any other edit leaves the flag as it stands.
    if (Inserindo(c) || Mudou(c, "VALOR_TOTAL")) c.tela.vExecutouAtualizacaoLimiteCredCliente = false;
    return r::GoOn();
}

Outcome LimiteDeItens(I& c) {
    const int limite = c.tela.limite_itens_pedido;
    // A limit of zero or less means no limit. Edits do not add an item, so they skip the count as
    // well.
    if (limite <= 0 || !Inserindo(c)) return r::GoOn();
    const double gravados = c.tela.QuantidadeItensPedido(Numero(Cabecalho(c), "SEQUENCIAL_PEDIDO"));
    if (!regras_item::ExcedeLimiteDeItens(limite, true, gravados)) return r::GoOn();
    return Recusa(r::Warning("Quantidade de itens maior que a quantidade permitida."), c);
}

// Unlike the other checks this one throws instead of returning a refusal, so the focus has to be
// moved before the exception leaves the step.
Outcome FormaDeExpedicaoExpedida(I& c) {
    if (!Mudou(c, "MODO_EMBARQUE")) return r::GoOn();
    data::TQuery& q = c.tela.Q_VerificaExpedicao;
    Reabre(q, {{"SEQUENCIAL_ITEM_PEDIDO", campos_item::Valor(c.item, "SEQUENCIAL_ITEM_PEDIDO")}});
    // The answer is kept before the query is closed, so the screen's query is not left open when
    // the exception is thrown.
    const bool expedido = !q.IsEmpty();
    q.Close();
    if (expedido) {
        FocaEditor(c);
        throw rtl::Exception(
            "Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a \"Forma de Expedição\"!");
    }
    return r::GoOn();
}

Outcome QuantidadePositiva(I& c) {
    const double quantidade = Numero(c.item, "QUANTIDADE");
    // Zero is refused along with negative quantities, while a fraction such as 0.5 passes.
    if (quantidade > 0) return r::GoOn();
    return Recusa(
        r::Warning("Valor inválido para o campo quantidade.\rValor informado: " + rtl::FloatToStr(quantidade)), c);
}

// A row found means the product's line is open to the order's representative. The product is
// looked up by its code because SEQUENCIAL_PRODUTO is only refreshed later, by ProdutoCadastrado.
Outcome LinhaDoRepresentante(I& c) {
    const auto q = Abre(c, sql::LinhaDoRepresentante(),
                        {{"CODIGO_REPRESENTANTE", campos_item::Valor(Cabecalho(c), "CODIGO_REPRESENTANTE")},
                         {"CODIGO_PRODUTO", rtl::Variant(Texto(c.item, "CODIGO_PRODUTO"))}});
    if (!q->IsEmpty()) return r::GoOn();
    return Recusa(r::Warning("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as "
                             "preferências do cadastro do agente."),
                  c);
}

// The result is held in the state and reaches the item only in QuantidadeEPesoGravados, near the
// end of the chain. Without an editor both averages are passed as 0.
Outcome QuantidadeEPesoDoItem(I& c) {
    c.quantidade_peso = regras_item::QuantidadeEPeso(Tipo(c), Numero(c.item, "QUANTIDADE"),
                                                     c.editor != nullptr ? c.editor->MediaQuantidade : 0,
                                                     c.editor != nullptr ? c.editor->MediaPeso : 0);
    return r::GoOn();
}

// Turns the typed product code into SEQUENCIAL_PRODUTO and keeps the net weight. The counting,
// price rule and table steps search by that key, so they must come after this one.
Outcome ProdutoCadastrado(I& c) {
    const auto q = Abre(c, sql::ProdutoDoItem(), {{"CODIGO_PRODUTO", rtl::Variant(Texto(c.item, "CODIGO_PRODUTO"))}});
    // An unknown code stores 0, so the key of a product chosen earlier does not stay on the item.
    Define(c, "SEQUENCIAL_PRODUTO", q->IsEmpty() ? 0.0 : Numero(*q, "SEQUENCIAL"));
    c.peso_liquido = q->IsEmpty() ? 0.0 : Numero(*q, "PESO_LIQUIDO");
    // Material type "S" passes without a net weight. An unknown product is refused here too, with
    // the same message as a product lacking weight.
    if (!q->IsEmpty() && (Numero(*q, "PESO_LIQUIDO") > 0 || Texto(*q, "TIPO_MATERIAL") == "S")) return r::GoOn();
    return Recusa(r::Warning("Produto sem Peso Líquido Cadastrado!"), c);
}

// The item's count in its table's mix, by the same units the item list and
// the order list count it: a weight item's kilograms over the average weight
// it is stored with (the editor's, which the item takes in step 36).
double ContagemDoItem(I& c) {
    rtl::Variant peso_medio = campos_item::Valor(c.item, "PESO_MEDIO_ESTOQUE");
    if (Tipo(c) == "P" && c.editor != nullptr) peso_medio = c.editor->xPeso;
    data::TQuery& q = c.tela.Q_CALCULA_FATOR;
    // Needs c.tabela from TabelaDoItem, and the product key and net weight from ProdutoCadastrado,
    // so it cannot be called before those steps have run.
    Reabre(q, {{"sequencial_tabela_preco", c.tabela},
               {"sequencial_produto", campos_item::Valor(c.item, "SEQUENCIAL_PRODUTO")},
               {"expedido", campos_item::Valor(c.item, "EXPEDIDO_ITEM")},
               {"tipo_unidade_medida", rtl::Variant(Tipo(c))},
               {"quantidade", campos_item::Valor(c.item, "QUANTIDADE")},
               {"quantidade_expedido", campos_item::Valor(c.item, "QUANTIDADE_EXPEDIDO")},
               {"peso_medio_estoque", peso_medio},
               {"peso_liquido", c.peso_liquido}});
    const double contagem = Numero(q, "QUANTIDADE_FATOR");
    q.Close();
    return contagem;
}

// Chooses the quantity the price rule is searched with. With the mix shown it comes from this
// item's count and the order's predicted quantity; otherwise it is the item's own count, taken
// anew or reused.
Outcome QuantidadeDaRegra(I& c) {
    if (Lista(c).vExibirQtdeNegociadaMixProduto) {
        // The predicted quantity is a count of units: a weight item is
        // compared by its count, not by its kilograms.
        c.quantidade_regra =
            regras_item::QuantidadeDoMix(ContagemDoItem(c), Numero(Cabecalho(c), "QUANTIDADE_PREVISTA"));
        return r::GoOn();
    }
    // An edit that leaves QUANTIDADE alone reuses the count already carried by the item and saves
    // a query.
    if (!Inserindo(c) && !Mudou(c, "QUANTIDADE")) {
        c.quantidade_regra = Numero(c.item, "QUANTIDADE_ITEM_FATOR");
        return r::GoOn();
    }
    c.quantidade_regra = ContagemDoItem(c);
    return r::GoOn();
}

// Opens the rule through the screen and copies its single current row into the state, so that the
// price steps work on plain numbers and do not depend on the query staying open.
Outcome AbreRegra(I& c) {
    const data::TDataSet& cab = Cabecalho(c);
    const data::TField* emissao = cab.FindField("DATA_EMISSAO");
    // Nearly all arguments are numbers told apart only by position, so a swapped pair would
    // compile and quietly find another rule. Check the order against the declaration before
    // changing it.
    c.tela.AbreRegraPreco(c.tabela, Numero(c.item, "SEQUENCIAL_PRODUTO"), Numero(Lista(c).Q_Empresa, "CODIGO_EMPRESA"),
                          Numero(cab, "CODIGO_CLIENTE"), Numero(cab, "SEQUENCIAL_CONDICAO_PAGAMENTO"),
                          c.tela.sequencial_linha, Numero(cab, "SEQUENCIAL_REGIAO_VENDA"),
                          Numero(cab, "CODIGO_REPRESENTANTE"), Numero(cab, "ID_ESPECIE_COBRANCA"),
                          Numero(cab, "ID_SECAO_COMERCIAL"), 0, c.quantidade_regra,
                          Numero(c.item, "SEQUENCIAL_ITEM_PEDIDO"), Numero(c.item, "ID_CAMPANHA_FIFO"),
                          emissao == nullptr || emissao->IsNull() ? rtl::TDateTime{} : emissao->AsDateTime());
    const data::TQuery& q = c.tela.Q_PPL_TABELA_PRECO;
    // Cleared before the emptiness test, so that a search without rows leaves no rule rather than
    // an earlier one. VendaLiberada then refuses the item.
    c.regra.reset();
    if (q.IsEmpty()) return r::GoOn();
    const auto n = [&q](const char* coluna) { return Numero(q, coluna); };
    // Designated initializers must follow the order in which RegraDoItem declares its members.
    c.regra = regras_item::RegraDoItem{.venda_liberada = n("VENDA_LIBERADA"),
                                       .preco_fifo = n("PRECO_FIFO"),
                                       .preco_tabela = n("PRECO_TABELA"),
                                       .preco_liberado = n("PRECO_LIBERADO"),
                                       .preco_acordo = n("PRECO_ACORDO"),
                                       .preco_promocao = n("PRECO_PROMOCAO"),
                                       .preco_base = n("PRECO_BASE"),
                                       .tabela_preco_base = n("TABELA_PRECO_BASE"),
                                       .produto_base_nulo = campos_item::Nulo(q, "SEQUENCIAL_PRODUTO_BASE"),
                                       .numero_tabela_base = Texto(q, "NUMERO_TABELA_BASE"),
                                       .preco_minimo = n("PRECO_MINIMO"),
                                       .preco_minimo_tabela = n("PRECO_MINIMO_TABELA"),
                                       .preco_maximo = n("PRECO_MAXIMO"),
                                       .peso_minimo_negociado = n("PESO_MINIMO_NEGOCIADO")};
    return r::GoOn();
}

Outcome VendaLiberada(I& c) {
    // Having no rule at all is refused just like a rule whose flag is anything but 1.
    if (c.regra && c.regra->venda_liberada == 1) return r::GoOn();
    // The focus moves before the message here.
    FocaEditor(c);
    return r::Warning("Este produto não está liberado na tabela de preço ! ");
}

Outcome CampanhaFifo(I& c) {
    // Reset first because PrecoUnitario reads this later; 0 stands for no campaign price. The
    // price is taken only when the item has a product code, a campaign and a rule.
    c.preco_fifo = 0;
    if (!rtl::Trim(Texto(c.item, "CODIGO_PRODUTO")).empty() && Numero(c.item, "ID_CAMPANHA_FIFO") > 0 && c.regra)
        c.preco_fifo = c.regra->preco_fifo;
    if (!regras_item::AbaixoDaCampanhaFifo(Numero(c.item, "VALOR_UNITARIO"), c.preco_fifo)) return r::GoOn();
    // The action below outlives this step's locals, so it captures a pointer to the dataset and
    // not the validation state.
    data::TDataSet* item = &c.item;
    return Recusa(
        r::Warning(rtl::Format("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %.4F ) !",
                               {c.preco_fifo}))
            .Then([item] {
                // Quantity and price are both set to null after the message, which makes the user
                // enter them again; the focus set by Recusa follows.
                item->FieldByName("QUANTIDADE").Value(rtl::Variant());
                item->FieldByName("VALOR_UNITARIO").Value(rtl::Variant());
            }),
        c);
}

// AvaliaPisoDePreco decides from plain values and this step carries out its answer: refuse, fill
// columns or go on to the maximum price. Its results are optional, and a column is written only
// when its value is present.
Outcome PisoDePreco(I& c) {
    const regras_item::PisoDePreco piso =
        regras_item::AvaliaPisoDePreco({.abaixo_tabela = Parametro(c, "item_pedido_abaixo_tabela") != 0,
                                        .condicao_acrescer = Numero(Cabecalho(c), "CONDICAO_DESCONTO_ACRESCER") == 1,
                                        .valida_tabela = c.tela.ValidaTabelaPreco(),
                                        .campanha_fifo = Numero(c.item, "ID_CAMPANHA_FIFO") != 0,
                                        .valor_unitario = Numero(c.item, "VALOR_UNITARIO"),
                                        .regra = c.regra.value_or(regras_item::RegraDoItem{})});
    // Kept before any refusal can return, for PrecoPorTipoDeComissao to use as the table price.
    c.minimo_tabela = piso.minimo_tabela;
    // A missing base product is reported before any price is compared, as the floor would have no
    // base to stand on.
    if (piso.sem_produto_base)
        return r::Warning("O Produto " + Texto(c.item, "CODIGO_PRODUTO") + " não está informado na Tabela Base " +
                          (c.regra ? c.regra->numero_tabela_base : std::string()) + " .Verifique!")
            .Focus(DoEditor(c, &TF_DigitacaoPedidoDetalheProduto::Codigo_Produto));
    // Written before the price refusal, so the negotiated minimum weight reaches the item even
    // when its price is turned down.
    if (piso.peso_minimo_negociado) Define(c, "PESO_MINIMO_NEGOCIADO", *piso.peso_minimo_negociado);
    if (piso.recusa)
        return r::Warning(rtl::Format("Valor unitário não pode ser menor que %.4F !", {*piso.recusa}))
            .Focus(DoEditor(c, &TF_DigitacaoPedidoDetalheProduto::DBEdit3));
    if (piso.valor_unitario_tabela) Define(c, "VALOR_UNITARIO_TABELA", *piso.valor_unitario_tabela);
    if (piso.valor_unitario_minimo) Define(c, "VALOR_UNITARIO_MINIMO", *piso.valor_unitario_minimo);
    // Reached only when no floor refused the price. All four values pass through Quatro, so they
    // are compared on the same footing.
    if (piso.valida_maximo && c.regra) {
        const double unitario = regras_item::Quatro(Numero(c.item, "VALOR_UNITARIO"));
        // A rule without a maximum price (0) sets no ceiling: the price is
        // then its own, so only the category's approval flag is read.
        const double maximo = c.regra->preco_maximo > 0 ? regras_item::Quatro(c.regra->preco_maximo) : unitario;
        c.tela.ValidaPrecoMaximo(unitario, regras_item::Quatro(c.regra->preco_tabela),
                                 regras_item::Quatro(c.regra->preco_liberado), maximo);
    }
    return r::GoOn();
}

// Applies only to representatives whose commission composition is "O". It replaces the
// VALOR_UNITARIO_TABELA that PisoDePreco may have written, so it has to come after that step.
Outcome PrecoPorTipoDeComissao(I& c) {
    const data::TDataSet& cab = Cabecalho(c);
    data::TQuery& q = c.tela.Q_TipoComissao;
    Reabre(q, {{"CODIGO_REPRESENTANTE", campos_item::Valor(cab, "CODIGO_REPRESENTANTE")}});
    if (q.IsEmpty() || Texto(q, "COMPOSICAO") != "O") return r::GoOn();
    // Any setting other than "T" uses the table minimum found by PisoDePreco; "T" asks the
    // database for the value under this customer, region, line and payment condition.
    if (rtl::VarToStr(U_ZAVRO::LeConfiguracao("valor_unitario_tabela_preco")) != "T") {
        Define(c, "VALOR_UNITARIO_TABELA", c.minimo_tabela);
        return r::GoOn();
    }
    const auto valor =
        Abre(c, sql::ValorUnitarioTabela(),
             {{"SEQUENCIAL_TABELA_PRECO", c.tabela},
              {"SEQUENCIAL_PRODUTO", campos_item::Valor(c.item, "SEQUENCIAL_PRODUTO")},
              {"SEQUENCIAL_LINHA", c.tela.sequencial_linha},
              {"SEQUENCIAL_CONDICAO_PAGAMENTO", campos_item::Valor(cab, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
              {"CODIGO_CLIENTE", campos_item::Valor(cab, "CODIGO_CLIENTE")},
              {"SEQUENCIAL_REGIAO_VENDA", campos_item::Valor(cab, "SEQUENCIAL_REGIAO_VENDA")}});
    Define(c, "VALOR_UNITARIO_TABELA", campos_item::Valor(*valor, "VALOR_TABELA"));
    return r::GoOn();
}

// Compares the item's present total with the one it was read with. The result is used twice: by
// the credit checks, and by TotalDoCabecalho as the amount to add to the order. A missing total
// column counts as 0.
Outcome ValorAcrescido(I& c) {
    const data::TField* total = c.item.FindField("VALOR_TOTAL");
    const double novo = total == nullptr || total->IsNull() ? 0 : total->AsFloat();
    const double gravado = total == nullptr ? 0 : NumeroDe(total->OldValue());
    c.acrescimo = regras_item::ValorAcrescido(Editando(c), novo, gravado);
    return r::GoOn();
}

Outcome CreditoELimites(I& c) {
    // New items are always checked; an edited one only when it raises the total, so lowering an
    // order is possible even for a customer already over the limit.
    if (!Inserindo(c) && !(Editando(c) && c.acrescimo > 0)) return r::GoOn();
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    const data::TDataSet& cab = Cabecalho(c);
    t.Q_Credito_Cliente.Close();
    // Reopened so that the limits come from the customer's record as it is now, for the order's
    // customer and company.
    Reabre(t.Q_Cliente, {{"CODIGO_ENTIDADE", campos_item::Valor(cab, "CODIGO_ENTIDADE_CLIENTE")},
                         {"CODIGO_EMPRESA", campos_item::Valor(cab, "CODIGO_EMPRESA")}});
    const auto recusa = [&c](const char* texto) { return Recusa(r::WarningBox(".:: Advertência ::.", texto), c); };
    if (t.UltrapassouLimiteCredito(c.acrescimo, true))
        return recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    // The customer has either a daily or a per-order limit, never both: "D" selects the daily one
    // and any other value the per-order one.
    if (Texto(t.Q_Cliente, "TIPO_LIMITE_PEDIDO") == "D") {
        if (t.UltrapassouLimiteDia(c.acrescimo))
            return recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    } else if (t.UltrapassouLimitePedido(c.acrescimo)) {
        return recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    }
    return r::GoOn();
}

// Comes after the credit checks, so an item they refuse leaves the order's total alone.
Outcome TotalDoCabecalho(I& c) {
    data::TDataSet& cab = Cabecalho(c);
    // Only a header at rest is put into edit; one already being inserted or edited keeps its
    // pending changes.
    if (cab.State() == data::DataSetState::Browse) cab.Edit();
    // Adds the difference instead of summing the items again: a header at 500 with an increase of
    // 30 becomes 530. The step must therefore run once per post.
    cab.FieldByName("VALOR_TOTAL").AsFloat(Numero(cab, "VALOR_TOTAL") + c.acrescimo);
    return r::GoOn();
}

Outcome ProdutoNaTabela(I& c) {
    // Looks in c.tabela, so an item with its own table is checked against that one and not against
    // the order's.
    const auto q = Abre(c, sql::ProdutoNaTabela(),
                        {{"SEQUENCIAL_PRODUTO", campos_item::Valor(c.item, "SEQUENCIAL_PRODUTO")},
                         {"SEQUENCIAL_TABELA_PRECO", c.tabela}});
    if (!q->IsEmpty()) return r::GoOn();
    return Recusa(r::Warning("Este produto não pertence à esta tabela! "), c);
}

// Gathers what the item, the editor and the database say about shipping, lets FigurasDeExpedicao
// settle the three figures, and writes them to the item. For origin "BO", Refaturamento may later
// replace the shipped quantity and weight.
Outcome Expedicao(I& c) {
    regras_item::EntradaExpedicao e{
        .le_gravados = Lista(c).origem != "BO",
        .quantidade = Numero(c.item, "QUANTIDADE"),
        .quantidade_editor = c.editor != nullptr ? c.editor->Quantidade : Numero(c.item, "QUANTIDADE"),
        .expedido_atual = Numero(c.item, "EXPEDIDO_ITEM"),
        .quantidade_expedido_atual = Numero(c.item, "QUANTIDADE_EXPEDIDO"),
        .quantidade_peso_atual = Numero(c.item, "QUANTIDADE_PESO"),
        .simplificado = Lista(c).ProcessoSimplificadoExpedicaoManual,
        .modo_embarque = Texto(c.item, "MODO_EMBARQUE")};
    // Stored figures are read only when the origin is not "BO"; otherwise those members keep their
    // defaults.
    if (e.le_gravados) {
        const auto q = Abre(c, sql::ExpedicaoGravada(),
                            {{"SEQUENCIAL_ITEM_PEDIDO", campos_item::Valor(c.item, "SEQUENCIAL_ITEM_PEDIDO")}});
        // The lot test needs a row first, so an item not stored yet counts as having no lot.
        e.tem_lote = !q->IsEmpty() && Numero(*q, "TEM_ITEM_LOTE") > 0;
        e.expedido_gravado = Numero(*q, "EXPEDIDO");
        e.quantidade_expedido_gravada = Numero(*q, "QUANTIDADE_EXPEDIDO");
        e.quantidade_peso_gravada = Numero(*q, "QUANTIDADE_PESO");
    }
    const regras_item::Expedicao x = regras_item::FigurasDeExpedicao(e);
    Define(c, "QUANTIDADE_EXPEDIDO", x.quantidade_expedido);
    Define(c, "QUANTIDADE_PESO", x.quantidade_peso);
    Define(c, "EXPEDIDO_ITEM", x.expedido);
    return r::GoOn();
}

Outcome PrecoUnitario(I& c) {
    const double valor = Numero(c.item, "VALOR_UNITARIO");
    // A campaign item priced below the campaign takes the campaign price as it is, without the
    // query. When no campaign applies preco_fifo is 0, so ordinary prices go on to Q_Valor.
    if (valor < c.preco_fifo && Numero(c.item, "ID_CAMPANHA_FIFO") > 0) {
        Define(c, "VALOR_UNITARIO", c.preco_fifo);
        return r::GoOn();
    }
    data::TQuery& q = c.tela.Q_Valor;
    Reabre(q, {{"valor", campos_item::Valor(c.item, "VALOR_UNITARIO")}});
    // The price stored is the one the database gives back for the value sent, and it is read
    // before the query closes.
    Define(c, "VALOR_UNITARIO", campos_item::Valor(q, "VALOR"));
    q.Close();
    return r::GoOn();
}

// Placed after PrecoUnitario so that a price which that step turned into zero is caught as well.
Outcome PrecoNaoZerado(I& c) {
    if (Numero(c.item, "VALOR_UNITARIO") != 0) return r::GoOn();
    return r::Error("O item está com o valor unitário zerado. Verifique!")
        .Focus(EditorVisivel(c) ? c.editor->DBEdit3 : nullptr);
}

Outcome ProdutoDeFaturamento(I& c) {
    if (campos_item::Nulo(c.item, "CODIGO_PRODUTO_FATURAMENTO")) {
        // Without a billing product code the key is cleared too, so the key of a product removed
        // from the item does not remain behind.
        Define(c, "SEQUENCIAL_PRODUTO_FATURAMENTO", {});
        return r::GoOn();
    }
    Define(c, "SEQUENCIAL_PRODUTO_FATURAMENTO",
           U_ZAVRO::BuscaCampo("zavro_ven.produto", "sequencial_produto", "codigo_produto",
                               rtl::Variant(Texto(c.item, "CODIGO_PRODUTO_FATURAMENTO"))));
    return r::GoOn();
}

Outcome UnidadeDeFaturamento(I& c) {
    const std::string unidade = rtl::Trim(Texto(c.item, "UNIDADE_MEDIDA_FATURAMENTO"));
    // The billing unit is optional: a blank one needs no conversion and passes.
    if (unidade.empty()) return r::GoOn();
    std::string produto = rtl::Trim(Texto(c.item, "CODIGO_PRODUTO_FATURAMENTO"));
    // The conversion is searched for the billing product when one is given, and for the item's own
    // product otherwise.
    if (produto.empty()) produto = rtl::Trim(Texto(c.item, "CODIGO_PRODUTO"));
    const auto q =
        Abre(c, sql::UnidadeFaturamento(),
             {{"CODIGO_UNIDADE_FATURAMENTO", rtl::Variant(unidade)}, {"CODIGO_PRODUTO", rtl::Variant(produto)}});
    if (!q->IsEmpty()) return r::GoOn();
    return Recusa(r::Warning("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
                             "conversões de unidade do cadastro de produto."),
                  c);
}

Outcome UnidadeDoCriterio(I& c) {
    // The test for the editor comes first and protects the two reads after it. The units are
    // compared exactly, without trimming or converting.
    if (c.editor == nullptr || c.editor->vVisualizaCriterioFat != 1 ||
        Texto(c.item, "UNIDADE_MEDIDA_FATURAMENTO") != c.editor->vUnidadeMedida)
        return r::GoOn();
    return r::Error(
               "A unidade de medida do critério de faturamento tem que ser diferente da unidade de medida "
               "informada no folder geral opção \"Tipo de Medida\".")
        .Focus(c.editor->DBEdit6);
}

Outcome ExpedicaoDoEditor(I& c) {
    // Nothing the editor returns is looked at, so the chain goes on unless the call throws.
    if (c.editor != nullptr) c.editor->VerificaExpedicao();
    return r::GoOn();
}

Outcome PermissaoDoUsuario(I& c) {
    // The permission concerns changes to an existing item made through the editor; inserts, origin
    // "BO" and items without an editor skip it.
    if (!Editando(c) || Lista(c).origem == "BO" || c.editor == nullptr) return r::GoOn();
    if (c.editor->ValidaPermissaoUsuario(Numero(c.item, "COMISSAO"))) return r::GoOn();
    // Stops without a message of its own, unlike the refusals of the other steps.
    return r::Stop();
}

// Blocks changes that would make a grouped order disagree with its group. Runs after
// ProdutoCadastrado and ProdutoDeFaturamento because both may rewrite product keys, and the
// comparison must see the final ones.
Outcome AgrupamentoDePedidos(I& c) {
    if (!Editando(c)) return r::GoOn();
    bool mudou = false;
    for (const char* campo : {"SEQUENCIAL_PRODUTO_FATURAMENTO", "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO",
                              "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO", "QUANTIDADE"})
        mudou = mudou || Mudou(c, campo);
    // The unit price counts as a relevant change only while the editor works with the billing
    // criterion.
    mudou = mudou || (Mudou(c, "VALOR_UNITARIO") && c.editor != nullptr && c.editor->vVisualizaCriterioFat == 1);
    // The setting is read only once a relevant column has changed, so most edits cost nothing
    // here.
    if (!mudou || rtl::VarToStr(U_ZAVRO::LeConfiguracao("utiliza_pedido_plataforma")) != "1") return r::GoOn();
    const Parametros pedido{{"SEQUENCIAL_PEDIDO", Numero(c.item, "SEQUENCIAL_PEDIDO")}};
    // The two kinds of order are blocked for opposite reasons: a platform order once it has been
    // grouped, any other order when it was itself produced by the grouping.
    if (Numero(Cabecalho(c), "PEDIDO_PLATAFORMA") == 1) {
        if (!Abre(c, sql::PedidoAgrupadoPlataforma(), pedido)->IsEmpty())
            return r::Error(
                "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!");
    } else if (!Abre(c, sql::PedidoGeradoPorAgrupamento(), pedido)->IsEmpty()) {
        return r::Error(
            "Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário "
            "Desfazer o Agrupamento para efetuar a alteração!");
    }
    return r::GoOn();
}

Outcome PedidoFaturado(I& c) {
    // Asks the database instead of trusting the header on the screen, which may have been loaded
    // before the order was invoiced. An order with no row passes.
    const auto q = Abre(c, sql::SituacaoPedido(), {{"SEQUENCIAL_PEDIDO", Numero(c.item, "SEQUENCIAL_PEDIDO")}});
    if (q->IsEmpty() || Texto(*q, "SITUACAO") != "F") return r::GoOn();
    return r::Error("Alteração não permitida! O Pedido já foi faturado!");
}

Outcome Refaturamento(I& c) {
    // Limited to origin "BO", and there to new items or a changed quantity; other edits keep the
    // shipped figures as they are.
    if (Lista(c).origem != "BO" || !(Inserindo(c) || Mudou(c, "QUANTIDADE"))) return r::GoOn();
    double peso_bruto = 0;
    // The item query does not always carry the gross weight, in which case it is read from the
    // product.
    if (c.item.FindField("PESO_BRUTO") != nullptr) {
        peso_bruto = Numero(c.item, "PESO_BRUTO");
    } else {
        const auto q = Abre(c, sql::PesoBrutoProduto(),
                            {{"SEQUENCIAL_PRODUTO", campos_item::Valor(c.item, "SEQUENCIAL_PRODUTO")}});
        peso_bruto = Numero(*q, "PESO_BRUTO");
    }
    const regras_item::Refaturamento q = regras_item::QuantidadesDeRefaturamento(
        Tipo(c), Numero(c.item, "QUANTIDADE"), peso_bruto, Texto(c.item, "CODIGO_UNIDADE_MEDIDA"),
        Numero(c.item, "QUANTIDADE_EMBALAGEM"));
    Define(c, "QUANTIDADE_PESO", q.quantidade_peso);
    Define(c, "QUANTIDADE_EXPEDIDO", q.quantidade_expedido);
    // Uses the shipped quantity just calculated, so it has to follow QuantidadesDeRefaturamento.
    const auto bruto = Abre(c, sql::PesoBrutoRefaturar(),
                            {{"p_sequencial_produto", campos_item::Valor(c.item, "SEQUENCIAL_PRODUTO")},
                             {"p_peso_refaturar", campos_item::Valor(c.item, "QUANTIDADE")},
                             {"p_quantidade_refaturar", q.quantidade_expedido}});
    const double peso = Numero(*bruto, "QTDE_PESO_BRUTO");
    // A result of zero or less is not written, which keeps the gross weight the item already had.
    if (peso > 0) Define(c, "QUANTIDADE_PESO_BRUTO", peso);
    return r::GoOn();
}

Outcome ItensPorNota(I& c) {
    const double pais = c.tela.v_codigo_pais_empresa;
    const double limite = c.tela.v_total_itens_nota;
    // Applies to one company country code and only with a positive limit; testing both first
    // spares the count for everyone else.
    if (pais != 5860 || limite <= 0) return r::GoOn();
    const auto q = Abre(c, sql::OutrosItensDoPedido(),
                        {{"SEQUENCIAL_PEDIDO", Numero(c.item, "SEQUENCIAL_PEDIDO")},
                         {"SEQUENCIAL_ITEM_PEDIDO", Numero(c.item, "SEQUENCIAL_ITEM_PEDIDO")}});
    if (!regras_item::ExcedeItensPorNota(pais, limite, Numero(*q, "QUANTIDADE"))) return r::GoOn();
    return Recusa(r::Error("Este pedido excedeu o total de " + rtl::FloatToStr(limite) +
                           " itens! Por favor, gere um novo pedido! "),
                  c);
}

Outcome ReferenciasDoCliente(I& c) {
    // Both references are required only when the setting is 1. The item number is tested first, so
    // when both are missing the user is told about that one and then, on the next attempt, about
    // the product code.
    if (c.tela.vExigeInfPedidoCompraXML != 1) return r::GoOn();
    if (Numero(c.item, "CODIGO_ITEM_PEDIDO_CLIENTE") <= 0)
        return r::Warning("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!")
            .Focus(DoEditor(c, &TF_DigitacaoPedidoDetalheProduto::edtItemPedidoCliente));
    if (rtl::Trim(Texto(c.item, "CODIGO_PRODUTO_CLIENTE")).empty())
        return r::Warning("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!")
            .Focus(DoEditor(c, &TF_DigitacaoPedidoDetalheProduto::edtCodigoProdutoCliente));
    return r::GoOn();
}

Outcome QuantidadeAuxiliar(I& c) {
    // Required only for shipping mode "B" with the setting on; there the auxiliary quantity must
    // be above zero.
    if (c.tela.vExigeInfQtdeAuxiliar != 1 || Texto(c.item, "MODO_EMBARQUE") != "B" ||
        Numero(c.item, "QUANTIDADE_AUXILIAR") > 0)
        return r::GoOn();
    return r::Warning("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!")
        .Focus(DoEditor(c, &TF_DigitacaoPedidoDetalheProduto::DBEdit10));
}

Outcome PesoMedio(I& c) {
    if (c.editor == nullptr) return r::GoOn();
    // A weight item takes the editor's average as it is, even 0, while the unit case below writes
    // it only when positive and otherwise keeps the stored average.
    if (Tipo(c) == "P") {
        Define(c, "PESO_MEDIO_ESTOQUE", c.editor->xPeso);
        return r::GoOn();
    }
    // A kilogram product sold by the unit is valued at the average weight the
    // editor priced it with; stored with the item, the detail and the order
    // list value it at that weight too, not at the product's net weight.
    if (Texto(c.item, "CODIGO_UNIDADE_MEDIDA") == "KG" && c.editor->xPeso > 0)
        Define(c, "PESO_MEDIO_ESTOQUE", c.editor->xPeso);
    return r::GoOn();
}

Outcome QuantidadeEPesoGravados(I& c) {
    // Writes what QuantidadeEPesoDoItem worked out earlier, so a step that changes QUANTIDADE in
    // between would leave these two columns out of date.
    Define(c, "QUANTIDADE_ITEM", c.quantidade_peso.quantidade);
    Define(c, "PESO_ITEM", c.quantidade_peso.peso);
    return r::GoOn();
}

Outcome TipoDeUnidadeGravado(I& c) {
    const std::string tipo = Texto(c.item, "TIPO_UNIDADE_MEDIDA");
    // Only these two long forms are converted; a unit already in its stored form is left alone, so
    // posting the item again changes nothing.
    if (tipo == "KG" || tipo == "UN") Define(c, "TIPO_UNIDADE_MEDIDA", regras_item::UnidadeGravada(tipo));
    return r::GoOn();
}

}  // namespace validacao_item

// The order of the list is part of the rules. TabelaDoItem and ProdutoCadastrado feed the count,
// the count feeds the price rule, and the rule feeds the price steps; ValorAcrescido must precede
// the credit checks and the header total. Check what a step reads and writes before moving it.
const forms::rules::Chain<ItemEmValidacao>& ValidacaoItemPedido() {
    using namespace validacao_item;
    // Built once, on the first call, and shared by every screen, so steps must keep what belongs
    // to one item in the validation state and not in the chain.
    static const forms::rules::Chain<ItemEmValidacao> cadeia{
        "Q_Item_PedidoBeforePost",
        {
            {"tabela do item", TabelaDoItem},
            {"legenda da média", LegendaDaMedia},
            {"atualização do crédito", MarcaAtualizacaoDeCredito},
            {"limite de itens", LimiteDeItens},
            {"forma de expedição expedida", FormaDeExpedicaoExpedida},
            {"quantidade", QuantidadePositiva},
            {"linha do representante", LinhaDoRepresentante},
            {"quantidade e peso do item", QuantidadeEPesoDoItem},
            {"produto cadastrado", ProdutoCadastrado},
            {"quantidade da regra", QuantidadeDaRegra},
            {"regra de preço", AbreRegra},
            {"venda liberada", VendaLiberada},
            {"campanha fifo", CampanhaFifo},
            {"piso de preço", PisoDePreco},
            {"preço por tipo de comissão", PrecoPorTipoDeComissao},
            {"valor acrescido", ValorAcrescido},
            {"crédito e limites", CreditoELimites},
            {"total do cabeçalho", TotalDoCabecalho},
            {"produto na tabela", ProdutoNaTabela},
            {"expedição", Expedicao},
            {"preço unitário", PrecoUnitario},
            {"preço não zerado", PrecoNaoZerado},
            {"produto de faturamento", ProdutoDeFaturamento},
            {"unidade de faturamento", UnidadeDeFaturamento},
            {"unidade do critério", UnidadeDoCriterio},
            {"expedição do editor", ExpedicaoDoEditor},
            {"permissão do usuário", PermissaoDoUsuario},
            {"agrupamento de pedidos", AgrupamentoDePedidos},
            {"pedido faturado", PedidoFaturado},
            {"refaturamento", Refaturamento},
            {"itens por nota", ItensPorNota},
            {"referências do cliente", ReferenciasDoCliente},
            {"quantidade auxiliar", QuantidadeAuxiliar},
            {"peso médio", PesoMedio},
            {"quantidade e peso", QuantidadeEPesoGravados},
            {"tipo de unidade", TipoDeUnidadeGravado},
        }};
    return cadeia;
}

// Call this before the first item is posted: the steps reopen these four queries by setting
// parameters only and count on their text being in place.
void LigaValidacaoItemPedido(TF_DigitacaoPedidoDetalhe& tela) {
    tela.Q_VerificaExpedicao.SQL.SetText(sql_validacao_item::Q_VerificaExpedicao());
    tela.Q_CALCULA_FATOR.SQL.SetText(sql_validacao_item::Q_CALCULA_FATOR());
    tela.Q_TipoComissao.SQL.SetText(sql_validacao_item::Q_TipoComissao());
    tela.Q_Valor.SQL.SetText(sql_validacao_item::Q_Valor());
    // The handlers keep a plain pointer to the screen. They are stored in a query that belongs to
    // that same screen, so the screen must stay at its address while they are attached.
    TF_DigitacaoPedidoDetalhe* t = &tela;
    tela.Q_Item_Pedido.BeforePost = [t](data::TDataSet& d) { t->Q_Item_PedidoBeforePost(d); };
    tela.Q_Item_Pedido.AfterPost = [t](data::TDataSet& d) { t->Q_Item_PedidoAfterPost(d); };
}

}  // namespace pedidos
