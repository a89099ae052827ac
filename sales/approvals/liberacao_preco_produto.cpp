/*
 * Lists, checks and stores price releases for many products under one header. The header filter
 * and the default-product test are SQL fragments pasted into several statements, so the sheet and
 * the delete match releases by one rule, with BindCabecalho filling the parameters. On post, the
 * chain's steps share one LinhaLiberacaoProduto: the range check leaves its verdict in
 * fora_alcada, and the last step passes row and verdict to GravaLiberacaoProduto, which commits
 * and whose count ends up in escritas. The user's ranges and permission and the payment term check
 * are shared with the rules of the single release.
 */
#include "sales/approvals/liberacao_preco_produto.hpp"

#include <algorithm>
#include <map>

#include "core/shared/rotinas.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/rtl/format.hpp"

namespace aprovacoes {

namespace {

using forms::rules::Outcome;

// The header's releases: its company, representative, client and table, its
// term (an empty stored term is 0) and a validity that holds both dates.
constexpr const char* kLiberacoesDoCabecalho = R"SQL(
  FROM ZAVRO_VEN.LIBERACAO_PRECO L
 WHERE L.CODIGO_EMPRESA = CAST(:empresa AS numeric)
   AND L.CODIGO_REPRESENTANTE = CAST(:representante AS numeric)
   AND L.CODIGO_CLIENTE = CAST(:cliente AS numeric)
   AND L.SEQUENCIAL_TABELA_PRECO = CAST(:tabela_preco AS numeric)
   AND COALESCE(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = CAST(:condicao_pagamento AS numeric)
   AND CAST(:data_vencimento AS date) BETWEEN CAST(L.DATA_VENCIMENTO AS date)
                                         AND CAST(COALESCE(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO) AS date)
   AND CAST(:data_vencimento_final AS date) BETWEEN CAST(L.DATA_VENCIMENTO AS date)
                                         AND CAST(COALESCE(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO) AS date))SQL";

// Correlated to the outer alias P, so it fits statements that read PRODUTO under that name. It has
// to stay one EXISTS term, because SqlProdutosLiberacao negates it by putting NOT in front.
constexpr const char* kPadrao =
    "EXISTS (SELECT 1 FROM ZAVRO_VEN.LIBERACAO_PRECO_PRODUTO D WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)";

// A product with releases of the header: one row per product, term,
// description and forced sale.
std::string ComLiberacoes(const char* padrao, const std::string& condicao) {
    // The filtered releases form a derived table that is again called L, so the outer columns keep
    // their prefix. Each aggregate is taken by itself: two releases of one group, 9.50 with
    // commission 2 and 9.80 with commission 3, give one row with price 9.50 and commission 3.
    return std::string(R"SQL(SELECT /*PRG #6575*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,
       CAST(ZAVRO.SO_NUMERO(P.CODIGO_PRODUTO) AS numeric) AS ORDEM, P.DESCRICAO,
       MIN(L.PRECO_ANTERIOR) AS PRECO_ANTERIOR, MIN(L.PRECO_LIBERADO) AS PRECO_LIBERADO,
       MAX(L.ALTERA_COMISSAO) AS ALTERA_COMISSAO, MAX(L.COMISSAO) AS COMISSAO,
       MAX(L.PESO_MINIMO_LIBERACAO) AS PESO_MINIMO_LIBERACAO,
       L.SEQUENCIAL_CONDICAO_PAGAMENTO, COALESCE(L.VENDA_LIBERADA, 0) AS VENDA_LIBERADA,
       CAST()SQL") + padrao + R"SQL( AS numeric) AS PADRAO
  FROM ZAVRO_VEN.PRODUTO P
  JOIN (SELECT L.*)SQL" + kLiberacoesDoCabecalho + R"SQL() L ON L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
 WHERE )SQL" + condicao + R"SQL(
 GROUP BY P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, L.SEQUENCIAL_CONDICAO_PAGAMENTO,
          COALESCE(L.VENDA_LIBERADA, 0))SQL";
}

// Ends in an open WHERE that the caller completes. Its columns must keep the order of those in
// ComLiberacoes, since UNION ALL pairs them by position. With no release to read, the previous
// price is the server's minimum price and the release columns are 0.
constexpr const char* kSemLiberacao = R"SQL(SELECT /*PRG #6575*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,
       CAST(ZAVRO.SO_NUMERO(P.CODIGO_PRODUTO) AS numeric) AS ORDEM, P.DESCRICAO,
       ZAVRO_VEN.PKG_TABELA_PRECO__PRECO_MINIMO(CAST(:tabela_preco AS numeric), P.SEQUENCIAL_PRODUTO,
           CAST(:empresa AS numeric), CAST(:cliente AS numeric), CAST(:condicao_pagamento AS numeric),
           CAST(:data_vencimento AS timestamp), P.SEQUENCIAL_LINHA,
           (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM ZAVRO_FIN.CLIENTE C
             WHERE C.CODIGO_CLIENTE = CAST(:cliente AS numeric)),
           CAST(:representante AS numeric)) AS PRECO_ANTERIOR,
       CAST(0 AS numeric) AS PRECO_LIBERADO, CAST(0 AS numeric) AS ALTERA_COMISSAO, CAST(0 AS numeric) AS COMISSAO,
       CAST(0 AS numeric) AS PESO_MINIMO_LIBERACAO, CAST(0 AS numeric) AS SEQUENCIAL_CONDICAO_PAGAMENTO,
       CAST(0 AS numeric) AS VENDA_LIBERADA, CAST(1 AS numeric) AS PADRAO
  FROM ZAVRO_VEN.PRODUTO P
 WHERE )SQL";

// Sorting on the number puts code 9 before code 10, which text order would reverse; the code
// itself breaks ties.
constexpr const char* kProdutosPadrao = R"SQL(SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,
       CAST(ZAVRO.SO_NUMERO(P.CODIGO_PRODUTO) AS numeric) AS ORDEM
  FROM ZAVRO_VEN.PRODUTO P
 WHERE EXISTS (SELECT 1 FROM ZAVRO_VEN.LIBERACAO_PRECO_PRODUTO D WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)
 ORDER BY ORDEM, P.CODIGO_PRODUTO)SQL";

// The exact complement of the test in kProdutosPadrao, so a product is offered by the search or
// listed as a default, not both.
constexpr const char* kPesquisaNaoPadrao = R"SQL(SELECT P.CODIGO_PRODUTO AS "Código", P.DESCRICAO AS "Descrição"
  FROM ZAVRO_VEN.PRODUTO P
 WHERE NOT EXISTS (SELECT 1 FROM ZAVRO_VEN.LIBERACAO_PRECO_PRODUTO D
                    WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO))SQL";

// Names neither the representative nor the final date, which is why BindCabecalho asks HasParam
// before it sets those two.
constexpr const char* kProdutoDaLinha = R"SQL(SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO,
       ZAVRO_VEN.PKG_TABELA_PRECO__PRECO_MINIMO(CAST(:tabela_preco AS numeric), P.SEQUENCIAL_PRODUTO,
           CAST(:empresa AS numeric), CAST(:cliente AS numeric), CAST(:condicao_pagamento AS numeric),
           CAST(:data_vencimento AS timestamp), P.SEQUENCIAL_LINHA,
           (SELECT C.SEQUENCIAL_REGIAO_VENDA FROM ZAVRO_FIN.CLIENTE C
             WHERE C.CODIGO_CLIENTE = CAST(:cliente AS numeric))) AS PRECO_ANTERIOR
  FROM ZAVRO_VEN.PRODUTO P
 WHERE P.CODIGO_PRODUTO = :codigo)SQL";

// The key comes from the sequence; a product listed already adds nothing.
constexpr const char* kIncluiPadrao = R"SQL(INSERT INTO zavro_ven.liberacao_preco_produto(id_liberacao_preco_produto, sequencial_produto)
SELECT CAST(:id AS numeric), P.SEQUENCIAL_PRODUTO
  FROM ZAVRO_VEN.PRODUTO P
 WHERE P.CODIGO_PRODUTO = :codigo
   AND NOT EXISTS (SELECT 1 FROM zavro_ven.liberacao_preco_produto D WHERE D.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)
 LIMIT 1)SQL";

// The server function does the writing, yet it is called through a SELECT, so the statement is
// opened like a query and its count read from the single column.
constexpr const char* kGrava = R"SQL(SELECT ZAVRO_VEN.PKG_LIBERACAO_PRECO__GRAVA_LIBERACAO_PRODUTO(
    CAST(:id_liberacao_preco AS numeric), CAST(:codigo_cliente AS numeric), CAST(:codigo_empresa AS numeric),
    CAST(:codigo_representante AS numeric), CAST(:sequencial_tabela_preco AS numeric),
    CAST(:sequencial_condicao_pagamento AS numeric), CAST(:sequencial_produto AS numeric),
    CAST(:preco_anterior AS numeric), CAST(:preco_liberado AS numeric), CAST(:peso_minimo_liberacao AS numeric),
    CAST(:comissao AS numeric), CAST(:altera_comissao AS numeric), CAST(:venda_liberada AS numeric),
    CAST(:data_vencimento AS timestamp), CAST(:data_vencimento_final AS timestamp), CAST(:rede AS numeric),
    CAST(:liberado_preco_fora_alcada AS numeric)) AS ESCRITAS)SQL";

// Null and 0 become the same number here, so code that must tell them apart has to ask IsNull
// itself.
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

// The company is a separate argument because the header carries two of them and the caller must
// choose.
void BindCabecalho(data::TQuery& q, double empresa, const CabecalhoLiberacaoProduto& c) {
    q.ParamByName("empresa").AsFloat(empresa);
    // The price of a typed product is the table's for any representative.
    if (q.HasParam("representante")) q.ParamByName("representante").AsFloat(c.representante);
    q.ParamByName("cliente").AsFloat(c.cliente);
    q.ParamByName("tabela_preco").AsFloat(c.tabela);
    q.ParamByName("condicao_pagamento").AsFloat(c.condicao);
    // The time of day is cut off, so a header date of 10 March 14:30 is compared and priced as 10
    // March.
    q.ParamByName("data_vencimento").AsDateTime(rtl::DateOf(c.data_inicial));
    if (q.HasParam("data_vencimento_final")) q.ParamByName("data_vencimento_final").AsDateTime(rtl::DateOf(c.data_final));
}

}  // namespace

// ---------------------------------------------------------------- statements

std::string SqlProdutosLiberacao() {
    // Three disjoint sets: default products with releases, default products without, and other
    // products with releases. A product satisfies just one of them, so UNION ALL repeats none
    // across the branches; the final ORDER BY sorts the whole union. The product condition
    // appended after kLiberacoesDoCabecalho ties the inner releases to the outer P; without it,
    // one release of the header would hide every default product from the second set.
    return ComLiberacoes("1", kPadrao) + "\nUNION ALL\n" + kSemLiberacao + kPadrao +
           "\n   AND NOT EXISTS (SELECT 1" + kLiberacoesDoCabecalho +
           "\n   AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)" + "\nUNION ALL\n" +
           ComLiberacoes("0", (std::string("NOT ") + kPadrao).c_str()) + "\nORDER BY ORDEM, CODIGO_PRODUTO";
}

// The one caller of BindCabecalho here that passes the drop-down's company; the typed product and
// the delete pass c.empresa.
void BindProdutos(data::TQuery& q, const CabecalhoLiberacaoProduto& c) { BindCabecalho(q, c.empresa_grade, c); }

std::string SqlProdutosPadrao() { return kProdutosPadrao; }

std::string SqlPesquisaProdutosNaoPadrao() { return kPesquisaNaoPadrao; }

// ---------------------------------------------------------------- products

std::optional<ProdutoDaLinha> LeProdutoDaLinha(const CabecalhoLiberacaoProduto& c, const std::string& codigo) {
    data::TQuery q;
    q.SQL.SetText(kProdutoDaLinha);
    BindCabecalho(q, c.empresa, c);
    q.ParamByName("codigo").AsString(codigo);
    q.Open();
    // An unknown code gives nothing, while a known product without a price gives a value whose
    // preco_anterior is 0, so callers can tell the two cases apart.
    if (q.IsEmpty()) return std::nullopt;
    return ProdutoDaLinha{Numero(q.FieldByName("SEQUENCIAL_PRODUTO")), q.FieldByName("DESCRICAO").AsString(),
                          Numero(q.FieldByName("PRECO_ANTERIOR"))};
}

bool IncluiProdutoPadrao(const std::string& codigo) {
    data::TQuery q;
    q.SQL.SetText(kIncluiPadrao);
    // The key is drawn before the insert knows whether it will add a row, so a refused code still
    // uses up a number and the keys may have gaps.
    q.ParamByName("id").AsFloat(U_ZAVRO::ProximoSequencial("zavro_ven.sq_liberacao_preco_produto"));
    q.ParamByName("codigo").AsString(codigo);
    // The LIMIT 1 in the statement keeps this count at 0 or 1.
    return q.ExecSQL() > 0;
}

// Touches the default list alone. A product that has releases for the header therefore stays on
// the sheet, moving from the first set of SqlProdutosLiberacao to the third, with PADRAO 0.
void ExcluiProdutoPadrao(double sequencial_produto) {
    data::TQuery q;
    q.SQL.SetText("DELETE FROM zavro_ven.liberacao_preco_produto WHERE sequencial_produto = CAST(:produto AS numeric)");
    q.ParamByName("produto").AsFloat(sequencial_produto);
    q.ExecSQL();
}

long long ExcluiLiberacoesProduto(const CabecalhoLiberacaoProduto& c, double sequencial_produto) {
    data::TQuery q;
    // The shared fragment starts at FROM and ends inside its WHERE, so DELETE can precede it and
    // another AND can follow. A release valid from 1 to 31 March goes entirely when the header
    // says 5 to 10 March; one valid from 8 to 31 March stays, because it does not hold the 5th.
    q.SQL.SetText(std::string("DELETE /*PRG #6575*/") + kLiberacoesDoCabecalho +
                  "\n   AND L.SEQUENCIAL_PRODUTO = CAST(:produto AS numeric)");
    BindCabecalho(q, c.empresa, c);
    q.ParamByName("produto").AsFloat(sequencial_produto);
    return q.ExecSQL();
}

// ---------------------------------------------------------------- grouped ranges

std::vector<FaixaLiberacao> AgrupaFaixas(const std::vector<FaixaLiberacao>& faixas) {
    // Keyed by kind, so percentage and value limits are not mixed. Ranges 0 to 5 and 10 to 15 of
    // one kind become 0 to 15, which also covers the gap between them.
    std::map<std::string, FaixaLiberacao> porTipo;
    for (const FaixaLiberacao& f : faixas) {
        // The first range of a kind is copied as its span; later ones can widen it but not narrow
        // it.
        auto [it, novo] = porTipo.try_emplace(f.TIPO_FAIXA, f);
        if (novo) continue;
        it->second.PERCENTUAL_MINIMO = std::min(it->second.PERCENTUAL_MINIMO, f.PERCENTUAL_MINIMO);
        it->second.PERCENTUAL_MAXIMO = std::max(it->second.PERCENTUAL_MAXIMO, f.PERCENTUAL_MAXIMO);
    }
    std::vector<FaixaLiberacao> spans;
    for (auto& [tipo, f] : porTipo) spans.push_back(f);
    // Equal minimums keep the map's order, ascending by kind. This decides results, because
    // AvaliaFaixaAgrupada looks at the last span: with a tie, kind V comes after a kind that sorts
    // before it and is the one applied.
    std::stable_sort(spans.begin(), spans.end(), [](const FaixaLiberacao& a, const FaixaLiberacao& b) {
        return a.PERCENTUAL_MINIMO < b.PERCENTUAL_MINIMO;
    });
    return spans;
}

ResultadoFaixa AvaliaFaixaAgrupada(double Anterior, double Liberado, const std::vector<FaixaLiberacao>& Spans,
                                   bool PermiteForaFaixa) {
    using Tipo = ResultadoFaixa::Tipo;
    // With a released price of 0 or more, going past this line means Anterior is above 0, so the
    // division below is defined.
    if (Anterior <= Liberado) return {Tipo::SemDesconto, {}};
    // Rounding comes before the comparison with the limits: from 30 to 20 is 33.333..., which
    // counts as 33.33 and fits a maximum of 33.33.
    const double percentual = Rotinas::ArredondaDecimais(2, (Anterior - Liberado) / Anterior * 100);
    const double valor = Rotinas::ArredondaDecimais(2, Anterior - Liberado);
    if (Spans.empty()) {
        if (PermiteForaFaixa) return {Tipo::ForaDaAlcada, {}};
        return {Tipo::Recusado, "Usuário não tem permissão para liberação de preço."};
    }
    // The earlier spans change nothing: the last one alone decides.
    const FaixaLiberacao& ultima = Spans.back();
    // From 100 to 97, x is 3.00 for kind V and 3 for another kind. If the last span is V from 5 to
    // 50, the row is outside it, even when an earlier percentage span would hold 3.
    const double x = ultima.TIPO_FAIXA == "V" ? valor : percentual;
    if (ultima.PERCENTUAL_MINIMO <= x && x <= ultima.PERCENTUAL_MAXIMO) return {Tipo::DentroDaFaixa, {}};
    if (PermiteForaFaixa) return {Tipo::ForaDaAlcada, {}};
    const std::string texto = "Usuário não tem permissão de liberação de preço de ";
    // The value text quotes the released price, the percentage text below quotes the discount.
    if (ultima.TIPO_FAIXA == "V") return {Tipo::Recusado, texto + rtl::FormatFloat("R$ ##,###,##0.0000", Liberado)};
    return {Tipo::Recusado, texto + rtl::FloatToStr(percentual) + "%"};
}

// ---------------------------------------------------------------- rule on post

Outcome CodigoProdutoInformado(LinhaLiberacaoProduto& l) {
    if (!l.linha.FieldByName("CODIGO_PRODUTO").IsNull() && !l.linha.FieldByName("CODIGO_PRODUTO").AsString().empty())
        return forms::rules::GoOn();
    // Stop is given no message: a row without a code is dropped by cancelling it instead of being
    // reported.
    return forms::rules::Stop().Then([&l] { l.linha.Cancel(); });
}

Outcome CabecalhoResolvido(LinhaLiberacaoProduto& l) {
    // Stands ahead of the steps that query or write with the header's keys, so those can count on
    // a client and a table other than 0.
    if (l.cabecalho.Pronto()) return forms::rules::GoOn();
    return forms::rules::Warning("Informe o cliente, o representante e a tabela de preço antes de liberar o preço!");
}

Outcome ComissaoSemPrecoLiberado(LinhaLiberacaoProduto& l) {
    // A null price counts as 0 too. The fields are changed in the row itself, from which
    // GravaLiberacaoProduto later reads them.
    if (Numero(l.linha.FieldByName("PRECO_LIBERADO")) == 0) {
        l.linha.FieldByName("COMISSAO").AsFloat(0);
        l.linha.FieldByName("ALTERA_COMISSAO").AsFloat(0);
    }
    return forms::rules::GoOn();
}

Outcome CondicaoDoCabecalho(LinhaLiberacaoProduto& l) {
    const CabecalhoLiberacaoProduto& c = l.cabecalho;
    // A term of 0 means none was chosen, so there is nothing to look up.
    if (c.condicao == 0 || CondicaoAdmissivel(c.cliente, c.tabela, c.condicao)) return forms::rules::GoOn();
    return forms::rules::Warning("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
}

Outcome FaixaAgrupadaDoUsuario(LinhaLiberacaoProduto& l) {
    // Cleared first, so that an earlier verdict cannot survive the return for rows without a
    // discount.
    l.fora_alcada = 0;
    const double anterior = Numero(l.linha.FieldByName("PRECO_ANTERIOR"));
    const double liberado = Numero(l.linha.FieldByName("PRECO_LIBERADO"));
    // Repeats the first test of AvaliaFaixaAgrupada to spare such rows the two queries made for
    // its arguments.
    if (anterior <= liberado) return forms::rules::GoOn();
    const ResultadoFaixa r =
        AvaliaFaixaAgrupada(anterior, liberado, AgrupaFaixas(FaixasDoUsuario()), PermitePrecoForaFaixa());
    if (r.tipo == ResultadoFaixa::Tipo::Recusado) return forms::rules::Warning(r.mensagem);
    if (r.tipo == ResultadoFaixa::Tipo::ForaDaAlcada) l.fora_alcada = 1;
    return forms::rules::GoOn();
}

Outcome GravaLinha(LinhaLiberacaoProduto& l) {
    l.escritas = GravaLiberacaoProduto(l.cabecalho, l.linha, l.fora_alcada);
    return forms::rules::GoOn();
}

// The order carries data: the commission step and the range check must come before the write,
// which stores the commission fields and fora_alcada as they left them.
const forms::rules::Chain<LinhaLiberacaoProduto> kAntesDeGravarLinhaProduto{
    "Q_ProdutosBeforePost",
    {{"código do produto", CodigoProdutoInformado},
     {"cabeçalho resolvido", CabecalhoResolvido},
     {"comissão sem preço liberado", ComissaoSemPrecoLiberado},
     {"condição de pagamento", CondicaoDoCabecalho},
     {"faixa de liberação agrupada", FaixaAgrupadaDoUsuario},
     {"gravação", GravaLinha}}};

double GravaLiberacaoProduto(const CabecalhoLiberacaoProduto& c, const data::TDataSet& linha, double fora_alcada) {
    // The key is drawn at every post, used or not.
    const double id = U_ZAVRO::ProximoSequencial("ZAVRO_VEN.SQ_LIBERACAO_PRECO");
    data::TQuery q;
    q.SQL.SetText(kGrava);
    q.ParamByName("id_liberacao_preco").AsFloat(id);
    q.ParamByName("codigo_cliente").AsFloat(c.cliente);
    q.ParamByName("codigo_empresa").AsFloat(c.empresa);
    q.ParamByName("codigo_representante").AsFloat(c.representante);
    q.ParamByName("sequencial_tabela_preco").AsFloat(c.tabela);
    q.ParamByName("sequencial_condicao_pagamento").AsFloat(c.condicao);
    // Each name serves both as the row's field and as the statement's parameter, so the two must
    // stay spelled alike. A null field is sent as 0.
    for (const char* campo : {"sequencial_produto", "preco_anterior", "preco_liberado", "peso_minimo_liberacao",
                              "comissao", "altera_comissao", "venda_liberada"})
        q.ParamByName(campo).AsFloat(Numero(linha.FieldByName(campo)));
    q.ParamByName("data_vencimento").AsDateTime(rtl::DateOf(c.data_inicial));
    q.ParamByName("data_vencimento_final").AsDateTime(rtl::DateOf(c.data_final));
    q.ParamByName("rede").AsFloat(c.rede ? 1 : 0);
    q.ParamByName("liberado_preco_fora_alcada").AsFloat(fora_alcada);
    // The scope is needed although the statement is a SELECT, because opening it runs the writing
    // function. The key was drawn before it.
    data::TransactionScope bloco(q.Database());
    q.Open();
    // Read while the query is still open; Commit is reached when both the call and this read went
    // through without raising.
    const double escritas = Numero(q.Fields(0));
    q.Close();
    bloco.Commit();
    return escritas;
}

}  // namespace aprovacoes
