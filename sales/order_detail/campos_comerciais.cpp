// The commercial header fields of the order detail: price table, payment
// terms and payment kind, each a code with its search button, its exit
// checks (rule chains) and the columns it fills.
#include "sales/order_detail/campos_comerciais.hpp"

#include <exception>

#include "core/forms/campo_pesquisa.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/grid/column.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/grade_itens_pedido.hpp"
#include "sales/order_detail/sql_campos_comerciais.hpp"
#include "sales/order_detail/sql_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

// ---------------------------------------------------------------- decisions

namespace comercial {

// The variation has to be exactly 1 for either flag, while any positive variation shows the
// columns. So ("P", 1) gives mix_produto and visible columns, ("I", 1) gives por_item and visible
// columns, ("P", 2) gives visible columns with no flag, and ("", 0) turns everything off.
QtdeNegociada AvaliaQtdeNegociada(const std::string& tipo, double variacao) {
    return {.mix_produto = tipo == "P" && variacao == 1,
            .por_item = tipo == "I" && variacao == 1,
            .colunas_visiveis = variacao > 0};
}

// The index implies the company's description: (false, true) sets both flags, (true, false) sets
// da_empresa alone, and (false, false) means a lookup by number.
DescricaoTabela ComoDescreveTabela(bool descentralizada, bool paisIndice) {
    return {.da_empresa = descentralizada || paisIndice, .com_indice = paisIndice};
}

// Any text other than "1", an empty one included, shows "Não há" and ignores the value. With "1"
// even a zero minimum is shown as an amount with two decimals.
std::string DescricaoMinimoParcela(const std::string& valida, double valor) {
    if (valida != "1") return "Não há";
    return rtl::FormatFloat(",0.00", valor);
}

// An unknown code such as "7" still passes here, leaving its refusal to the rule chain. "0" passes
// when it was found in the table, and an empty text fails whatever was found.
bool CondicaoDigitadaValida(const std::string& texto, bool encontrada) {
    return !texto.empty() && (encontrada || texto != "0");
}

}  // namespace comercial

namespace {

namespace sqlc = sql_campos_comerciais;
namespace sqld = sql_digitacao_pedido_detalhe;
using forms::rules::Chain;
using forms::rules::Outcome;

// The screen's own MainTable when it has been set, otherwise the order list's. The handlers here
// reach the header through this function, so they work in both cases.
data::TDataSet& Cabecalho(TF_DigitacaoPedidoDetalhe& t) {
    return t.MainTable != nullptr ? *t.MainTable : t.Lista().MainTable;
}

// A null and a value that does not convert both count as 0; the conversion error goes no further
// than this function.
double NumeroDe(const rtl::Variant& v) {
    if (v.is_clear()) return 0;
    try {
        return v.as_float();
    } catch (const std::exception&) {
        return 0;
    }
}

// A missing column reads as 0, just like a null, so callers cannot tell either from a stored zero.
double Numero(const data::TDataSet& d, const char* coluna) {
    const data::TField* f = d.FindField(coluna);
    return f == nullptr || f->IsNull() ? 0 : f->AsFloat();
}

// A closed or empty parameters query gives 0, so every switch read through this function then
// counts as off.
double Parametro(TF_DigitacaoPedidoDetalhe& t, const char* coluna) {
    const data::TDataSet& q = t.Lista().Q_Parametros;
    if (!q.Active() || q.IsEmpty()) return 0;
    return Numero(q, coluna);
}

// The company query has precedence; the header's own company stands in when that query is closed
// or empty.
double Empresa(TF_DigitacaoPedidoDetalhe& t) {
    const data::TDataSet& q = t.Lista().Q_Empresa;
    if (!q.Active() || q.IsEmpty()) return Numero(Cabecalho(t), "CODIGO_EMPRESA");
    return Numero(q, "CODIGO_EMPRESA");
}

bool Editando(const data::TDataSet& d) { return data::IsEditing(d.State()); }

// The statement's first row (an empty query when there is none).
void Abre(data::TQuery& q, const std::string& sql, const std::vector<std::pair<std::string, rtl::Variant>>& valores) {
    // The statement goes in first because the parameters are then looked up by name, and all of
    // them need their values before the query opens. A name that the statement lacks must not be
    // in the list.
    q.SQL.SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).Value(valor);
    q.Open();
}

// The colour follows the state, so a disabled edit looks like the background instead of an empty
// entry.
void Habilita(forms::TControl* c, bool sim) {
    c->SetEnabled(sim);
    c->Color = sim ? forms::clWindow : forms::clMenu;
}

// A column that ColunaItem does not find is skipped, so a grid without one of them still gets the
// other adjusted.
void ColunasVariacao(TF_DigitacaoPedidoDetalhe& t, bool visiveis) {
    for (const char* campo : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO"})
        if (grid::Column* c = ColunaItem(t, campo)) c->visible = visiveis;
}

// The two flags live on the order list, so they outlast this call. A second call replaces all
// three settings of the first, which DBEdit5Exit relies on when a price index applies.
void AplicaQtdeNegociada(TF_DigitacaoPedidoDetalhe& t, const comercial::QtdeNegociada& q) {
    t.Lista().vExibirQtdeNegociadaMixProduto = q.mix_produto;
    t.Lista().vQtdeNegociadaPorItem = q.por_item;
    ColunasVariacao(t, q.colunas_visiveis);
}

// Once the last of the nine entries of a new order is complete the first
// item is entered; a re-invoicing order also gets the return bulletin's
// item entry.
void AvancaParaItens(TF_DigitacaoPedidoDetalhe& t) {
    // The exits of the three commercial fields each end here, so it does not matter which of them
    // is filled in last.
    data::TDataSet& cab = Cabecalho(t);
    // The Insert state keeps an existing order from opening an item each time one of its header
    // fields is changed.
    if (cab.State() == data::DataSetState::Insert && t.Agente_OK && t.Cliente_OK && t.Categoria_OK &&
        t.TabelaPreco_OK && t.CondicaoPagamento_OK && t.EspeciePagamento_OK && t.DataEntrega_OK && t.NotaDevolucao_Ok &&
        t.QuantidadePrevista_OK)
        t.B_Adiciona->Click();
    // This part does not depend on the nine flags: a "BO" order gets its controls shown even while
    // the header is incomplete.
    if (t.Lista().origem != "BO") return;
    t.gbAdicionaItensBO->SetVisible(true);
    t.IncluirProdutodoBoletimOcorrncia1->Visible = true;
    t.IncluirProdutoComposio1->Visible = true;
    const data::TField* situacao = cab.FindField("SITUACAO_PED");
    // A missing status column counts as not invoiced, which leaves the controls enabled.
    U_ZAVRO::HabilitaControles(*t.gbAdicionaItensBO, situacao == nullptr || situacao->AsString() != "Faturado");
}

// ---------------------------------------------------------------- price table

struct SaidaTabela {
    TF_DigitacaoPedidoDetalhe& tela;
    data::TDataSet& cab;
    // Opened by TabelaDoClienteOuRepresentante and left open on purpose: once the chain has run,
    // DBEdit5Exit reads the price type and negotiated quantity from this same row.
    data::TQuery permitida{};
};

// A table is refused when the first column of its row is "B". No row at all is not a refusal here;
// the next rule decides whether the table may be used.
Outcome TabelaNaoBloqueada(SaidaTabela& s) {
    data::TQuery q;
    Abre(q, sqlc::SituacaoTabelaPreco(),
         {{"NUMERO_TABELA", s.cab.FieldByName("NUMERO_TABELA").Value()},
          {"CODIGO_EMPRESA", Empresa(s.tela)},
          {"DESCENTRALIZADA", Parametro(s.tela, "tabela_preco_descentralizada")}});
    if (q.IsEmpty() || q.Fields(0).AsString() != "B") return forms::rules::GoOn();
    return forms::rules::Warning("Não é possível realizar esta operação com uma Tabela Bloqueada!")
        .Focus(s.tela.DBEdit5);
}

// Besides checking, this loads s.permitida for the caller. The row found is both the permission
// and the source of the table's settings.
Outcome TabelaDoClienteOuRepresentante(SaidaTabela& s) {
    Abre(s.permitida, sqlc::TabelaPermitida(),
         {{"NUMERO_TABELA", s.cab.FieldByName("NUMERO_TABELA").Value()},
          {"CODIGO_REPRESENTANTE", s.cab.FieldByName("CODIGO_REPRESENTANTE").Value()},
          {"CODIGO_CLIENTE", s.cab.FieldByName("CODIGO_CLIENTE").Value()},
          {"CODIGO_EMPRESA", s.cab.FieldByName("CODIGO_EMPRESA").Value()},
          {"DESCENTRALIZADA", Parametro(s.tela, "tabela_preco_descentralizada")}});
    if (!s.permitida.IsEmpty()) return forms::rules::GoOn();
    return forms::rules::Warning("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!")
        .Focus(s.tela.DBEdit5);
}

// The blocked check comes first, so its message wins for a table that fails both. The second rule
// is also the one that opens the query the caller reads, so it cannot be dropped without changing
// DBEdit5Exit.
const Chain<SaidaTabela>& ChecagemTabela() {
    // Built on the first call and shared afterwards. The rules keep no state of their own: all
    // that belongs to one exit travels in the SaidaTabela passed to Run.
    static const Chain<SaidaTabela> c{"DBEdit5Exit",
                                      {{"tabela bloqueada", TabelaNaoBloqueada},
                                       {"tabela do cliente ou do representante", TabelaDoClienteOuRepresentante}}};
    return c;
}

// ---------------------------------------------------------------- payment terms

struct SaidaCondicao {
    TF_DigitacaoPedidoDetalhe& tela;
    data::TDataSet& cab;
};

// Reads the terms' key and not the typed code, so DBEdit6Exit must have written
// SEQUENCIAL_CONDICAO_PAGAMENTO to the header before the chain runs.
Outcome CondicaoAutorizadaCliente(SaidaCondicao& s) {
    data::TQuery q;
    Abre(q, sqlc::CondicaoAutorizada(),
         {{"SEQUENCIAL_CONDICAO_PAGAMENTO", s.cab.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()},
          {"CODIGO_CLIENTE", s.cab.FieldByName("CODIGO_CLIENTE").Value()},
          {"CODIGO_EMPRESA", s.cab.FieldByName("CODIGO_EMPRESA").Value()}});
    if (!q.IsEmpty()) return forms::rules::GoOn();
    return forms::rules::Error("Esta Condição de Pagamento não é autorizada para este Cliente!");
}

// Unlike its two neighbours, this rule searches by the typed code, CODIGO_CONDICAO_PAGAMENTO.
Outcome CondicaoComParcelas(SaidaCondicao& s) {
    data::TQuery q;
    Abre(q, sqlc::ParcelasCondicao(),
         {{"CODIGO_CONDICAO_PAGAMENTO", s.cab.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value()}});
    if (!q.IsEmpty()) return forms::rules::GoOn();
    return forms::rules::Warning("Esta Condição de Pagamento não possui parcelas cadastradas !");
}

// Depends on the price table already in the header as well as on the terms' key. Changing the
// table later does not run this rule again; it runs on the exit of the terms field.
Outcome CondicaoDaTabelaPreco(SaidaCondicao& s) {
    data::TQuery q;
    Abre(q, sqlc::CondicaoDaTabela(),
         {{"SEQUENCIAL_CONDICAO_PAGAMENTO", s.cab.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()},
          {"NUMERO_TABELA", s.cab.FieldByName("NUMERO_TABELA").Value()}});
    if (!q.IsEmpty()) return forms::rules::GoOn();
    return forms::rules::Warning("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
}

// The order decides which message appears when several rules would refuse: customer first, then
// instalments, then price table.
const Chain<SaidaCondicao>& ChecagemCondicao() {
    static const Chain<SaidaCondicao> c{"DBEdit6Exit",
                                        {{"autorizada para o cliente", CondicaoAutorizadaCliente},
                                         {"parcelas cadastradas", CondicaoComParcelas},
                                         {"permitida pela tabela de preço", CondicaoDaTabelaPreco}}};
    return c;
}

// ---------------------------------------------------------------- payment kind

struct SaidaEspecie {
    TF_DigitacaoPedidoDetalhe& tela;
    data::TDataSet& cab;
};

// This rule checks and fills at once: the row that proves the kind is permitted also supplies the
// description, type and minimum instalment of the header.
Outcome EspecieDaCondicao(SaidaEspecie& s) {
    // With no payment terms yet (null or 0) there is nothing to compare against, so the kind
    // passes and the descriptive columns stay as they are.
    if (!(Numero(s.cab, "SEQUENCIAL_CONDICAO_PAGAMENTO") > 0)) return forms::rules::GoOn();
    data::TQuery q;
    Abre(q, sqlc::EspeciePermitida(),
         {{"ID_ESPECIE_COBRANCA", s.cab.FieldByName("ID_ESPECIE_COBRANCA").Value()},
          {"SEQUENCIAL_CONDICAO_PAGAMENTO", s.cab.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()}});
    if (q.IsEmpty()) {
        // Capturing this reference binds the lambda to the dataset itself and not to s, so the
        // follow-up does not depend on the rule's argument.
        data::TDataSet& cab = s.cab;
        return forms::rules::Warning(
                   "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!")
            .Then([&cab] {
                // Clearing a column requires a header being edited; otherwise the old texts stay.
                if (!Editando(cab)) return;
                cab.FieldByName("DESCRICAO_ESPECIE_COBRANCA").Clear();
                cab.FieldByName("DESCR_VALOR_MIN_PARCELA").Clear();
            });
    }
    // DBEdit11Exit reads TIPO_ESPECIE_COBRANCA after the chain to decide on the card panel, so the
    // type has to be written here, before the rule returns.
    s.cab.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString(q.FieldByName("DESCRICAO").AsString());
    s.cab.FieldByName("TIPO_ESPECIE_COBRANCA").AsString(q.FieldByName("TIPO").AsString());
    // The minimum is stored as text: flag "1" with 150 stores the formatted amount, flag "0" with
    // 150 stores "Não há".
    s.cab.FieldByName("DESCR_VALOR_MIN_PARCELA")
        .AsString(comercial::DescricaoMinimoParcela(q.FieldByName("VALIDA_MINIMO_PARCELAS").AsString(),
                                                    Numero(q, "VALOR_MINIMO_PARCELA")));
    return forms::rules::GoOn();
}

// A nonzero busca_especie_cobranca_venda switches this authorisation off. The same parameter
// disables the search in B_EspeciePagamentoClick, so the two should be kept in step.
Outcome EspecieAutorizada(SaidaEspecie& s) {
    if (Parametro(s.tela, "busca_especie_cobranca_venda") != 0) return forms::rules::GoOn();
    data::TQuery q;
    const rtl::Variant especie = s.cab.FieldByName("ID_ESPECIE_COBRANCA").Value();
    // especie_pagamento_cliente picks whose list counts: nonzero uses the customer's kinds, zero
    // the representative's. The search button makes the same choice, so what it offers is judged
    // by the same owner here.
    if (s.tela.especie_pagamento_cliente != 0) {
        Abre(q, sqld::EspecieDoCliente(),
             {{"ID_ESPECIE_COBRANCA", especie}, {"CODIGO_CLIENTE", s.cab.FieldByName("CODIGO_CLIENTE").Value()}});
        if (q.IsEmpty()) return forms::rules::Warning("Essa Espécie Cobrança não é autorizada para este Cliente!");
    } else {
        Abre(q, sqld::EspecieDoRepresentante(),
             {{"ID_ESPECIE_COBRANCA", especie},
              {"CODIGO_REPRESENTANTE", s.cab.FieldByName("CODIGO_REPRESENTANTE").Value()}});
        if (q.IsEmpty()) return forms::rules::Warning("Essa Espécie Cobrança não é deste Representante!");
    }
    return forms::rules::GoOn();
}

// EspecieDaCondicao runs first, so the header's description columns may already be filled when the
// second rule refuses the kind.
const Chain<SaidaEspecie>& ChecagemEspecie() {
    static const Chain<SaidaEspecie> c{"DBEdit11Exit",
                                       {{"permitida para a condição", EspecieDaCondicao},
                                        {"autorizada ao cliente ou representante", EspecieAutorizada}}};
    return c;
}

// Shared by the three search buttons, each of which treats a clear result as nothing chosen. The
// values are taken over by move, so a caller passing its own vector with std::move must not read
// it afterwards.
rtl::Variant Pesquisa(const std::string& sql, std::vector<std::pair<std::string, rtl::Variant>> valores) {
    return formularios::PesquisaGlobal5()(forms::LookupSearch{{sql, std::move(valores)}, 2, 1, 3, true, ""});
}

}  // namespace

// ---------------------------------------------------------------- price table

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(forms::TObject* Sender) {
    // Focus is requested only if the edit can take it, since a hidden or disabled control cannot.
    if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
    // An empty statement means there is no search to offer, and the click ends without a dialog.
    const std::string sql = alimentaSqlTabelaPreco("L");
    if (sql.empty()) return;
    const rtl::Variant escolhida = Pesquisa(sql, {});
    // Returning before Edit keeps a cancelled search from putting the order into edit mode.
    if (escolhida.is_clear()) return;
    data::TDataSet& cab = Cabecalho(*this);
    cab.Edit();
    cab.FieldByName("NUMERO_TABELA").Value(escolhida);
    // Running the exit by hand puts a chosen table through the same checks and column filling as a
    // typed one.
    DBEdit5Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(forms::TObject*) {
    data::TDataSet& cab = Cabecalho(*this);
    // An emptied field loses its description but raises no message, and no rule runs.
    if (rtl::Trim(DBEdit5->Text()).empty()) {
        if (Editando(cab)) cab.FieldByName("DESCRICAO_TABELA_PRECO").Clear();
        return;
    }
    // Leaving the field with no table number, or with the record unchanged, skips the queries.
    // TabelaPreco_OK then keeps its earlier value.
    if (Numero(cab, "NUMERO_TABELA") == 0 || !U_ZAVRO::RegistroAlterado(&cab)) return;

    SaidaTabela s{*this, cab};
    // Everything below assumes that both rules passed and that s.permitida is open, so no line
    // reading it may move above this one.
    ChecagemTabela().Run(s);

    const std::string tipo = s.permitida.FieldByName("TIPO_QTDE_NEGOCIADA").AsString();
    const double variacao = Numero(s.permitida, "VARIACAO_UNIDADE_VENDIDA");
    AplicaQtdeNegociada(*this, comercial::AvaliaQtdeNegociada(tipo, variacao));
    cab.FieldByName("TIPO_PRECO").Value(s.permitida.FieldByName("TIPO_PRECO").Value());
    // The number was read through Numero, so a null variation is stored in the header as 0.
    cab.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat(variacao);
    cab.FieldByName("TIPO_QTDE_NEGOCIADA").AsString(tipo);

    const rtl::Variant numero = cab.FieldByName("NUMERO_TABELA").Value();
    const std::string pais = rtl::VarToStr(U_ZAVRO::LeConfiguracao("codigo_pais_empresa"));
    // The per-company setting and the country together choose the lookup. Country "5860" uses the
    // company's description and an index even when the tables are not decentralised.
    const comercial::DescricaoTabela como = comercial::ComoDescreveTabela(
        Parametro(*this, "tabela_preco_descentralizada") == 1, pais == comercial::kPaisIndice);
    const double empresa = Empresa(*this);
    // Per-company tables need the company in the condition because the number alone would not say
    // whose description to take.
    std::string descricao =
        como.da_empresa
            ? rtl::VarToStr(U_ZAVRO::BuscaCampo("ZAVRO_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", numero,
                                                "CODIGO_EMPRESA = :CODIGO_EMPRESA", {{"CODIGO_EMPRESA", empresa}}))
            : rtl::VarToStr(U_ZAVRO::BuscaCampo("ZAVRO_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA", numero));
    // For this country the index row has the last word on the negotiated quantity, replacing what
    // the permitted table's row set above. TIPO_PRECO still comes from that earlier row.
    if (como.com_indice) {
        data::TQuery indice;
        Abre(indice, sqlc::IndiceTabelaPreco(), {{"NUMERO_TABELA", numero}, {"CODIGO_EMPRESA", empresa}});
        vIndiceDolar = indice.IsEmpty() ? 0 : Numero(indice, "CODIGO_INDICE");
        // A table "Varejo" with an index "Dólar" is shown as "Varejo - Dólar"; without an index
        // row the plain description remains.
        if (!indice.IsEmpty()) descricao += " - " + indice.FieldByName("DESCRICAO").AsString();
        const std::string tipo_indice = indice.IsEmpty() ? "" : indice.FieldByName("TIPO_QTDE_NEGOCIADA").AsString();
        const double variacao_indice = indice.IsEmpty() ? 0 : Numero(indice, "VARIACAO_UNIDADE_VENDIDA");
        // Applied even without an index row: the empty type and 0 then turn both flags off and
        // hide the columns. With a table of "P" and 1 and an index of "I" and 1, mix_produto goes
        // off and por_item comes on.
        AplicaQtdeNegociada(*this, comercial::AvaliaQtdeNegociada(tipo_indice, variacao_indice));
        // Without an index row the two columns become null, where a row with a null variation
        // would store 0.
        if (indice.IsEmpty()) {
            cab.FieldByName("VARIACAO_UNIDADE_VENDIDA").Clear();
            cab.FieldByName("TIPO_QTDE_NEGOCIADA").Clear();
        } else {
            cab.FieldByName("VARIACAO_UNIDADE_VENDIDA").AsFloat(variacao_indice);
            cab.FieldByName("TIPO_QTDE_NEGOCIADA").AsString(tipo_indice);
        }
    }
    cab.FieldByName("DESCRICAO_TABELA_PRECO").AsString(descricao);

    // The flag is raised after the checks and the column writes, and before AvancaParaItens, which
    // tests it and may click the button that adds an item.
    TabelaPreco_OK = true;
    AtualizaBotaoFechar();
    AvancaParaItens(*this);
}

// ---------------------------------------------------------------- payment terms

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(forms::TObject* Sender) {
    if (DBEdit6->CanFocus()) DBEdit6->SetFocus();
    data::TDataSet& cab = Cabecalho(*this);
    // The offered terms depend on the header's customer, company and price table, read at the
    // moment of the click.
    const rtl::Variant escolhida =
        Pesquisa(sqlc::PesquisaCondicoes(), {{"CODIGO_CLIENTE", cab.FieldByName("CODIGO_CLIENTE").Value()},
                                             {"CODIGO_EMPRESA", cab.FieldByName("CODIGO_EMPRESA").Value()},
                                             {"NUMERO_TABELA", cab.FieldByName("NUMERO_TABELA").Value()}});
    if (escolhida.is_clear()) return;
    cab.Edit();
    cab.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value(escolhida);
    // The chosen code still has to be turned into its key and checked, which the exit does.
    DBEdit6Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(forms::TObject*) {
    data::TDataSet& cab = Cabecalho(*this);
    const std::string texto = rtl::Trim(DBEdit6->Text());
    // The key goes together with the description; otherwise the order would keep the previous
    // terms behind an empty field.
    if (texto.empty()) {
        if (Editando(cab)) {
            cab.FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").Clear();
            cab.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
        }
        return;
    }
    const rtl::Variant codigo = cab.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value();
    // The user types a code but the order is tied to the key, so the code is translated first. A
    // clear key means the code was not found.
    const rtl::Variant chave = U_ZAVRO::BuscaCampo("ZAVRO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                   "CODIGO_CONDICAO_PAGAMENTO", codigo);
    // A "0" that was not found ends here quietly, as does an unchanged record. Other unknown codes
    // go on to the chain.
    if (!comercial::CondicaoDigitadaValida(texto, !chave.is_clear()) || !U_ZAVRO::RegistroAlterado(&cab)) return;

    cab.FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")
        .Value(U_ZAVRO::BuscaCampo("ZAVRO_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO", codigo));
    // Written before the chain because two of its rules take the key from the header, not from a
    // parameter.
    cab.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(chave);

    SaidaCondicao s{*this, cab};
    ChecagemCondicao().Run(s);

    // The flag must precede AvancaParaItens. The discounts and the customer's credit are refreshed
    // last, once the new terms are in the header.
    CondicaoPagamento_OK = true;
    AvancaParaItens(*this);
    Visualiza_Descontos();
    CarregaCreditoCliente();
}

// ---------------------------------------------------------------- payment kind

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(forms::TObject* Sender) {
    if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
    // With this parameter on there is no search: the click just moves the focus to the edit.
    if (Parametro(*this, "busca_especie_cobranca_venda") != 0) return;
    data::TDataSet& cab = Cabecalho(*this);
    // Missing terms are bound as 0 and not as null.
    const double termos = NumeroDe(cab.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
    const bool do_cliente = especie_pagamento_cliente != 0;
    const std::string sql = sqlc::PesquisaEspecies(do_cliente);
    std::vector<std::pair<std::string, rtl::Variant>> valores{{"SEQUENCIAL_CONDICAO_PAGAMENTO", termos}};
    // The statement was built for one owner, so just that owner's parameter is added. This test
    // and the one given to PesquisaEspecies must use the same flag.
    if (do_cliente)
        valores.emplace_back("CODIGO_CLIENTE", cab.FieldByName("CODIGO_CLIENTE").Value());
    else
        valores.emplace_back("CODIGO_REPRESENTANTE", cab.FieldByName("CODIGO_REPRESENTANTE").Value());
    // The statement is run once before the dialog, so an empty result is explained by a message
    // naming the customer or the representative instead of an empty list.
    data::TQuery q;
    Abre(q, sql, valores);
    if (q.IsEmpty())
        forms::rules::Enforce(
            forms::rules::Warning(do_cliente ? "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas "
                                               "na Condição, verifique!"
                                             : "As Espécies de Cobrança permitidas neste Representante não estão "
                                               "cadastradas na Condição, verifique!"),
            "B_EspeciePagamentoClick", "espécies permitidas");
    // The values are moved here, their last use; the trial query above needed them intact.
    const rtl::Variant escolhida = Pesquisa(sql, std::move(valores));
    if (escolhida.is_clear()) return;
    cab.Edit();
    cab.FieldByName("ID_ESPECIE_COBRANCA").Value(escolhida);
    DBEdit11Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(forms::TObject*) {
    // Sending the focus on to the delivery date leaves this edit again while
    // its exit still runs: that second exit has nothing to check.
    static bool saindo = false;
    if (saindo) return;
    // The destructor of Fim lowers the mark on each way out, early returns and exceptions
    // included. A mark left raised would silence every later exit of this field.
    saindo = true;
    struct Fim {
        ~Fim() { saindo = false; }
    } fim;
    data::TDataSet& cab = Cabecalho(*this);
    if (rtl::Trim(DBEdit11->Text()).empty()) {
        if (Editando(cab))
            for (const char* c : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
                cab.FieldByName(c).Clear();
        return;
    }
    // A null or zero kind, or an unchanged record, skips the checks and leaves EspeciePagamento_OK
    // as it was.
    if (Numero(cab, "ID_ESPECIE_COBRANCA") == 0 || !U_ZAVRO::RegistroAlterado(&cab)) return;

    SaidaEspecie s{*this, cab};
    ChecagemEspecie().Run(s);
    EspeciePagamento_OK = true;

    // Read after the chain, since EspecieDaCondicao may just have written it. For an order without
    // terms it is whatever the header already held.
    const bool cartao = cab.FieldByName("TIPO_ESPECIE_COBRANCA").AsString() == "CT";
    pnlSituacaoPagamento->SetVisible(cartao);
    // The initial status is written only over a null, so a card order that already has a status
    // keeps it.
    if (cartao && Editando(cab) && cab.FieldByName("DESCRICAO_CARTAO_SITUACAO").IsNull())
        cab.FieldByName("DESCRICAO_CARTAO_SITUACAO").AsString("Aguardando geração do link.");
    AjustaPainelSituacaoCliente();
    AvancaParaItens(*this);
    // Kept last: moving the focus fires this exit again, and by now the flags, panels and item
    // entry are settled.
    if (CheckBox1->CanFocus()) CheckBox1->SetFocus();
}

// ---------------------------------------------------------------- payment terms by items, default kind

void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    // The terms can be changed while the order has no items; the first item locks both the edit
    // and its search button.
    const bool sem_itens = !(QuantidadeItensPedido(Numero(Cabecalho(*this), "SEQUENCIAL_PEDIDO")) > 0);
    Habilita(DBEdit6, sem_itens);
    B_CondicaoPagamento->SetEnabled(sem_itens);
}

// A lost connection is passed on to the caller, while another database error counts as no items,
// which leaves the payment terms enabled in HabilitaCondicaoPagamento.
double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido) {
    try {
        data::TQuery q;
        Abre(q, sqlc::QuantidadeItensPedido(), {{"SEQUENCIAL_PEDIDO", seqPedido}});
        return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
    } catch (const data::EDBEngineError& e) {
        if (e.ConnectionLost()) throw;
        return 0;
    }
}

// Three sources in order: the customer's own kinds for these terms, the kind of the last invoiced
// order of the same category and company, then the general parameter. The result is 0 when none
// supplies one.
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente,
                                                             double codigoCategoria,
                                                             double sequencialCondicaoPagamento) {
    double especie = 0;
    data::TQuery proprias;
    Abre(proprias, sqlc::EspeciesPadraoCliente(),
         {{"CODIGO_CLIENTE", codigoCliente}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", sequencialCondicaoPagamento}});
    // Finding a row is what counts, not its value. If the customer's row holds a null kind, the
    // last order is not consulted and the parameter decides.
    if (!proprias.IsEmpty()) {
        especie = Numero(proprias, "ID_ESPECIE_COBRANCA");
    } else {
        data::TQuery ultimo;
        Abre(ultimo, sqlc::EspecieUltimoPedidoFaturado(),
             {{"CODIGO_CLIENTE", codigoCliente},
              {"SEQUENCIAL_CATEGORIA_PEDIDO", codigoCategoria},
              {"CODIGO_EMPRESA", codigoEmpresa}});
        especie = ultimo.IsEmpty() ? 0 : Numero(ultimo, "ID_ESPECIE_COBRANCA");
    }
    if (especie != 0) return especie;
    return Parametro(*this, "id_especie_cobranca_padrao");
}

}  // namespace pedidos
