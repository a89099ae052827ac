/*
 * Decides whether a single price release may be stored and completes its record on the way. The
 * chain at the end runs on the record before post: its steps refuse it with an error or warning,
 * or fill in fields such as the previous price, the user and the out-of-range flag. They draw on
 * lookups that run one query each: the table's price, the admissible payment conditions, the
 * user's discount ranges and the permission to go beyond them. The condition, range and permission
 * lookups also serve the batch release by product.
 */
#include "sales/approvals/liberacao_preco_regras.hpp"

#include "core/shared/rotinas.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/format.hpp"

namespace aprovacoes {

namespace {

using forms::rules::Outcome;
namespace c = campos_liberacao;

// The view's row of the table and product, with the condition's surcharge,
// precision and discount limit (all 0 without a condition row); the unit
// price steps with the quantity only where the table's price varies with it.
constexpr const char* kPrecoTabela = R"SQL(SELECT CAST(U.UNITARIO
         + CASE WHEN U.ACRESCIMO <> 0 THEN ROUND(U.UNITARIO * U.ACRESCIMO / 100, CAST(U.PRECISAO AS integer)) ELSE 0 END
         - CASE WHEN U.LIMITE_DESCONTO <> 0
                THEN ROUND(U.UNITARIO * U.LIMITE_DESCONTO / 100, CAST(U.PRECISAO AS integer)) ELSE 0 END
         AS numeric) AS PRECO,
       U.CUSTO AS PRECO_CUSTO,
       U.VENDA_LIBERADA
  FROM (SELECT CASE WHEN COALESCE(B.VARIACAO_UNIDADE_VENDIDA, 0) = 1 THEN
                 CASE WHEN B.QTDE <= B.FAIXA1 OR B.FAIXA2 IS NULL THEN B.BASE + COALESCE(B.VLR_DESCONTO_FAIXA, 0)
                      WHEN B.QTDE <= B.FAIXA2 OR B.FAIXA3 IS NULL THEN B.BASE + COALESCE(B.VLR_DESCONTO_FAIXA2, 0)
                      WHEN B.QTDE <= B.FAIXA3 OR B.FAIXA4 IS NULL THEN B.BASE + COALESCE(B.VLR_DESCONTO_FAIXA3, 0)
                      WHEN B.QTDE <= B.FAIXA4 OR B.FAIXA5 IS NULL THEN B.BASE + COALESCE(B.VLR_DESCONTO_FAIXA4, 0)
                      WHEN B.QTDE <= B.FAIXA5 OR B.FAIXA6 IS NULL THEN B.BASE + COALESCE(B.VLR_DESCONTO_FAIXA5, 0)
                      ELSE B.BASE + COALESCE(B.VLR_DESCONTO_FAIXA6, 0) END
               ELSE B.PRECO_ORIGINAL END AS UNITARIO,
               B.CUSTO, B.VENDA_LIBERADA, B.ACRESCIMO, B.PRECISAO, B.LIMITE_DESCONTO
          FROM (SELECT V.*,
                       CAST(:QTDE AS numeric) AS QTDE,
                       CASE WHEN COALESCE(V.PERMITE_DESCONTO, 0) = 1
                            THEN V.PRECO - V.PRECO * COALESCE(V.DESCONTO, 0) / 100 ELSE V.PRECO END AS BASE,
                       COALESCE(V.PRECO, 0) AS PRECO_ORIGINAL,
                       COALESCE(V.PRECO_CUSTO, 0) AS CUSTO,
                       COALESCE(TC.ACRESCIMO, 0) AS ACRESCIMO,
                       COALESCE(TC.PRECISAO, 0) AS PRECISAO,
                       COALESCE(TC.LIMITE_DESCONTO, 0) AS LIMITE_DESCONTO
                  FROM ZAVRO_VEN.V_TABELA_PRECO_VARIACAO V
                  LEFT JOIN ZAVRO_VEN.TABELA_PRECO_CONDICAO TC
                    ON TC.SEQUENCIAL_TABELA_PRECO = V.SEQUENCIAL_TABELA_PRECO
                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:CONDICAO AS numeric)
                 WHERE V.SEQUENCIAL_TABELA_PRECO = CAST(:TABELA AS numeric)
                   AND V.SEQUENCIAL_PRODUTO = CAST(:PRODUTO AS numeric)) B) U)SQL";

// The conditions of the client's credit situation that the table admits.
constexpr const char* kCondicoesAdmissiveis = R"SQL(
  FROM ZAVRO_FIN.CLIENTE C
  JOIN ZAVRO_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
  JOIN ZAVRO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CAST(:TABELA AS numeric)
 WHERE C.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)
   AND (T.TIPO_PRECO = 'UN'
        OR (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM ZAVRO_VEN.TABELA_PRECO_CONDICAO TC
                                             WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                                               AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO))
        OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM ZAVRO_VEN.ITEM_PRECO I
                                             WHERE I.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                                               AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)))
)SQL";

// The user is the one of the database session, not a parameter. The ascending minimum matters to
// AvaliaFaixaLiberacao, which words its refusal after the last range; the id makes the order
// repeatable when minimums are equal.
constexpr const char* kFaixasDoUsuario = R"SQL(SELECT F.PERCENTUAL_MINIMO, F.PERCENTUAL_MAXIMO, F.TIPO_FAIXA
  FROM ZAVRO_VEN.FAIXA_LIBERACAO_PRECO F
 WHERE EXISTS (SELECT 1 FROM ZAVRO_VEN.FAIXA_LIBERACAO_PRECO_USER U
                WHERE U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO
                  AND TRIM(U.USUARIO) = TRIM(CAST(session_user AS varchar)))
 ORDER BY F.PERCENTUAL_MINIMO, F.ID_FAIXA_LIBERACAO_PRECO)SQL";

// Reads the employee row whose user name is that of the database session; PermitePrecoForaFaixa
// turns its absence into a refusal.
constexpr const char* kPermissaoUsuario = R"SQL(SELECT PERMITE_PREC_FORA_FX_LIBERACAO
  FROM ZAVRO_RH.FUNCIONARIO
 WHERE USERNAME = TRIM(CAST(session_user AS varchar)))SQL";

// The company restricts the search when DESCENTRALIZADA is 1; with another value, a table of any
// company is found. The number arrives as typed text and is converted by the server.
constexpr const char* kTabelaPorNumero = R"SQL(SELECT /*PRG#295*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO
  FROM ZAVRO_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA = zavro.texto_como_numero(CAST(:NUMERO_TABELA AS text))
   AND (CAST(:DESCENTRALIZADA AS integer) <> 1 OR CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)))SQL";

// Merges null with 0, so steps that must refuse a null field test IsNull before any later step
// reads it through here.
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

// An entity code of the record, when set and nonzero, must name an active
// entity.
Outcome EntidadeAtivaDoCampo(const data::TField& campo, const char* mensagem) {
    // No code means there is no entity to check, so the record passes.
    if (campo.IsNull() || campo.AsFloat() == 0) return forms::rules::GoOn();
    // Activity is asked by id while the record holds a code, hence two lookups.
    const rtl::Variant id = U_ZAVRO::BuscaCampo("ZAVRO_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", campo.Value());
    // The test for an empty result has to come first, since an unknown code leaves no id to
    // convert. Such a code is refused with the same message as an inactive entity.
    if (!id.is_clear() && U_ZAVRO::EntidadeAtiva(id.as_float()) != 0) return forms::rules::GoOn();
    return forms::rules::Error(mensagem);
}

}  // namespace

// ---------------------------------------------------------------- table price

std::optional<PrecoTabela> ConsultaPrecoTabela(double Tabela, double Produto, double Condicao, double Quantidade) {
    // The surcharge and the discount limit are both taken from the same unit price, not one after
    // the other: a price of 100 with surcharge 5, limit 10 and precision 2 gives 100 + 5.00 -
    // 10.00 = 95.00. Where the price varies with quantity, the first step that holds the quantity
    // applies: with steps ending at 10 and 20, a quantity of 15 adds VLR_DESCONTO_FAIXA2 to the
    // base.
    data::TQuery q;
    q.SQL.SetText(kPrecoTabela);
    q.ParamByName("TABELA").AsFloat(Tabela);
    q.ParamByName("PRODUTO").AsFloat(Produto);
    q.ParamByName("CONDICAO").AsFloat(Condicao);
    q.ParamByName("QTDE").AsFloat(Quantidade);
    q.Open();
    // No row means the view does not have this product in this table; callers can tell that from a
    // price of 0.
    if (q.IsEmpty()) return std::nullopt;
    return PrecoTabela{Numero(q.FieldByName("PRECO")), Numero(q.FieldByName("PRECO_CUSTO")),
                       Numero(q.FieldByName("VENDA_LIBERADA"))};
}

// ---------------------------------------------------------------- payment conditions

std::string SqlCondicoesAdmissiveis(bool SoPrincipal) {
    // The text leaves :CLIENTE and :TABELA for the caller to bind. DISTINCT merges conditions that
    // the joins return more than once.
    std::string sql =
        "SELECT DISTINCT CP.DESCRICAO AS \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO AS \"Código\", "
        "CP.SEQUENCIAL_CONDICAO_PAGAMENTO";
    sql += kCondicoesAdmissiveis;
    // Can simply be appended because the shared fragment ends inside its WHERE, with its OR terms
    // in parentheses. An ORDER BY added to the fragment would break this and CondicaoAdmissivel
    // alike.
    if (SoPrincipal) sql += "   AND CS.PRINCIPAL = 1\n";
    return sql;
}

bool CondicaoAdmissivel(double Cliente, double Tabela, double Condicao) {
    data::TQuery q;
    // Shares its FROM and WHERE with the list of SqlCondicoesAdmissiveis, so a condition offered
    // there is also accepted here. The type of the table decides: UN admits any condition of the
    // client's situation, CA needs a row for it in TABELA_PRECO_CONDICAO, CO needs one in
    // ITEM_PRECO, and another type admits none.
    q.SQL.SetText(std::string("SELECT 1") + kCondicoesAdmissiveis +
                  "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CAST(:CONDICAO AS numeric)");
    q.ParamByName("CLIENTE").AsFloat(Cliente);
    q.ParamByName("TABELA").AsFloat(Tabela);
    q.ParamByName("CONDICAO").AsFloat(Condicao);
    q.Open();
    return !q.IsEmpty();
}

// ---------------------------------------------------------------- release ranges

std::vector<FaixaLiberacao> FaixasDoUsuario() {
    data::TQuery q;
    q.SQL.SetText(kFaixasDoUsuario);
    q.Open();
    // Stays empty for a user without ranges, which the evaluation reads as no authority of their
    // own. A null limit is taken as 0.
    std::vector<FaixaLiberacao> faixas;
    for (; !q.Eof(); q.Next())
        faixas.push_back({Numero(q.FieldByName("PERCENTUAL_MINIMO")), Numero(q.FieldByName("PERCENTUAL_MAXIMO")),
                          q.FieldByName("TIPO_FAIXA").AsString()});
    return faixas;
}

bool PermitePrecoForaFaixa() {
    data::TQuery q;
    q.SQL.SetText(kPermissaoUsuario);
    q.Open();
    // A missing employee row, a null and a 0 all mean no permission. The emptiness test guards the
    // field read after it.
    return !q.IsEmpty() && Numero(q.Fields(0)) != 0;
}

ResultadoFaixa AvaliaFaixaLiberacao(double Anterior, double Liberado, const std::vector<FaixaLiberacao>& Faixas,
                                    bool PermiteForaFaixa) {
    using Tipo = ResultadoFaixa::Tipo;
    // An equal or higher price needs no authority. With a released price of 0 or more, it also
    // keeps a previous price of 0 away from the division below.
    if (Anterior <= Liberado) return {Tipo::SemDesconto, {}};
    // Both measures are rounded before they meet the limits: from 80 to 70 is 12.5 percent and a
    // value of 10.00.
    const double percentual = Rotinas::ArredondaDecimais(2, (Anterior - Liberado) / Anterior * 100);
    const double valor = Rotinas::ArredondaDecimais(2, Anterior - Liberado);
    // Without ranges, the separate permission alone decides between an out-of-range release and a
    // refusal.
    if (Faixas.empty()) {
        if (PermiteForaFaixa) return {Tipo::ForaDaAlcada, {}};
        return {Tipo::Recusado, "Usuário não tem permissão para liberação de preço."};
    }
    for (const FaixaLiberacao& f : Faixas) {
        // Each range is compared in its own measure, and one match is enough. With percentage
        // ranges 0 to 5 and 10 to 15, going from 100 to 93 is 7 percent and matches neither,
        // whereas AvaliaFaixaAgrupada would accept it in the joined span 0 to 15.
        const double x = f.TIPO_FAIXA == "V" ? valor : percentual;
        // Both limits belong to the range: exactly 5 percent fits a range from 0 to 5.
        if (f.PERCENTUAL_MINIMO <= x && x <= f.PERCENTUAL_MAXIMO) return {Tipo::DentroDaFaixa, {}};
    }
    // Reached when no range matched; the permission turns the refusal into a release that is
    // marked as out of range.
    if (PermiteForaFaixa) return {Tipo::ForaDaAlcada, {}};
    // Only the last range, the one with the highest minimum, names the text.
    const std::string texto = "Usuário não tem permissão de liberação de preço de ";
    // back() is valid here because an empty list has already returned above.
    if (Faixas.back().TIPO_FAIXA == "V") return {Tipo::Recusado, texto + rtl::FormatFloat("R$ ##,###,##0.0000", Liberado)};
    return {Tipo::Recusado, texto + rtl::FloatToStr(percentual) + "%"};
}

// ---------------------------------------------------------------- rule on post

Outcome ClienteAtivo(RegistroLiberacao& r) {
    // A record without a client entity code passes this step, as EntidadeAtivaDoCampo lets null
    // and 0 through.
    return EntidadeAtivaDoCampo(
        r.registro.FieldByName("CODIGO_ENTIDADE_CLIENTE"),
        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

Outcome AgenteAtivo(RegistroLiberacao& r) {
    return EntidadeAtivaDoCampo(
        r.registro.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE"),
        "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

Outcome ProdutoInformado(RegistroLiberacao& r) {
    // Has to be asked before PrecoAnteriorDaTabela, which would read a null product as 0 and look
    // that up.
    if (!r.registro.FieldByName("SEQUENCIAL_PRODUTO").IsNull()) return forms::rules::GoOn();
    return forms::rules::Error("Não foi informado o produto. Por favor, verifique!").Focus(r.edit_produto);
}

Outcome PrecoLiberadoInformado(RegistroLiberacao& r) {
    // A price of 0 passes, and against a previous price of 80 it then counts as a discount of 100
    // percent. A null must be caught here, since the range step would read it as that same 0.
    if (!r.registro.FieldByName(c::kPrecoLiberado).IsNull()) return forms::rules::GoOn();
    return forms::rules::Error("Não foi informado o Preço Liberado. Por favor, verifique!")
        .Focus(r.edit_preco_liberado);
}

Outcome FaixaLiberacaoDoUsuario(RegistroLiberacao& r) {
    data::TDataSet& d = r.registro;
    // Reset on every run, so a record once stored as out of range loses the mark when its new
    // price no longer needs it.
    d.FieldByName("LIBERADO_PRECO_FORA_ALCADA").AsFloat(0);
    const double anterior = Numero(d.FieldByName(c::kPrecoAnterior));
    const double liberado = Numero(d.FieldByName(c::kPrecoLiberado));
    // Returns before the user field is touched: a release without a discount keeps whatever user
    // the record holds. It also saves the two queries below.
    if (anterior <= liberado) return forms::rules::GoOn();
    const ResultadoFaixa resultado = AvaliaFaixaLiberacao(anterior, liberado, FaixasDoUsuario(), PermitePrecoForaFaixa());
    switch (resultado.tipo) {
        case ResultadoFaixa::Tipo::Recusado: return forms::rules::Warning(resultado.mensagem);
        // The release goes on, but the record keeps the mark and the user who relied on the
        // permission.
        case ResultadoFaixa::Tipo::ForaDaAlcada:
            d.FieldByName("LIBERADO_PRECO_FORA_ALCADA").AsFloat(1);
            d.FieldByName(c::kUsuario).AsString(U_ZAVRO::UsuarioAtual());
            return forms::rules::GoOn();
        // In practice this is a discount within a range, since the case without one has already
        // returned. The user is recorded here as well.
        default: d.FieldByName(c::kUsuario).AsString(U_ZAVRO::UsuarioAtual()); return forms::rules::GoOn();
    }
}

Outcome TabelaPrecoExiste(RegistroLiberacao& r) {
    data::TQuery q;
    q.SQL.SetText(kTabelaPorNumero);
    // The number is passed on as text, so it is the server that decides how typed input becomes a
    // number.
    q.ParamByName("NUMERO_TABELA").AsString(r.registro.FieldByName(c::kNumeroTabela).AsString());
    q.ParamByName("DESCENTRALIZADA").AsFloat(r.tabela_preco_descentralizada);
    // A record without a company is sent as 0, which matters when the table has to belong to the
    // company.
    q.ParamByName("CODIGO_EMPRESA").AsFloat(Numero(r.registro.FieldByName("CODIGO_EMPRESA")));
    q.Open();
    if (!q.IsEmpty()) return forms::rules::GoOn();
    return forms::rules::Error("Tabela de Preço não existente ou não permitida para a empresa selecionada! ");
}

Outcome PrecoAnteriorDaTabela(RegistroLiberacao& r) {
    data::TDataSet& d = r.registro;
    const data::TField& produto = d.FieldByName("SEQUENCIAL_PRODUTO");
    const data::TField& tabela = d.FieldByName("SEQUENCIAL_TABELA_PRECO");
    const bool novo = d.State() == data::DataSetState::Insert;
    // OldValue is the value before the edit, so changing, say, the commission alone leaves the
    // stored previous price as it was and does not refresh it from the table.
    const bool mudou = d.State() == data::DataSetState::Edit &&
                       (produto.Value() != produto.OldValue() || tabela.Value() != tabela.OldValue());
    if (!novo && !mudou) return forms::rules::GoOn();
    // The expected quantity takes part when the table's price varies with it. Otherwise 0 is sent,
    // and the record's price is computed without the quantity steps.
    const bool varia = Numero(d.FieldByName("VARIACAO_UNIDADE_VENDIDA")) == 1;
    const std::optional<PrecoTabela> preco =
        ConsultaPrecoTabela(Numero(tabela), Numero(produto), Numero(d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")),
                            varia ? Numero(d.FieldByName("PESO_MINIMO_LIBERACAO")) : 0);
    // When the table has no row for the product, both price fields keep their present values; they
    // are not set to 0.
    if (preco) {
        d.FieldByName(c::kPrecoAnterior).AsFloat(preco->PRECO);
        d.FieldByName("PRECO_CUSTO_ANTERIOR").AsFloat(preco->PRECO_CUSTO);
    }
    return forms::rules::GoOn();
}

Outcome CondicaoPagamentoDaTabela(RegistroLiberacao& r) {
    data::TDataSet& d = r.registro;
    const double tabela = Numero(d.FieldByName("SEQUENCIAL_TABELA_PRECO"));
    // The extra condition makes this a test as well as a lookup: a value comes back if the table
    // exists and its type is UN, and nothing otherwise.
    const rtl::Variant tipo = U_ZAVRO::BuscaCampo("ZAVRO_VEN.TABELA_PRECO", "TIPO_PRECO", "SEQUENCIAL_TABELA_PRECO",
                                                  tabela, "TIPO_PRECO = :TIPO", {{"TIPO", "UN"}});
    if (!tipo.is_clear()) {
        // For a UN table an entered condition is erased without a message, and its admissibility
        // is not checked.
        d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
        return forms::rules::GoOn();
    }
    // A null condition is looked up as 0, so a table of another type is not exempt from the check
    // when the field was left blank.
    if (CondicaoAdmissivel(Numero(d.FieldByName("CODIGO_CLIENTE")), tabela,
                           Numero(d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO"))))
        return forms::rules::GoOn();
    return forms::rules::Warning("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
}

Outcome QuantidadePrevista(RegistroLiberacao& r) {
    data::TDataSet& d = r.registro;
    // The quantity asked for here is the one PrecoAnteriorDaTabela uses to choose the price step.
    // With the variation flag at 1, a null, 0 or negative quantity is refused; with another flag
    // value it may stay empty.
    if (Numero(d.FieldByName("VARIACAO_UNIDADE_VENDIDA")) != 1 || Numero(d.FieldByName("PESO_MINIMO_LIBERACAO")) > 0)
        return forms::rules::GoOn();
    return forms::rules::Error(
        "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.");
}

// Some places in the order matter: product and released price are tested for null before later
// steps read them as numbers, and the table's existence is settled before the price and the
// condition are looked up with it.
const forms::rules::Chain<RegistroLiberacao> kAntesDeGravarLiberacao{"MainTableBeforePost",
                                                                     {{"cliente ativo", ClienteAtivo},
                                                                      {"agente ativo", AgenteAtivo},
                                                                      {"produto", ProdutoInformado},
                                                                      {"preço liberado", PrecoLiberadoInformado},
                                                                      {"faixa de liberação", FaixaLiberacaoDoUsuario},
                                                                      {"tabela de preço", TabelaPrecoExiste},
                                                                      {"preço anterior", PrecoAnteriorDaTabela},
                                                                      {"condição de pagamento",
                                                                       CondicaoPagamentoDaTabela},
                                                                      {"quantidade prevista", QuantidadePrevista}}};

}  // namespace aprovacoes
