// The header validation's later steps: the category against agent and
// customer, a category change in expedition, the credit limits, the
// discount maxima, the commercial section, SUFRAMA, the locks of grouped and
// invoiced orders, the export port, the return invoice, the layout's
// delivery date, active parties and the freight charge; and the derived
// columns (delivery place, registry situation, origin, the agreement's
// discount condition, sales sector) with the end of a store-chain
// distribution.
#include <string>

#include "core/shared/parametro_obrigatorio.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/stdctrls.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/orders/consulta_sefaz_cliente.hpp"
#include "sales/orders/origem_refaturamento.hpp"
#include "sales/orders/validacao_cabecalho_apoio.hpp"

namespace pedidos::validacao_cabecalho {

namespace r = forms::rules;

namespace {

// These are single characters, so they may only be added to something that is already a
// std::string; a string literal plus a char would be pointer arithmetic, not concatenation.
constexpr char CR = '\r';
constexpr char LF = '\n';

constexpr const char* kFiltroCategoria =
    "SELECT filtro_categoria_pedido FROM zavro_ven.parametros WHERE codigo_empresa = CAST(:empresa AS numeric)";

// The header's category when a link table gives it to the representative
// or to the customer, and the company may use it.
std::string CategoriaLigada(std::string_view tabela, std::string_view coluna, std::string_view parametro) {
    // Table, column and parameter names are spliced into the text and must be fixed names from
    // this code; the values are bound. A category with permissao_empresa 0 is open to every
    // company, one with 1 needs its own row in categoria_pedido_empresa, and any other value or
    // null matches neither branch. With 1 and a row for company 2 only, an order of company 1 gets
    // no row.
    return std::string(R"SQL(SELECT cp.sequencial_categoria_pedido AS "Código", cp.descricao AS "Descrição",
       cp.retorno_benef_terceiro
  FROM zavro_ven.categoria_pedido cp
  JOIN zavro_ven.)SQL") + std::string(tabela) + R"SQL( l ON l.sequencial_categoria_pedido = cp.sequencial_categoria_pedido
 WHERE cp.sequencial_categoria_pedido = CAST(:categoria AS numeric)
   AND l.)SQL" + std::string(coluna) + " = CAST(:" + std::string(parametro) + R"SQL( AS numeric)
   AND (cp.permissao_empresa = 0
        OR (cp.permissao_empresa = 1
            AND EXISTS (SELECT 1 FROM zavro_ven.categoria_pedido_empresa ce
                         WHERE ce.sequencial_categoria_pedido = cp.sequencial_categoria_pedido
                           AND ce.codigo_empresa = CAST(:empresa AS numeric)))))SQL";
}

// Joined at program start, unlike the literals around them, and kept for the whole run, so the
// c_str() handed to Abre stays valid. The last argument is the parameter name that the caller's
// value list has to use.
const std::string kCategoriaPorRepresentante =
    CategoriaLigada("categoria_pedido_representante", "codigo_representante", "representante");
const std::string kCategoriaPorCliente = CategoriaLigada("categoria_pedido_cliente", "codigo_cliente", "cliente");

// The agent is matched by representative code but the customer by entity code, so the caller binds
// CODIGO_ENTIDADE_CLIENTE and not CODIGO_CLIENTE. ClienteDoAgente reads "Código" and "Razão
// Social" back by these aliases.
constexpr const char* kClienteDoAgente = R"SQL(SELECT e.codigo_entidade AS "Código", e.fantasia AS "Fantasia",
       e.nome AS "Razão Social", e.cpf_cnpj AS "CNPJ"
  FROM zavro_fin.cliente c
  JOIN zavro_fin.cliente_representante cr ON cr.codigo_cliente = c.codigo_cliente
  JOIN zavro_ven.entidade e ON e.id_entidade = c.id_entidade
 WHERE cr.codigo_representante = CAST(:representante AS numeric)
   AND e.codigo_entidade = CAST(:entidade AS numeric)
 ORDER BY e.fantasia)SQL";

// The selected column is the one compared with the bound value, so it cannot be null in a row that
// matches. That lets the caller take a Null from Primeiro as "no such warehouse".
constexpr const char* kAlmoxarifadoDeTerceiro = R"SQL(SELECT id_entidade_relacionada FROM zavro_mat.v_almoxarifado
 WHERE id_entidade_relacionada = CAST(:entidade AS numeric) LIMIT 1)SQL";

constexpr const char* kConsistenciaEntrada = R"SQL(SELECT gera_consistencia_entrada FROM zavro_ven.categoria_pedido
 WHERE sequencial_categoria_pedido = CAST(:categoria AS numeric))SQL";

// A count without GROUP BY yields one row even for a customer with no sections, so the caller can
// convert the result to a number without testing for Null.
constexpr const char* kSecoesDoCliente = R"SQL(SELECT count(*) AS qtde /*PRG #0263*/ FROM zavro_ven.secao_comercial_cliente
 WHERE codigo_cliente = CAST(:cliente AS numeric))SQL";

constexpr const char* kSecaoDoCliente = R"SQL(SELECT 1 /*PRG #0263*/ FROM zavro_ven.secao_comercial_cliente
 WHERE codigo_cliente = CAST(:cliente AS numeric) AND id_secao_comercial = CAST(:secao AS numeric))SQL";

// Shared by the SUFRAMA step and the export-port step. COALESCE makes an unset flag read as 0,
// which switches the check off in both.
constexpr const char* kCategoria = R"SQL(SELECT COALESCE(valida_suframa, 0) AS valida_suframa,
       COALESCE(venda_exportacao_indireta, 0) AS venda_exportacao_indireta
  FROM zavro_ven.categoria_pedido WHERE sequencial_categoria_pedido = CAST(:categoria AS numeric))SQL";

// Truncated to the day so that it compares with the server's day without a time part; a null date
// stays null and is handled by the caller.
constexpr const char* kSuframa = R"SQL(SELECT c.suframa, date_trunc('day', c.data_validade_suframa) AS data_validade_suframa
  FROM zavro_fin.cliente c WHERE c.codigo_cliente = CAST(:cliente AS numeric))SQL";

// Two scalar subqueries without an outer FROM give one row for any order, which is why
// PedidoAgrupado reads the fields without asking whether the query is empty.
constexpr const char* kAgrupado = R"SQL(SELECT
  COALESCE((SELECT count(*) FROM zavro_ven.distribuicao_pedido d
              JOIN zavro_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido
             WHERE i.sequencial_pedido = CAST(:pedido AS numeric)), 0) AS tem_distribuicao,
  COALESCE((SELECT count(*) FROM zavro_ven.distribuicao_pedido d
              JOIN zavro_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido
              LEFT JOIN zavro_mat.nota_saida n ON n.sequencial_pedido = d.sequencial_pedido
             WHERE i.sequencial_pedido = CAST(:pedido AS numeric)
               AND COALESCE(n.situacao, 'X') <> 'C'), 0) AS tem_nota)SQL";

// Inner joins throughout: an order without an issued note, or whose note has no electronic
// counterpart, yields no row and PedidoFaturado lets it pass.
constexpr const char* kFaturado = R"SQL(SELECT p.situacao AS sit_pedido, n.situacao AS sit_nfe
  FROM zavro_ven.pedido p
  JOIN zavro_mat.nota_saida s ON s.sequencial_pedido = p.sequencial_pedido
  JOIN zavro_nfe.nota_fiscal n ON n.sequencial_nota = s.sequencial_nota_saida AND n.id_nota_fiscal = s.id_nota_fiscal
 WHERE p.sequencial_pedido = CAST(:pedido AS numeric))SQL";

constexpr const char* kPorto = "SELECT 1 FROM zavro_ven.porto WHERE sequencial_porto = CAST(:porto AS numeric)";

// /*DB# 1325*/: the agreement rows of the order's parties, those of the
// customer's head office that include its chain after them.
constexpr const char* kAcordoComercial = R"SQL(SELECT a.* /*DB# 1325*/ FROM (
  SELECT 0 AS rede, d.codigo_empresa, d.codigo_cliente, d.codigo_representante, d.sequencial_especie_cobranca,
         d.sequencial_condicao_pagamento,
         CASE WHEN COALESCE(d.desconto_financeiro, 0) > 0 THEN COALESCE(d.desconto_financeiro, 0)
              ELSE COALESCE(d.desconto_instrucao, 0) END AS condicao_desconto_valor,
         CASE WHEN COALESCE(d.desconto_financeiro, 0) > 0 THEN COALESCE(d.desconto_financeiro_acrescido, 0)
              ELSE COALESCE(d.desconto_instrucao_acrescido, 0) END AS condicao_desconto_acrescer
    FROM zavro_ven.condicao_desconto d
   WHERE (d.codigo_empresa IS NULL OR d.codigo_empresa = CAST(:codigo_empresa AS numeric))
     AND (d.codigo_cliente IS NULL OR d.codigo_cliente = CAST(:codigo_cliente AS numeric))
     AND (d.codigo_representante IS NULL OR d.codigo_representante = CAST(:codigo_representante AS numeric))
     AND (d.sequencial_especie_cobranca IS NULL
          OR d.sequencial_especie_cobranca = CAST(:seq_especie_cobranca AS numeric))
     AND (d.sequencial_condicao_pagamento IS NULL
          OR d.sequencial_condicao_pagamento = CAST(:seq_condicao_pagamento AS numeric))
     AND (CAST(:id_secao_comercial AS numeric) = 0
          OR COALESCE(d.id_secao_comercial, 0) = CAST(:id_secao_comercial AS numeric))
  UNION ALL
  SELECT 1 AS rede, d.codigo_empresa, d.codigo_cliente, d.codigo_representante, d.sequencial_especie_cobranca,
         d.sequencial_condicao_pagamento,
         CASE WHEN COALESCE(d.desconto_financeiro, 0) > 0 THEN COALESCE(d.desconto_financeiro, 0)
              ELSE COALESCE(d.desconto_instrucao, 0) END,
         CASE WHEN COALESCE(d.desconto_financeiro, 0) > 0 THEN COALESCE(d.desconto_financeiro_acrescido, 0)
              ELSE COALESCE(d.desconto_instrucao_acrescido, 0) END
    FROM zavro_ven.condicao_desconto d
    JOIN zavro_fin.cliente matriz ON matriz.codigo_cliente = d.codigo_cliente
    JOIN zavro_fin.cliente cli ON cli.cgc_matriz = matriz.cgc
   WHERE d.incluir_rede = 1
     AND cli.codigo_cliente = CAST(:codigo_cliente AS numeric)
     AND (d.codigo_empresa IS NULL OR d.codigo_empresa = CAST(:codigo_empresa AS numeric))
     AND (d.codigo_representante IS NULL OR d.codigo_representante = CAST(:codigo_representante AS numeric))
     AND (d.sequencial_especie_cobranca IS NULL
          OR d.sequencial_especie_cobranca = CAST(:seq_especie_cobranca AS numeric))
     AND (d.sequencial_condicao_pagamento IS NULL
          OR d.sequencial_condicao_pagamento = CAST(:seq_condicao_pagamento AS numeric))
     AND (CAST(:id_secao_comercial AS numeric) = 0
          OR COALESCE(d.id_secao_comercial, 0) = CAST(:id_secao_comercial AS numeric))
) a
ORDER BY a.rede, a.codigo_empresa DESC, a.codigo_cliente DESC, a.codigo_representante DESC,
         a.sequencial_especie_cobranca DESC, a.sequencial_condicao_pagamento DESC)SQL";

constexpr const char* kSetorDaRegiao = R"SQL(SELECT sequencial_setor_venda FROM zavro_fin.regiao_venda
 WHERE sequencial_regiao_venda = CAST(:regiao AS numeric))SQL";

// The chain distribution hangs on the order's items, not on the order, so the rows are reached
// through item_pedido.
constexpr const char* kApagaDistribuicaoRede = R"SQL(DELETE FROM zavro_ven.pedido_distribuicao_rede
 WHERE sequencial_item_pedido IN (SELECT i.sequencial_item_pedido FROM zavro_ven.item_pedido i
                                   WHERE i.sequencial_pedido = CAST(:pedido AS numeric)))SQL";

// This statement and the next name their parameter :codigo alike, so ParteAtiva can bind either
// without knowing which party it checks.
constexpr const char* kEntidadeDoCliente =
    "SELECT id_entidade FROM zavro_fin.cliente WHERE codigo_cliente = CAST(:codigo AS numeric)";
constexpr const char* kEntidadeDoRepresentante =
    "SELECT id_entidade FROM zavro_fin.representante WHERE codigo_representante = CAST(:codigo AS numeric)";

// The first column of the first row, Null without one.
rtl::Variant Primeiro(const C& c, const char* sql, const Parametros& parametros) {
    // A null column and a missing row both come back as Null. Callers that must tell them apart
    // have to open the query themselves, and those that convert the result to a number need a
    // statement that is sure to yield one.
    const auto q = Abre(c, sql, parametros);
    return q->IsEmpty() ? rtl::Variant::Null() : q->Fields(0).Value();
}

// The first column of the first row read as an integer: null, or no row, is 0.
std::int64_t PrimeiroInteiro(const C& c, const char* sql, const Parametros& parametros) {
    const auto q = Abre(c, sql, parametros);
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// A control that does not exist counts as hidden, so a rule tied to it lapses when the header is
// validated without its detail screen.
bool VisivelNaTela(const forms::TControl* controle) { return controle != nullptr && controle->Visible(); }

// The party's entity must be active; one without an entity cannot be read
// as one and fails the post with the conversion's error.
Outcome ParteAtiva(C& c, const char* campo, const char* sql, const char* mensagem) {
    // A null or 0 code means there is no party to check, and the step passes before running any
    // query.
    if (Nulo(c, campo) || Num(c, campo) == 0) return r::GoOn();
    const rtl::Variant entidade = Primeiro(c, sql, {{"codigo", Valor(c, campo)}});
    if (U_ZAVRO::EntidadeAtiva(entidade.as_float()) == 0) return r::Error(mensagem);
    return r::GoOn();
}

}  // namespace

// Mode 0 looks for the category among the representative's, 1 among the customer's, and 2 and 3
// accept either. An accepted category also sets c.retornoProcessamento, which ClienteDoAgente
// reads, so this step has to run before that one.
Outcome CategoriaDoAgenteOuCliente(C& c) {
    // A company without the setting cannot say which rule applies: the
    // clerk is told which setting to fill in.
    const U_ZAVRO::ParametroObrigatorio filtro{.nome = "Filtro Categoria Pedido", .cadastro = "Parâmetro Comercial",
                                               .empresa = c.configuracao.codigo_empresa};
    const std::int64_t modo = U_ZAVRO::InteiroObrigatorio(
        Primeiro(c, kFiltroCategoria, {{"empresa", c.configuracao.codigo_empresa}}), filtro);
    // Each list holds just the parameters its statement declares. They differ in the second entry,
    // so the right list has to go with the right statement.
    const Parametros por_representante{{"categoria", Valor(c, "SEQUENCIAL_CATEGORIA_PEDIDO")},
                                       {"representante", Valor(c, "CODIGO_REPRESENTANTE")},
                                       {"empresa", Valor(c, "CODIGO_EMPRESA")}};
    const Parametros por_cliente{{"categoria", Valor(c, "SEQUENCIAL_CATEGORIA_PEDIDO")},
                                 {"cliente", Valor(c, "CODIGO_CLIENTE")},
                                 {"empresa", Valor(c, "CODIGO_EMPRESA")}};
    std::unique_ptr<data::TQuery> q;
    const char* recusa = nullptr;
    switch (modo) {
    case 0:
        q = Abre(c, kCategoriaPorRepresentante.c_str(), por_representante);
        recusa = "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!";
        break;
    case 1:
        q = Abre(c, kCategoriaPorCliente.c_str(), por_cliente);
        recusa = "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!";
        break;
    case 2:
    case 3:
        q = Abre(c, kCategoriaPorRepresentante.c_str(), por_representante);
        // The customer's table is asked only when the representative's gave nothing. If both would
        // match, the row from the representative's table is the one that decides the flag below.
        if (q->IsEmpty()) q = Abre(c, kCategoriaPorCliente.c_str(), por_cliente);
        recusa = "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!";
        break;
    default:
        // An unknown mode has to leave here: q is still null on this path and is dereferenced
        // right after the switch.
        throw U_ZAVRO::ValorNaoPrevisto(filtro, modo, "0, 1, 2 ou 3");
    }
    if (q->IsEmpty()) return r::Information(recusa);
    // Both statements select this column, so it can be read whichever one matched. Null reads as 0
    // and gives false. A refused category returns earlier and leaves the flag as it was.
    c.retornoProcessamento = q->FieldByName("RETORNO_BENEF_TERCEIRO").AsFloat() == 1;
    return r::GoOn();
}

// First the customer must be linked to the agent. Only when the category just accepted returns
// third-party processing does the customer also need a warehouse registered for its entity; for
// other categories the second query is not run.
Outcome ClienteDoAgente(C& c) {
    const auto q = Abre(c, kClienteDoAgente,
                        {{"representante", Valor(c, "CODIGO_REPRESENTANTE")},
                         {"entidade", Valor(c, "CODIGO_ENTIDADE_CLIENTE")}});
    if (q->IsEmpty()) return r::Information("Este Cliente não pertence ao Agente informado! ");
    if (!c.retornoProcessamento) return r::GoOn();
    // A reference into q, which has to stay open until the message below has been built.
    const data::TField& codigo = q->FieldByName("Código");
    if (Primeiro(c, kAlmoxarifadoDeTerceiro, {{"entidade", codigo.Value()}}).is_clear())
        return r::Error("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro " +
                        codigo.AsString() + " - " + q->FieldByName("Razão Social").AsString());
    return r::GoOn();
}

// Once an order is in or past expedition, its category may change only to one with the same
// entry-consistency setting. The state is compared as displayed text, accents included, so a
// change of those captions would switch the rule off silently. Going from a category with 1 to one
// with null compares 1 with 0 and is refused.
Outcome CategoriaEmExpedicao(C& c) {
    const std::string situacao = Texto(c, "SITUACAO_PED");
    if (!EmEdicao(c) || (situacao != "Expedido" && situacao != "Em Expedição") ||
        !Mudou(c, "SEQUENCIAL_CATEGORIA_PEDIDO"))
        return r::GoOn();
    // OldValue() is the category as it was read and Value() the one about to be saved; the same
    // statement is run once for each.
    const data::TField& categoria = c.pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    // Read as integers: a category without the setting (null) agrees with 0.
    if (PrimeiroInteiro(c, kConsistenciaEntrada, {{"categoria", categoria.OldValue()}}) ==
        PrimeiroInteiro(c, kConsistenciaEntrada, {{"categoria", categoria.Value()}}))
        return r::GoOn();
    return r::Information("Não é permitido alterar a Categoria Pedido " + rtl::VarToStr(categoria.OldValue()) +
                          " para categoria " + categoria.AsString() +
                          ", pois divergem no parâmetro Gera Consistência Entrada." + CR +
                          "Informe uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
                          "categoria anterior, ou caso " +
                          CR + "seja necessário gere um novo pedido com a categoria desejada, e transfira as caixas "
                               "expedidas pelo programa de \"Exportação Produtos Expedidos\".");
}

// The limit is computed by the detail screen through a callback; without the screen or the
// callback the step passes. A new order is tested once it has a total other than 0, an edited one
// only when total, customer or category changed, so editing another column does not repeat the
// warning.
Outcome LimiteDeCredito(C& c) {
    if (!c.tela || !c.tela->UltrapassouLimiteCredito) return r::GoOn();
    bool testa = false;
    if (EmInclusao(c))
        testa = Num(c, "VALOR_TOTAL") != 0;
    else
        testa = NovoOuMudou(c, {"VALOR_TOTAL", "CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO"});
    // testa comes first so that the callback is not called when nothing relevant changed.
    if (testa && c.tela->UltrapassouLimiteCredito(0, false))
        return r::WarningBox(".:: Advertência ::.", "Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    return r::GoOn();
}

// Unlike the credit limit, this is asked at every validation, whichever columns changed.
Outcome LimitePorPedido(C& c) {
    if (c.tela && c.tela->UltrapassouLimitePedido && c.tela->UltrapassouLimitePedido(0))
        return r::WarningBox(".:: Advertência ::.", "Valor do Pedido Ultrapassou o limite por pedido do Cliente !");
    return r::GoOn();
}

Outcome DescontosMaximos(C& c) {
    // The screen holds pointers to its maxima, so two levels may be missing: the screen itself or
    // the pointer. Both give 0, which the tests below take as "no maximum".
    const auto maximo = [&c](double* DetalheDoCabecalho::* membro) {
        const double* valor = Da(c, membro);
        return valor != nullptr ? *valor : 0.0;
    };
    const double promocional = maximo(&DetalheDoCabecalho::promocional_ate);
    const double especial = maximo(&DetalheDoCabecalho::especial_ate);
    const double financeiro = maximo(&DetalheDoCabecalho::financeiro_ate);
    // The maximum itself is still allowed: with 10, a discount of 10 passes and 10.5 is refused.
    // With 0 no test is made. The three are tried in turn and the first one exceeded gives the
    // message.
    if (promocional != 0 && Num(c, "DESCONTO_PROMOCIONAL") > promocional)
        return r::Error("O desconto promocional informado é maior que o desconto promocional máximo permitido.");
    if (especial != 0 && Num(c, "DESCONTO_ESPECIAL") > especial)
        return r::Error("O desconto especial informado é maior que o desconto especial máximo permitido.");
    if (financeiro != 0 && Num(c, "DESCONTO_FINANCEIRO") > financeiro)
        return r::Error("O desconto financeiro informado é maior que o desconto financeiro máximo permitido.");
    return r::GoOn();
}

Outcome LocalDeEntrega(C& c) {
    // Without the detail nothing says which place was chosen: the row keeps
    // its own.
    if (!c.tela || c.tela->DBLookupComboBox2 == nullptr) return r::GoOn();
    const data::TDataSet* locais = c.tela->Q_LocalEntrega;
    // The combo's key only tells that something is chosen; the value stored comes from the current
    // row of the lookup dataset. With no key, or with that dataset missing, closed or empty, the
    // column is cleared rather than kept.
    if (!c.tela->DBLookupComboBox2->KeyValue().is_clear() && locais != nullptr && locais->Active() &&
        !locais->IsEmpty())
        Define(c, "SEQUENCIAL_LOCAL_ENTREGA", locais->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value());
    else
        Define(c, "SEQUENCIAL_LOCAL_ENTREGA", rtl::Variant::Null());
    return r::GoOn();
}

// A section is kept only if the customer has sections and this is one of them. For a customer with
// three sections, a header section outside them is an error; for a customer with none, the
// header's section is cleared without a message.
Outcome SecaoComercial(C& c) {
    const rtl::Variant cliente = Valor(c, "CODIGO_CLIENTE");
    const double secoes = Primeiro(c, kSecoesDoCliente, {{"cliente", cliente}}).as_float();
    if (secoes > 0 && !Nulo(c, "ID_SECAO_COMERCIAL")) {
        if (!Existe(c, kSecaoDoCliente, {{"cliente", cliente}, {"secao", Valor(c, "ID_SECAO_COMERCIAL")}}))
            return r::Error("Seção inválida para o cliente informado !");
        return r::GoOn();
    }
    Define(c, "ID_SECAO_COMERCIAL", rtl::Variant::Null());
    return r::GoOn();
}

// Applies only if the category asks for the check and the customer has a registration that is not
// blank; otherwise the expiry is not looked at.
Outcome ValidadeSuframa(C& c) {
    const auto categoria = Abre(c, kCategoria, {{"categoria", Valor(c, "SEQUENCIAL_CATEGORIA_PEDIDO")}});
    if (categoria->IsEmpty() || categoria->FieldByName("VALIDA_SUFRAMA").AsFloat() != 1) return r::GoOn();
    const auto q = Abre(c, kSuframa, {{"cliente", Valor(c, "CODIGO_CLIENTE")}});
    if (q->IsEmpty() || rtl::Trim(q->FieldByName("SUFRAMA").AsString()).empty()) return r::GoOn();
    const data::TField& validade = q->FieldByName("DATA_VALIDADE_SUFRAMA");
    // No date reads as day zero: expired.
    const rtl::TDateTime vence = validade.IsNull() ? 0 : validade.AsDateTime();
    // The injected clock is preferred and the global one is the fallback. DateOf drops the time,
    // so a registration expiring today is still accepted all day and is refused from tomorrow on.
    const rtl::TDateTime hoje =
        rtl::DateOf(c.servicos.DataHoraServidor ? c.servicos.DataHoraServidor() : U_ZAVRO::DataHoraServidor());
    if (hoje <= vence) return r::GoOn();
    // The callback captures this pointer by value instead of c, so it does not depend on the
    // reference this call was given. It is null without the detail screen, hence the test inside.
    bool* categoria_ok = Da(c, &DetalheDoCabecalho::Categoria_OK);
    return r::Error("A data de validade SUFRAMA deste cliente venceu dia " + rtl::DateToStr(vence) + "!" + CR + LF +
                    "Atualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes "
                    "suframa.")
        .Then([categoria_ok] {
            if (categoria_ok != nullptr) *categoria_ok = false;
        });
}

Outcome PedidoAgrupado(C& c) {
    const bool* modifica_item = Da(c, &DetalheDoCabecalho::modifica_item);
    // The tests run from the header's own values to the configuration, so the setting and the
    // query below are reached only for an edited platform order. A screen that says its items may
    // be modified skips the check; without a screen the check is made.
    if (!EmEdicao(c) || (modifica_item != nullptr && *modifica_item) || Nulo(c, "PEDIDO_PLATAFORMA") ||
        Num(c, "PEDIDO_PLATAFORMA") != 1 || rtl::VarToStr(U_ZAVRO::LeConfiguracao("utiliza_pedido_plataforma")) != "1")
        return r::GoOn();
    const auto q = Abre(c, kAgrupado, {{"pedido", Valor(c, "SEQUENCIAL_PEDIDO")}});
    if (q->FieldByName("TEM_DISTRIBUICAO").AsFloat() != 0 && q->FieldByName("TEM_NOTA").AsFloat() == 1)
        return r::Error("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!");
    return r::GoOn();
}

// Only a change of SITUACAO is guarded. The status compared with "F" comes from the order's table,
// not from the header's pending value, so changing the field away from "F" does not get round the
// test. A note with status "D" leaves the change allowed.
Outcome PedidoFaturado(C& c) {
    if (!EmEdicao(c) || !Mudou(c, "SITUACAO")) return r::GoOn();
    const auto q = Abre(c, kFaturado, {{"pedido", Valor(c, "SEQUENCIAL_PEDIDO")}});
    if (!q->IsEmpty() && q->FieldByName("SIT_PEDIDO").AsString() == "F" &&
        q->FieldByName("SIT_NFE").AsString() != "D")
        return r::Error("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!");
    return r::GoOn();
}

Outcome PortoDeExportacao(C& c) {
    // Screen tests come before the queries: without a visible export tab, or without items in an
    // open dataset, the port is not examined.
    if (!c.tela || c.tela->Tab_Exp == nullptr || !c.tela->Tab_Exp->TabVisible.get()) return r::GoOn();
    const data::TDataSet* itens = c.tela->Q_Item_Pedido;
    if (itens == nullptr || !itens->Active() || itens->IsEmpty()) return r::GoOn();
    // What remains is an order of an indirect-export category with a port filled in; its code must
    // exist in the port table.
    const auto categoria = Abre(c, kCategoria, {{"categoria", Valor(c, "SEQUENCIAL_CATEGORIA_PEDIDO")}});
    if (categoria->IsEmpty() || categoria->FieldByName("VENDA_EXPORTACAO_INDIRETA").AsFloat() <= 0 ||
        Nulo(c, "SEQUENCIAL_PORTO"))
        return r::GoOn();
    if (Existe(c, kPorto, {{"porto", Valor(c, "SEQUENCIAL_PORTO")}})) return r::GoOn();
    forms::TPageControl* paginas = c.tela->PageControl1;
    return r::Warning(
               "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por "
               "favor verifique.")
        .Then([paginas] {
            if (paginas != nullptr) paginas->SetActivePageIndex(5);
        })
        .Focus(c.tela->DBEdit14);
}

// Runs for a new order or when customer or category changed; any other edit keeps the registry
// situation already stored.
Outcome SituacaoSintegra(C& c) {
    if (!NovoOuMudou(c, {"CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO"})) return r::GoOn();
    const bool consulta = c.tela && c.tela->ativaConsultaSEFAZ &&
                          c.tela->ativaConsultaSEFAZ(Num(c, "SEQUENCIAL_CATEGORIA_PEDIDO"));
    // With the consultation switched off, or without a service to ask, the customer counts as
    // enabled. Past this point the screen is known to exist, because consulta can only be true
    // with one; the code below relies on that.
    if (!consulta || !c.servicos.ConsultaSefazCliente) {
        Define(c, "SITUACAO_SINTEGRA", kSefazHabilitado);
        return r::GoOn();
    }
    const std::string situacao = c.servicos.ConsultaSefazCliente(c.configuracao.codigo_empresa, Num(c, "CODIGO_CLIENTE"));
    Define(c, "SITUACAO_SINTEGRA", situacao);
    // A result that is neither enabled nor blocked shows as not consulted. The release button,
    // however, is enabled only for the exact "not consulted" value, so a blocked customer cannot
    // be released with it.
    if (forms::TLabel* rotulo = c.tela->txtSituacaoConsultaSefaz)
        rotulo->SetCaption(situacao == kSefazHabilitado   ? "HABILITADO"
                           : situacao == kSefazBloqueado ? "NÃO HABILITADO - VENDA BLOQUEADA!"
                                                         : "Não foi possível consultar...");
    if (forms::TButton* libera = c.tela->btnHabilitaPedido) libera->SetEnabled(situacao == kSefazNaoConsultado);
    return r::GoOn();
}

// The rule itself lives in the shared function, which gets the configured origin and the header;
// this wrapper only lets it take part in the sequence of steps and never refuses.
Outcome OrigemRefaturamento(C& c) {
    MarcaOrigemRefaturamento(c.configuracao.origem, c.pedido);
    return r::GoOn();
}

// The first row decides, and agreements matching the order directly sort before those inherited
// through the head office (rede 0 before 1). The financial discount takes precedence over the
// instruction discount: with 2 and 5 the value is 2, with 0 or null and 5 it is 5, and the added
// rate comes from the same pair.
Outcome CondicaoDescontoDoAcordo(C& c) {
    if (!NovoOuMudou(c, {"CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA",
                         "SEQUENCIAL_CONDICAO_PAGAMENTO", "ID_SECAO_COMERCIAL"}))
        return r::GoOn();
    // The section goes through Num, so an order without one binds 0, which turns the section
    // condition off in both halves of the statement. The other values are bound as they are, null
    // included, and a null matches only agreements that leave that column open.
    const auto q = Abre(c, kAcordoComercial,
                        {{"codigo_empresa", Valor(c, "CODIGO_EMPRESA")},
                         {"codigo_cliente", Valor(c, "CODIGO_CLIENTE")},
                         {"codigo_representante", Valor(c, "CODIGO_REPRESENTANTE")},
                         {"seq_especie_cobranca", Valor(c, "ID_ESPECIE_COBRANCA")},
                         {"seq_condicao_pagamento", Valor(c, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
                         {"id_secao_comercial", Num(c, "ID_SECAO_COMERCIAL")}});
    // Without an agreement both columns are cleared; otherwise an order moved to another customer
    // would keep the discount of the former one.
    Define(c, "CONDICAO_DESCONTO_VALOR",
           q->IsEmpty() ? rtl::Variant::Null() : q->FieldByName("CONDICAO_DESCONTO_VALOR").Value());
    Define(c, "CONDICAO_DESCONTO_ACRESCER",
           q->IsEmpty() ? rtl::Variant::Null() : q->FieldByName("CONDICAO_DESCONTO_ACRESCER").Value());
    return r::GoOn();
}

// The requirement is read off the screen: the note is demanded while its panel is visible. Without
// the detail there is no panel and the step passes.
Outcome NotaDeDevolucao(C& c) {
    if (!Nulo(c, "NOTA_DEVOLUCAO") || !VisivelNaTela(Da(c, &DetalheDoCabecalho::pnlNotaDevolucao))) return r::GoOn();
    return r::Error("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!")
        .Focus(Da(c, &DetalheDoCabecalho::DBNotaDevolucao));
}

// A region of 0 or null leaves the sector as it is; a region that has no sector, or is not found,
// sets it to null.
Outcome SetorDeVenda(C& c) {
    if (Num(c, "SEQUENCIAL_REGIAO_VENDA") == 0) return r::GoOn();
    Define(c, "SEQUENCIAL_SETOR_VENDA", Primeiro(c, kSetorDaRegiao, {{"regiao", Valor(c, "SEQUENCIAL_REGIAO_VENDA")}}));
    return r::GoOn();
}

Outcome FimDaDistribuicaoRede(C& c) {
    const data::TField& rede = c.pedido.FieldByName("DISTRIBUICAO_REDE");
    // An inserted row has no earlier value, so it counts as 0 and a new order never triggers the
    // delete.
    const rtl::Variant antiga = EmInclusao(c) ? rtl::Variant(0) : rede.OldValue();
    const double era = antiga.is_clear() ? 0 : antiga.as_float();
    // Only the step from 1 to 0 (or null) deletes: 1 to 1 and 0 to 0 do nothing. The delete runs
    // on the save's own connection, so it is undone with the rest if the save is rolled back.
    if (rede.AsFloat() == 0 && era == 1)
        Executa(c, kApagaDistribuicaoRede, {{"pedido", Valor(c, "SEQUENCIAL_PEDIDO")}});
    return r::GoOn();
}

Outcome DataEntregaDoLayout(C& c) {
    const int layout = c.configuracao.layout_exportacao_dados;
    // Only layouts 3 and 5 demand the date; with any other layout an empty date passes.
    if ((layout != 3 && layout != 5) || !Nulo(c, "DATA_ENTREGA")) return r::GoOn();
    forms::TCheckBox* caixa = Da(c, &DetalheDoCabecalho::CheckBox1);
    return r::Information("É necessário informar a data de entrega!")
        .Then([caixa] {
            if (caixa != nullptr) caixa->SetChecked(true);
        })
        .Focus(Da(c, &DetalheDoCabecalho::AdrockDBDateTimeEdit1));
}

// Customer and representative share ParteAtiva and differ in the column, the statement that finds
// the entity and the message.
Outcome ClienteAtivo(C& c) {
    return ParteAtiva(c, "CODIGO_CLIENTE", kEntidadeDoCliente,
                      "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

Outcome RepresentanteAtivo(C& c) {
    return ParteAtiva(c, "CODIGO_REPRESENTANTE", kEntidadeDoRepresentante,
                      "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

Outcome CobrancaDeFrete(C& c) {
    const double modalidade = Num(c, "CODIGO_MODALIDADE_FRETE");
    // Null reads as 0 here, so an order without a freight mode passes as mode 0. Mode 1 with the
    // charge set is refused; mode 1 without it, and modes 0 and 3 either way, go on.
    if (modalidade != 0 && modalidade != 3 && Num(c, "COBRAR_FRETE_VENDA") == 1)
        return r::Error("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ");
    return r::GoOn();
}

}  // namespace pedidos::validacao_cabecalho
