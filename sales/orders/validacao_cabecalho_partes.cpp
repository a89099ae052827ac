// The header validation's first steps: the category still active, the
// freight type, the ICMS groups of a changed category, the postal data of
// the customer, the sales region, the reserved invoice number, the sales
// team and representative, the blocked customer, the price table, the
// payment terms and kind, and the regional restrictions.
#include <string>

#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/rtl/strutils.hpp"
#include "platform/forms/stdctrls.hpp"
#include "sales/orders/validacao_cabecalho_apoio.hpp"

namespace pedidos::validacao_cabecalho {

namespace r = forms::rules;

namespace {

// Messages break their lines with a bare carriage return. It is a single char, so a concatenation
// needs a std::string on its left before CR: a plain literal plus CR would be pointer arithmetic,
// not joined text. That is why many messages below start with std::string(...).
constexpr char CR = '\r';

// One row per order item, in item order, with the ICMS group code taken from the product. The
// joins are inner, so an item appears only when its product and that product's group both exist.
constexpr const char* kItensDoPedido = R"SQL(SELECT p.codigo_produto, p.sequencial_produto, p.descricao, g.codigo_grupo_icms
  FROM zavro_ven.item_pedido i
  JOIN zavro_ven.produto p ON p.sequencial_produto = i.sequencial_produto
  JOIN zavro_ven.grupo_icms g ON g.sequencial_grupo_icms = p.sequencial_grupo_icms
 WHERE i.sequencial_pedido = CAST(:pedido AS numeric)
 ORDER BY i.sequencial_item_pedido)SQL";

// Finds a row when the product's ICMS group has an entry for both the destination and the
// category. The destination column is converted to a number before the comparison. A null
// parameter matches nothing, so it reads as a missing group.
constexpr const char* kGrupoIcmsDoItem = R"SQL(SELECT 1
  FROM zavro_ven.item_grupo_icms i
  JOIN zavro_ven.grupo_icms g ON g.sequencial_grupo_icms = i.sequencial_grupo_icms
  JOIN zavro_ven.produto p ON p.sequencial_grupo_icms = g.sequencial_grupo_icms
 WHERE zavro.texto_como_numero(i.destino) = CAST(:destino AS numeric)
   AND i.sequencial_categoria_pedido = CAST(:categoria AS numeric)
   AND p.sequencial_produto = CAST(:produto AS numeric))SQL";

// The two LEFT JOINs keep the entity's row even when its CEP or city is not registered. The nulls
// they leave let CepDaEntidadeDoCliente tell which register is incomplete; inner joins would
// return no row, which the rule treats as a pass.
constexpr const char* kCepDaEntidade = R"SQL(SELECT e.codigo_entidade, e.cep, ci.id_cidade, ci.descricao, ci.codigo_municipio_ibge
  FROM zavro_ven.entidade e
  JOIN zavro_fin.cliente cl ON cl.id_entidade = e.id_entidade
  LEFT JOIN zavro_fin.cep ce ON ce.cep = e.cep
  LEFT JOIN zavro_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade
 WHERE e.codigo_entidade = CAST(:entidade AS numeric))SQL";

// The same chain as kCepDaEntidade, but starting from the CEP held on the customer's own record.
// It also keeps the row when the CEP or the city is not found.
constexpr const char* kCepDoCliente = R"SQL(SELECT cl.cep, ci.id_cidade, ci.descricao, ci.codigo_municipio_ibge
  FROM zavro_fin.cliente cl
  LEFT JOIN zavro_fin.cep ce ON ce.cep = cl.cep
  LEFT JOIN zavro_fin.cidade ci ON ci.id_cidade = ce.codigo_cidade
 WHERE cl.codigo_cliente = CAST(:cliente AS numeric))SQL";

constexpr const char* kRegiaoDoCliente =
    "SELECT sequencial_regiao_venda FROM zavro_fin.cliente WHERE codigo_cliente = CAST(:cliente AS numeric)";

constexpr const char* kRegiaoExiste =
    "SELECT 1 FROM zavro_fin.regiao_venda WHERE sequencial_regiao_venda = CAST(:regiao AS numeric)";

// A user's regions: the rows naming him in USUARIO, or keyed by his name
// (USERNAME) where USUARIO is empty, as the list's visibility reads them.
constexpr const char* kRegiaoDoUsuario = R"SQL(SELECT 1
  FROM zavro_fin.regiao_venda rv
  JOIN zavro_fin.regiao_usuario ru ON ru.sequencial_regiao_venda = rv.sequencial_regiao_venda
 WHERE rv.sequencial_regiao_venda = CAST(:regiao AS numeric)
   AND COALESCE(ru.usuario, ru.username) = CAST(:usuario AS text))SQL";

// Resolves the typed team code to its key, but only for a team the user belongs to. An unknown
// team and a team without this user both give no row, so the caller's message has to cover both
// cases.
constexpr const char* kEquipeDoUsuario = R"SQL(SELECT DISTINCT eqp.id_equipe_venda, eqp.descricao
  FROM zavro_ven.equipe_venda eqp
  JOIN zavro_ven.equipe_venda_usuario eqp_u ON eqp_u.id_equipe_venda = eqp.id_equipe_venda
 WHERE eqp.codigo_equipe_venda = zavro.texto_como_numero(CAST(:equipe AS text))
   AND eqp_u.username = CAST(:usuario AS text))SQL";

// Ties user, representative and team through the same team row: it is not enough that the two
// belong to teams, it must be the team given.
constexpr const char* kRepresentanteDaEquipe = R"SQL(SELECT r.codigo_representante, r.razao_social, r.nome_fantasia
  FROM zavro_ven.entidade e
  JOIN zavro_fin.representante r ON r.id_entidade = e.id_entidade
  JOIN zavro_ven.equipe_venda_membro membro ON membro.codigo_representante = r.codigo_representante
  JOIN zavro_ven.equipe_venda eqp ON eqp.id_equipe_venda = membro.id_equipe_venda
  JOIN zavro_ven.equipe_venda_usuario usuario ON usuario.id_equipe_venda = eqp.id_equipe_venda
 WHERE usuario.username = CAST(:usuario AS text)
   AND e.codigo_entidade = CAST(:codigo_entidade_representante AS numeric)
   AND eqp.codigo_equipe_venda = zavro.texto_como_numero(CAST(:equipe AS text)))SQL";

// The latest history entry decides the customer's state. When several share the latest date, the
// highest id wins: with ids 10 and 11 on that date, the type of 11 is returned.
constexpr const char* kUltimoBloqueio = R"SQL(SELECT h.tipo
  FROM zavro_fin.historico_bloqueio_cliente h
 WHERE h.codigo_cliente = CAST(:cliente AS numeric)
   AND h.data = (SELECT max(m.data) FROM zavro_fin.historico_bloqueio_cliente m
                  WHERE m.codigo_cliente = h.codigo_cliente)
 ORDER BY h.id_historico_bloqueio DESC
 LIMIT 1)SQL";

constexpr const char* kClienteDoRepresentante = R"SQL(SELECT 1 FROM zavro_fin.cliente_representante
 WHERE codigo_cliente = CAST(:cliente AS numeric) AND codigo_representante = CAST(:representante AS numeric))SQL";

// The company filter counts only when the decentralised parameter is 1; with any other value a
// table of any company matches. If several tables share the number, the lowest key is taken.
constexpr const char* kTabelaPreco = R"SQL(SELECT t.sequencial_tabela_preco FROM zavro_ven.tabela_preco t
 WHERE t.numero_tabela = CAST(:numero_tabela AS numeric)
   AND (CAST(:descentralizada AS integer) <> 1 OR t.codigo_empresa = CAST(:empresa AS numeric))
 ORDER BY t.sequencial_tabela_preco
 LIMIT 1)SQL";

constexpr const char* kUltimaOcorrenciaTabela =
    "SELECT zavro_ven.pkg_tabela_preco__situacao(CAST(:tabela AS numeric)) AS situacao";

// Either link is enough: the table belongs to the representative or to the customer. UNION ALL may
// repeat a row, which does no harm because the caller only asks whether one exists.
constexpr const char* kTabelaDoRepresentanteOuCliente = R"SQL(SELECT 1 FROM zavro_ven.tabela_preco_representante tr
 WHERE tr.sequencial_tabela_preco = CAST(:tabela AS numeric)
   AND tr.codigo_representante = CAST(:representante AS numeric)
UNION ALL
SELECT 1 FROM zavro_fin.cliente_tabela_preco ct
 WHERE ct.codigo_cliente = CAST(:cliente AS numeric)
   AND ct.sequencial_tabela_preco = CAST(:tabela AS numeric))SQL";

constexpr const char* kCondicaoPagamento = R"SQL(SELECT sequencial_condicao_pagamento FROM zavro_ven.condicao_pagamento
 WHERE codigo_condicao_pagamento = CAST(:codigo AS numeric))SQL";

// The terms are granted through the customer's situation, not to the customer directly. They must
// also have at least one instalment, and a grant with no company is valid for every company.
constexpr const char* kCondicaoDoCliente = R"SQL(SELECT 1
  FROM zavro_fin.condicao_situacao s
  JOIN zavro_fin.cliente c ON c.sequencial_situacao_cliente = s.sequencial_situacao_cliente
 WHERE s.sequencial_condicao_pagamento = CAST(:condicao AS numeric)
   AND c.codigo_cliente = CAST(:cliente AS numeric)
   AND EXISTS (SELECT 1 FROM zavro_ven.parcela_condicao pc
                WHERE pc.sequencial_condicao_pagamento = s.sequencial_condicao_pagamento)
   AND (s.codigo_empresa IS NULL OR s.codigo_empresa = CAST(:empresa AS numeric)))SQL";

constexpr const char* kParcelas =
    "SELECT 1 FROM zavro_ven.parcela_condicao WHERE sequencial_condicao_pagamento = CAST(:condicao AS numeric)";

// /*PRG#270*/
constexpr const char* kCondicaoDaTabela = R"SQL(SELECT 1 /*PRG#270*/
  FROM zavro_ven.tabela_preco t
 WHERE t.numero_tabela = CAST(:numero_tabela AS numeric)
   AND (   (t.tipo_preco = 'CA' AND EXISTS (SELECT 1 FROM zavro_ven.tabela_preco_condicao tc
                                             WHERE tc.sequencial_tabela_preco = t.sequencial_tabela_preco
                                               AND tc.sequencial_condicao_pagamento = CAST(:condicao AS numeric)))
        OR (t.tipo_preco = 'CO' AND EXISTS (SELECT 1 FROM zavro_ven.item_preco ip
                                             WHERE ip.sequencial_tabela_preco = t.sequencial_tabela_preco
                                               AND ip.sequencial_condicao_pagamento = CAST(:condicao AS numeric)))
        OR t.tipo_preco = 'UN'))SQL";

// Two conditions in one query: the kind is linked to the customer, and the database function
// returns 1 for this kind together with these payment terms. The caller cannot tell which one
// failed, so its message names both.
constexpr const char* kEspecieDoCliente = R"SQL(SELECT 1 FROM zavro_fin.especie_cobranca_cliente
 WHERE id_especie_cobranca = CAST(:especie AS numeric)
   AND codigo_cliente = CAST(:cliente AS numeric)
   AND zavro_fin.pkg_especie_cobranca__especie_cobranca_permitida(CAST(:especie AS numeric),
                                                                  CAST(:condicao AS numeric)) = 1)SQL";

// Works as kEspecieDoCliente does, with the link taken from the representative instead of the
// customer.
constexpr const char* kEspecieDoRepresentante = R"SQL(SELECT 1 FROM zavro_fin.especie_cobranca_repres
 WHERE id_especie_cobranca = CAST(:especie AS numeric)
   AND codigo_representante = CAST(:representante AS numeric)
   AND zavro_fin.pkg_especie_cobranca__especie_cobranca_permitida(CAST(:especie AS numeric),
                                                                  CAST(:condicao AS numeric)) = 1)SQL";

// The payment kinds of a region, all of them for kind 0.
constexpr const char* kEspecieDaRegiao = R"SQL(SELECT id_especie_cobranca FROM zavro_fin.regiao_especie_cobranca
 WHERE sequencial_regiao_venda = CAST(:sequencial_regiao_venda AS numeric)
   AND (CAST(:id_especie_cobranca AS numeric) = 0 OR id_especie_cobranca = CAST(:id_especie_cobranca AS numeric)))SQL";

// The agent is identified by entity code, so the representative's entity has to be joined before
// looking at his regions.
constexpr const char* kAgenteDaRegiao = R"SQL(SELECT 1
  FROM zavro_fin.representante r
  JOIN zavro_ven.entidade e ON e.id_entidade = r.id_entidade
  JOIN zavro_fin.regiao_representante rr ON rr.codigo_representante = r.codigo_representante
  JOIN zavro_fin.regiao_venda rv ON rv.sequencial_regiao_venda = rr.sequencial_regiao_venda
 WHERE e.codigo_entidade = CAST(:entidade AS numeric)
   AND rv.sequencial_regiao_venda = CAST(:regiao AS numeric))SQL";

// Extends kAgenteDaRegiao with the user's own link to the region. One missing link, the agent's or
// the user's, is enough to return no row.
constexpr const char* kAgenteDaRegiaoDoUsuario = R"SQL(SELECT 1
  FROM zavro_fin.representante r
  JOIN zavro_ven.entidade e ON e.id_entidade = r.id_entidade
  JOIN zavro_fin.regiao_representante rr ON rr.codigo_representante = r.codigo_representante
  JOIN zavro_fin.regiao_venda rv ON rv.sequencial_regiao_venda = rr.sequencial_regiao_venda
  JOIN zavro_fin.regiao_usuario ru ON ru.sequencial_regiao_venda = rv.sequencial_regiao_venda
 WHERE e.codigo_entidade = CAST(:entidade AS numeric)
   AND rv.sequencial_regiao_venda = CAST(:regiao AS numeric)
   AND COALESCE(ru.usuario, ru.username) = CAST(:usuario AS text))SQL";

// Trims only the user name passed in; the stored name is compared as it is.
constexpr const char* kRegiaoDoUsuarioAparado = R"SQL(SELECT 1 FROM zavro_fin.regiao_usuario ru
 WHERE ru.sequencial_regiao_venda = CAST(:regiao AS numeric)
   AND COALESCE(ru.usuario, ru.username) = trim(CAST(:usuario AS text)))SQL";

// Needs the query placed on the row being reported, with ID_CIDADE and DESCRICAO among its
// columns. Both CEP queries select them, which is why the two rules can share this text.
std::string MensagemCidade(const data::TQuery& q) {
    return std::string("Verifique o cadastro de cidade!") + CR + "Código do município no IBGE não informado!" + CR +
           "Cidade: " + q.FieldByName("ID_CIDADE").AsString() + " - " + q.FieldByName("DESCRICAO").AsString();
}

}  // namespace

// Checks the category only on a new order or when the category changed, so an old order keeps a
// category that has since become inactive. The refusal adds no text here, just the focus on the
// category field.
Outcome CategoriaAtiva(C& c) {
    if (!NovoOuMudou(c, {"SEQUENCIAL_CATEGORIA_PEDIDO"})) return r::GoOn();
    // The test for an unset service must stay first: without the service there is nothing to call,
    // and the category counts as active.
    if (!c.servicos.CategoriaPedidoAtiva || c.servicos.CategoriaPedidoAtiva(Num(c, "SEQUENCIAL_CATEGORIA_PEDIDO")))
        return r::GoOn();
    return r::Stop().Focus(Da(c, &DetalheDoCabecalho::DBEdit3));
}

// Derives TIPO_FRETE from the freight mode each time it runs and never refuses. Modes 1, 2 and 4
// give "F"; any other value, or none, gives "C".
Outcome TipoFrete(C& c) {
    const data::TField& modalidade = c.pedido.FieldByName("CODIGO_MODALIDADE_FRETE");
    // Null becomes -1, outside the modes tested below, so an empty mode ends as "C" just as 0 or 3
    // does.
    const std::int64_t m = modalidade.IsNull() ? -1 : modalidade.AsInteger();
    Define(c, "TIPO_FRETE", (m == 1 || m == 2 || m == 4) ? "F" : "C");
    return r::GoOn();
}

// When the category of an order in edit changes, checks that each item still has an ICMS group
// entry for the new category and the destination. It gathers the failing items first, so the user
// sees them all in one message.
Outcome GruposIcmsDaCategoria(C& c) {
    if (!EmEdicao(c) || Nulo(c, "SEQUENCIAL_CATEGORIA_PEDIDO") || !Mudou(c, "SEQUENCIAL_CATEGORIA_PEDIDO"))
        return r::GoOn();
    const auto itens = Abre(c, kItensDoPedido, {{"pedido", Valor(c, "SEQUENCIAL_PEDIDO")}});
    std::string lista;
    std::string grupo;
    for (; !itens->Eof(); itens->Next()) {
        grupo = itens->FieldByName("CODIGO_GRUPO_ICMS").AsString();
        // Runs one query per item, with destination and category from the header and the product
        // from the current row. An item that finds its entry adds nothing to the list.
        if (Existe(c, kGrupoIcmsDoItem,
                   {{"destino", Valor(c, "CODIGO_REGIAO_UF")},
                    {"categoria", Valor(c, "SEQUENCIAL_CATEGORIA_PEDIDO")},
                    {"produto", itens->FieldByName("SEQUENCIAL_PRODUTO").Value()}}))
            continue;
        // The separator goes before each product except the first, so the list neither starts nor
        // ends with a blank line.
        if (!lista.empty()) lista += CR;
        // Copy counts from 1, so this keeps the first 20 positions of the description and the box
        // stays narrow. A product that fails on two items is listed twice.
        lista += itens->FieldByName("CODIGO_PRODUTO").AsString() + " " +
                 rtl::Copy(itens->FieldByName("DESCRICAO").AsString(), 1, 20);
    }
    if (lista.empty()) return r::GoOn();
    return r::WarningBox(c.configuracao.caption_lista,
                         "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria " +
                             Texto(c, "SEQUENCIAL_CATEGORIA_PEDIDO") + " e destino " + Texto(c, "CODIGO_REGIAO_UF") +
                             CR + "Grupo ICMS: " + grupo + CR + "Produtos: " + CR + lista);
}

// Walks the postal chain of the customer's entity: CEP, then city, then the city's IBGE code. The
// order matters, because a null CEP also leaves the city null; testing the city first would send
// the user to the CEP register when the entity is what needs filling in.
Outcome CepDaEntidadeDoCliente(C& c) {
    if (Nulo(c, "CODIGO_CLIENTE")) return r::GoOn();
    const auto q = Abre(c, kCepDaEntidade, {{"entidade", Valor(c, "CODIGO_ENTIDADE_CLIENTE")}});
    // No matching entity is not an error for this rule. The test also has to come before the
    // fields are read, since there would be no row to read.
    if (q->IsEmpty()) return r::GoOn();
    q->Last();
    if (q->FieldByName("CEP").IsNull())
        return r::Warning(std::string("Verifique o cadastro de entidade!") + CR + "CEP da entidade do cliente não informado!");
    if (q->FieldByName("ID_CIDADE").IsNull())
        return r::Warning(std::string("Verifique o cadastro de CEP!") + CR +
                          "Cidade não informada para o CEP da entidade do cliente!" + CR + "CEP: " +
                          q->FieldByName("CEP").AsString());
    if (q->FieldByName("CODIGO_MUNICIPIO_IBGE").IsNull()) return r::Warning(MensagemCidade(*q));
    return r::GoOn();
}

// Makes the same three checks in the same order as CepDaEntidadeDoCliente, on the CEP of the
// customer record. The first message points to the customer detail, because that is where this CEP
// is kept.
Outcome CepDoCliente(C& c) {
    if (Nulo(c, "CODIGO_CLIENTE")) return r::GoOn();
    const auto q = Abre(c, kCepDoCliente, {{"cliente", Valor(c, "CODIGO_CLIENTE")}});
    if (q->IsEmpty()) return r::GoOn();
    q->Last();
    if (q->FieldByName("CEP").IsNull())
        return r::Warning(std::string("Verifique o detalhe do cliente no cadastro de entidade!") + CR +
                          "CEP do cliente não informado!");
    if (q->FieldByName("ID_CIDADE").IsNull())
        return r::Warning(std::string("Verifique o cadastro de CEP!") + CR + "Cidade não informada para o CEP do cliente!" +
                          CR + "CEP: " + q->FieldByName("CEP").AsString());
    if (q->FieldByName("CODIGO_MUNICIPIO_IBGE").IsNull()) return r::Warning(MensagemCidade(*q));
    return r::GoOn();
}

// Fills in the customer's region when the header has none and leaves a region already chosen
// untouched. RegiaoPermitidaAoUsuario and RestricoesDaRegiao read this field, so it has to be
// filled before they run.
Outcome RegiaoDeVenda(C& c) {
    if (Num(c, "SEQUENCIAL_REGIAO_VENDA") != 0) return r::GoOn();
    const auto q = Abre(c, kRegiaoDoCliente, {{"cliente", Valor(c, "CODIGO_CLIENTE")}});
    // A customer that is not found and a customer without a region end the same way: the header
    // stays unchanged and the user is told to supply a region.
    if (q->IsEmpty() || q->Fields(0).IsNull())
        return r::Information(std::string(" Este cliente não tem uma região de venda cadastrada.") + CR +
                              " Cadastre uma região para o cliente ou informe uma região " + CR +
                              " na tela de seleção de pedidos.");
    Define(c, "SEQUENCIAL_REGIAO_VENDA", q->Fields(0).Value());
    return r::GoOn();
}

// Applies only while the reserved number panel exists and is visible; otherwise the fields are not
// looked at.
Outcome NumeroNotaReservado(C& c) {
    const forms::TPanel* painel = Da(c, &DetalheDoCabecalho::pnlNumeroReservado);
    if (painel == nullptr || !painel->Visible()) return r::GoOn();
    // A series is required only with a number above zero. Number 0 with an empty series goes on to
    // the service call.
    if (Num(c, "NUMERO_RESERVADO_NOTA") > 0 && Texto(c, "SERIE_RESERVADO_NOTA").empty())
        return r::Warning(
            "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!");
    // Refuses with its own warning.
    if (c.servicos.geraRegistroNumeroReservado) c.servicos.geraRegistroNumeroReservado();
    return r::GoOn();
}

// Active only when orders are filtered by region ("R"). A null region finds no row in either query
// and is refused.
Outcome RegiaoPermitidaAoUsuario(C& c) {
    if (c.configuracao.vFiltro_digitacao_pedido != "R") return r::GoOn();
    const rtl::Variant regiao = Valor(c, "SEQUENCIAL_REGIAO_VENDA");
    // A user who may see all orders needs only a region that exists; any other user must be linked
    // to that region.
    const bool permitida = c.configuracao.visualizar_pedidos != 0
                               ? Existe(c, kRegiaoExiste, {{"regiao", regiao}})
                               : Existe(c, kRegiaoDoUsuario, {{"regiao", regiao}, {"usuario", c.configuracao.usuario}});
    return permitida ? r::GoOn() : r::Error("Região de Venda não permitida para o usuário! ");
}

// With the team filter ("E"), turns the typed team code into its key and description, then checks
// that the representative belongs to that team.
Outcome EquipeDeVenda(C& c) {
    if (c.configuracao.vFiltro_digitacao_pedido != "E") {
        // Under any other filter the team key is cleared, so an order does not keep a team from an
        // earlier setting.
        Define(c, "ID_EQUIPE_VENDA", rtl::Variant::Null());
        return r::GoOn();
    }
    const std::string equipe = Texto(c, "CODIGO_EQUIPE_VENDA");
    if (equipe.empty()) return r::Information("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.");
    const auto q = Abre(c, kEquipeDoUsuario, {{"equipe", equipe}, {"usuario", c.configuracao.usuario}});
    if (q->IsEmpty())
        return r::Information("O usuário \"" + c.configuracao.usuario + "\" não possui permissão de cadastro de pedidos" +
                              CR + "na Equipe de Venda informada ou a equipe de venda não existe." + CR + CR +
                              "Informe uma Equipe de Venda válida!")
            .Focus(Da(c, &DetalheDoCabecalho::dbEquipeVenda));
    // The key and description are written before the representative is checked, so they are
    // already in the header if the check below refuses.
    Define(c, "ID_EQUIPE_VENDA", q->FieldByName("ID_EQUIPE_VENDA").Value());
    Define(c, "DESCRICAO_EQUIPE_VENDA", q->FieldByName("DESCRICAO").Value());
    if (!Existe(c, kRepresentanteDaEquipe,
                {{"usuario", c.configuracao.usuario},
                 {"codigo_entidade_representante", Valor(c, "CODIGO_ENTIDADE_REPRESENTANTE")},
                 {"equipe", equipe}}))
        return r::Warning(std::string("Este representante não existe ou não está relacionado") + CR +
                          "com a Equipe de Venda informada !")
            .Focus(Da(c, &DetalheDoCabecalho::DBEdit1))
            .Focus(Da(c, &DetalheDoCabecalho::PageControl1));
    return r::GoOn();
}

// Refuses only when the latest history entry is of type "B". A customer with no history passes,
// and so does one whose last entry has another type, even if blocked earlier. Kind type "CT" skips
// the check altogether.
Outcome ClienteBloqueado(C& c) {
    if (Texto(c, "TIPO_ESPECIE_COBRANCA") == "CT") return r::GoOn();
    const auto q = Abre(c, kUltimoBloqueio, {{"cliente", Valor(c, "CODIGO_CLIENTE")}});
    if (!q->IsEmpty() && q->FieldByName("TIPO").AsString() == "B")
        return r::Error("Não é possível realizar esta operação com um Cliente Bloqueado!");
    return r::GoOn();
}

// Requires a row linking this customer to this representative. If either code is null no row
// matches, and the order is refused.
Outcome ClienteDoRepresentante(C& c) {
    if (Existe(c, kClienteDoRepresentante,
               {{"cliente", Valor(c, "CODIGO_CLIENTE")}, {"representante", Valor(c, "CODIGO_REPRESENTANTE")}}))
        return r::GoOn();
    return r::Error("Esse Cliente não é deste Representante!");
}

// Turns the table number into its key and never refuses. The later table checks read
// SEQUENCIAL_TABELA_PRECO, so this must run before them or they would judge the previous table.
Outcome ChaveTabelaPreco(C& c) {
    const auto q = Abre(c, kTabelaPreco,
                        {{"numero_tabela", Valor(c, "NUMERO_TABELA")},
                         {"descentralizada", c.configuracao.tabela_preco_descentralizada},
                         {"empresa", c.configuracao.codigo_empresa}});
    // A number that is not found stores 0, not null, unlike the payment terms key in
    // ChaveCondicaoPagamento.
    Define(c, "SEQUENCIAL_TABELA_PRECO", q->IsEmpty() ? rtl::Variant(0) : q->Fields(0).Value());
    return r::GoOn();
}

// The situation comes from a database function, called with the key set by ChaveTabelaPreco. Only
// "B" refuses; a null or any other situation passes.
Outcome TabelaPrecoBloqueada(C& c) {
    const auto q = Abre(c, kUltimaOcorrenciaTabela, {{"tabela", Valor(c, "SEQUENCIAL_TABELA_PRECO")}});
    if (!q->IsEmpty() && q->FieldByName("SITUACAO").AsString() == "B")
        return r::Error("Não é possível realizar esta operação com uma Tabela Bloqueada!");
    return r::GoOn();
}

Outcome TabelaDoRepresentanteOuCliente(C& c) {
    const forms::TSpeedButton* botao = Da(c, &DetalheDoCabecalho::B_TabelaPreco);
    // The price table button acts as the switch: when it is absent or disabled, or the order is
    // not being edited, ownership of the table is not checked.
    if (botao == nullptr || !botao->Enabled() || !data::IsEditing(c.pedido.State())) return r::GoOn();
    if (Existe(c, kTabelaDoRepresentanteOuCliente,
               {{"tabela", Valor(c, "SEQUENCIAL_TABELA_PRECO")},
                {"representante", Valor(c, "CODIGO_REPRESENTANTE")},
                {"cliente", Valor(c, "CODIGO_CLIENTE")}}))
        return r::GoOn();
    return r::Warning("Essa Tabela de Preço não pertence a este Representante!");
}

// Turns the terms code into its key. An unknown code stores null, which equals nothing in SQL:
// CondicaoAutorizadaAoCliente and CondicaoComParcelas then find no row and refuse. Run it before
// them, or they would test the old key.
Outcome ChaveCondicaoPagamento(C& c) {
    const auto q = Abre(c, kCondicaoPagamento, {{"codigo", Valor(c, "CODIGO_CONDICAO_PAGAMENTO")}});
    Define(c, "SEQUENCIAL_CONDICAO_PAGAMENTO", q->IsEmpty() ? rtl::Variant::Null() : q->Fields(0).Value());
    return r::GoOn();
}

// One message stands for several causes: no grant for the customer's situation, a grant for
// another company only, or terms without instalments, since the query asks for those too.
Outcome CondicaoAutorizadaAoCliente(C& c) {
    if (Existe(c, kCondicaoDoCliente,
               {{"condicao", Valor(c, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
                {"cliente", Valor(c, "CODIGO_CLIENTE")},
                {"empresa", Valor(c, "CODIGO_EMPRESA")}}))
        return r::GoOn();
    return r::Error("Esta Condição de Pagamento não é autorizada para este Cliente!");
}

// Asks for instalments alone, whatever the customer, and so can name that cause exactly.
Outcome CondicaoComParcelas(C& c) {
    if (Existe(c, kParcelas, {{"condicao", Valor(c, "SEQUENCIAL_CONDICAO_PAGAMENTO")}})) return r::GoOn();
    return r::Error("Esta Condição de Pagamento não possui parcelas cadastradas !");
}

// The table's price type decides where the terms are looked up: "CA" in the table's own list of
// terms, "CO" in its item prices, while "UN" accepts any terms. A table of another type, or an
// unknown number, is refused.
Outcome CondicaoDaTabelaPreco(C& c) {
    if (Existe(c, kCondicaoDaTabela,
               {{"numero_tabela", Valor(c, "NUMERO_TABELA")}, {"condicao", Valor(c, "SEQUENCIAL_CONDICAO_PAGAMENTO")}}))
        return r::GoOn();
    return r::Warning("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
}

// Checks the payment kind against the customer or the representative, never both; the form's flag
// chooses which. The kind must also be permitted for the terms, so SEQUENCIAL_CONDICAO_PAGAMENTO
// has to be resolved first.
Outcome EspecieCobrancaAutorizada(C& c) {
    if (c.configuracao.busca_especie_cobranca_venda != 0) return r::GoOn();
    const rtl::Variant especie = Valor(c, "ID_ESPECIE_COBRANCA");
    const rtl::Variant condicao = Valor(c, "SEQUENCIAL_CONDICAO_PAGAMENTO");
    const int* do_cliente = Da(c, &DetalheDoCabecalho::especie_pagamento_cliente);
    // A missing flag counts as 0 and leads to the representative's check below.
    if (do_cliente != nullptr && *do_cliente != 0) {
        if (Existe(c, kEspecieDoCliente,
                   {{"especie", especie}, {"cliente", Valor(c, "CODIGO_CLIENTE")}, {"condicao", condicao}}))
            return r::GoOn();
        // The pointer is copied into the follow-up action, so the control must still exist when
        // that action runs.
        forms::TDBEdit* edit = Da(c, &DetalheDoCabecalho::DBEdit11);
        return r::Error(
                   "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de "
                   "Pagamento!")
            .Then([edit] {
                // The form may lack this field. When it is there, it is enabled again because a
                // disabled control cannot take the focus, and the user has to correct the kind in
                // it.
                if (edit == nullptr) return;
                edit->SetEnabled(true);
                edit->Color = forms::clWhite;
            })
            .Focus(edit);
    }
    if (Existe(c, kEspecieDoRepresentante,
               {{"especie", especie}, {"representante", Valor(c, "CODIGO_REPRESENTANTE")}, {"condicao", condicao}}))
        return r::GoOn();
    return r::Error(
        "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!");
}

// With the region filter, checks the payment kind first and then the agent and the user. A region
// restricts kinds only if it lists some: with kinds 3 and 5 listed, a header with 7 is refused,
// while a region with no rows accepts any kind because the first query finds nothing.
Outcome RestricoesDaRegiao(C& c) {
    if (c.configuracao.vFiltro_digitacao_pedido != "R") return r::GoOn();
    const rtl::Variant regiao = Valor(c, "SEQUENCIAL_REGIAO_VENDA");
    // The header's own kind, null as null: a header without a kind finds no
    // row in a region that restricts kinds (0 would mean any kind).
    if (Existe(c, kEspecieDaRegiao, {{"sequencial_regiao_venda", regiao}, {"id_especie_cobranca", 0}}) &&
        !Existe(c, kEspecieDaRegiao,
                {{"sequencial_regiao_venda", regiao}, {"id_especie_cobranca", Valor(c, "ID_ESPECIE_COBRANCA")}}))
        return r::Error("Espécie de Cobrança não permitida para esta Região de Venda! ");
    const rtl::Variant entidade = Valor(c, "CODIGO_ENTIDADE_REPRESENTANTE");
    const std::string& usuario = c.configuracao.usuario;
    // For a user who sees all orders, the agent and the user are checked separately, so each
    // refusal has its own message.
    if (c.configuracao.visualizar_pedidos != 0) {
        if (!Existe(c, kAgenteDaRegiao, {{"entidade", entidade}, {"regiao", regiao}}))
            return r::Information("Este agente não é permitido para a região do cliente!");
        // Seeing all orders does not include seeing all regions: without the second permission the
        // user must still be linked to this region.
        if (c.configuracao.visualizar_regioes == 0 &&
            !Existe(c, kRegiaoDoUsuarioAparado, {{"regiao", regiao}, {"usuario", usuario}}))
            return r::Information(std::string("Região de Venda não permitida para o usuário!") + CR +
                                  "Usuário sem permissão de visualizar todas as regiões de venda");
        return r::GoOn();
    }
    // For other users a single query requires both links, the agent's and the user's. It cannot
    // tell which is missing, so the message mentions both.
    if (!Existe(c, kAgenteDaRegiaoDoUsuario, {{"entidade", entidade}, {"regiao", regiao}, {"usuario", usuario}}))
        return r::Information(std::string("Este não é um agente válido ou ") + CR +
                              "Região de Venda não permitida para o usuário! ");
    return r::GoOn();
}

}  // namespace pedidos::validacao_cabecalho
