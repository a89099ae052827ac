/*
 * Turns the codes typed in the header into the numeric keys that Cabecalho() hands on, with 0
 * standing for a key that is not resolved. LigaPesquisas gives each edit its callbacks for an
 * unknown, an empty and a known code. A found code stores its key, and where a next code is
 * proposed it is written into its edit and Check() is called, so one client code can run through
 * all four fields in nested calls. The keys are shared state and their order matters: the table
 * query reads the company and the representative, the payment term reads the client and the table.
 */
#include "sales/approvals/u_liberacao_preco_produto.hpp"

// The header of the batch price sheet: each code is a lookup field, and a
// known code resolves into the sheet's keys and proposes the next one
// (client -> representative -> table -> payment term), ending in a reload.
#include <string>
#include <utility>
#include <vector>

#include "core/forms/campo_pesquisa.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "sales/approvals/liberacao_preco_regras.hpp"

namespace aprovacoes {

namespace {

using forms::rules::Outcome;

constexpr int kContendo = 3;

// ---- what each header code names
constexpr const char* kNomeCliente = R"SQL(SELECT E.FANTASIA
  FROM ZAVRO_VEN.ENTIDADE E
  JOIN ZAVRO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE
 WHERE E.CODIGO_ENTIDADE = CAST(:CODIGO AS numeric))SQL";

// The join to REPRESENTANTE is the test itself: an entity that exists but is no representative
// gives no row and is handled as an unknown code.
constexpr const char* kNomeRepresentante = R"SQL(SELECT E.FANTASIA
  FROM ZAVRO_VEN.ENTIDADE E
  JOIN ZAVRO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE
 WHERE E.CODIGO_ENTIDADE = CAST(:CODIGO AS numeric))SQL";

// Serves twice: as the description lookup of the table field and as the row TabelaAchada passes to
// ComTabela. ComTabela reads its columns by name, also from kTabelaDoCliente, so both statements
// must keep SEQUENCIAL_TABELA_PRECO, TIPO_PRECO and VARIACAO_UNIDADE_VENDIDA. A null company
// equals no row, so no number is found then.
constexpr const char* kTabelaDaEmpresa = R"SQL(SELECT /*PRG #6575*/ DESCRICAO, SEQUENCIAL_TABELA_PRECO, TIPO_PRECO,
       COALESCE(VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA
  FROM ZAVRO_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA = zavro.texto_como_numero(CAST(:CODIGO AS text))
   AND CODIGO_EMPRESA = CAST(:EMPRESA AS numeric))SQL";

// CondicaoAchada reads only the first column, through Primeiro, to learn whether the code exists;
// the key itself comes from a second lookup there.
constexpr const char* kDescricaoCondicao =
    "SELECT DESCRICAO, SEQUENCIAL_CONDICAO_PAGAMENTO FROM ZAVRO_VEN.CONDICAO_PAGAMENTO "
    "WHERE CODIGO_CONDICAO_PAGAMENTO = zavro.texto_como_numero(CAST(:CODIGO AS text))";

// ---- what a resolved key proposes next
constexpr const char* kRepresentantesDoCliente = R"SQL(SELECT E.CODIGO_ENTIDADE
  FROM ZAVRO_FIN.CLIENTE_REPRESENTANTE CR
  JOIN ZAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
  JOIN ZAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
 WHERE CR.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)
   AND CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL
 ORDER BY E.CODIGO_ENTIDADE DESC)SQL";

// Only the first row is used, so the ORDER BY picks the proposal: of the tables 7 and 12 the field
// gets 7. A null CANCELADO counts as not cancelled.
constexpr const char* kTabelasDoRepresentante = R"SQL(SELECT T.NUMERO_TABELA
  FROM ZAVRO_VEN.TABELA_PRECO_REPRESENTANTE TR
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)
   AND T.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1
 ORDER BY T.NUMERO_TABELA)SQL";

// The table flagged PADRAO comes first, then the number decides. With table 5 unflagged (null
// counts as 0) and table 9 flagged 1, table 9 is taken.
constexpr const char* kTabelaDoCliente = R"SQL(SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO,
       T.TIPO_PRECO, COALESCE(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA
  FROM ZAVRO_FIN.CLIENTE_TABELA_PRECO CT
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO
 WHERE CT.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1
 ORDER BY COALESCE(CT.PADRAO, 0) DESC, T.NUMERO_TABELA)SQL";

// The terms hang on the client's situation, not on the client, so a client without a situation
// gets no proposal. The PRINCIPAL term wins, then the code order.
constexpr const char* kCondicaoDoCliente = R"SQL(SELECT CP.CODIGO_CONDICAO_PAGAMENTO
  FROM ZAVRO_FIN.CLIENTE C
  JOIN ZAVRO_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
  JOIN ZAVRO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE C.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)
 ORDER BY COALESCE(CS.PRINCIPAL, 0) DESC, CP.CODIGO_CONDICAO_PAGAMENTO)SQL";

// ---- searches
constexpr const char* kPesquisaClientes = R"SQL(SELECT DISTINCT E.CODIGO_ENTIDADE AS "Código", E.FANTASIA AS "Fantasia",
       E.NOME AS "Razão Social", E.CPF_CNPJ AS "CNPJ"
  FROM ZAVRO_FIN.CLIENTE_REPRESENTANTE CR
  JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
  JOIN ZAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL)SQL";

// Offers the current representatives of the resolved client only, while a typed code is accepted
// for any representative, as kNomeRepresentante does not look at the client.
constexpr const char* kPesquisaRepresentantes = R"SQL(SELECT DISTINCT E.CODIGO_ENTIDADE AS "Código", E.FANTASIA AS "Fantasia",
       E.NOME AS "Razão Social", E.CPF_CNPJ AS "CNPJ"
  FROM ZAVRO_FIN.CLIENTE_REPRESENTANTE CR
  JOIN ZAVRO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
  JOIN ZAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
 WHERE CR.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)
   AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL)SQL";

// Applies the same conditions as kTabelasDoRepresentante, so the search offers the tables from
// which the proposal is taken. Change both together.
constexpr const char* kPesquisaTabelas = R"SQL(SELECT DISTINCT T.NUMERO_TABELA AS "Número Tabela", T.DESCRICAO AS "Descrição"
  FROM ZAVRO_VEN.TABELA_PRECO_REPRESENTANTE TR
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)
   AND T.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1)SQL";

// Null becomes 0, the same value the keys use for "not resolved".
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

// The first column of the first row of a statement on one bound value.
rtl::Variant Primeiro(const char* sql, std::vector<std::pair<std::string, rtl::Variant>> valores) {
    // No row and a null first column both come back as a clear variant, so callers can't tell them
    // apart and must test is_clear() before using the value as a code.
    data::TQuery q;
    q.SQL.SetText(sql);
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).Value(valor);
    q.Open();
    return q.IsEmpty() ? rtl::Variant::Null() : q.Fields(0).Value();
}

}  // namespace

// The callbacks that capture this read the keys and the company when they run, not when they are
// attached, so each search and check follows the header as it stands at that moment.
void TF_LiberacaoPrecoProduto::LigaPesquisas() {
    Cliente.Attach({.name = "Cliente",
                    .code = NumEdit2,
                    .button = SpeedButton8,
                    .dialog = formularios::PesquisaGlobal5(),
                    .search = [] { return forms::LookupSearch{{kPesquisaClientes}, 1, 2, kContendo, true, ""}; },
                    .describe = [](const std::string& c) { return forms::BoundSql{kNomeCliente, {{"CODIGO", c}}}; },
                    .description = Label5,
                    .not_found =
                        [this](const std::string&) {
                            // Cleared before the message, so the key of the client entered earlier
                            // can't stay behind an unknown code.
                            v_codigo_cliente = 0;
                            return forms::rules::Error("Atenção! O cliente informado não está parametrizado em "
                                                       "nenhum Representante. Por favor, verifique!");
                        },
                    .empty =
                        [this] {
                            // An emptied field is no error, but its key has to go with it.
                            v_codigo_cliente = 0;
                            return forms::rules::GoOn();
                        },
                    .found = [this](const std::string& c) { return ClienteAchado(c); }});
    Representante.Attach(
        {.name = "Representante",
         .code = NumEdit1,
         .button = SpeedButton2,
         .dialog = formularios::PesquisaGlobal5(),
         .search =
             [this] {
                 // The client key narrows the list, so the client has to be resolved before this
                 // search is opened.
                 return forms::LookupSearch{{kPesquisaRepresentantes, {{"CLIENTE", v_codigo_cliente}}}, 1, 2, kContendo,
                                            true, ""};
             },
         .describe = [](const std::string& c) { return forms::BoundSql{kNomeRepresentante, {{"CODIGO", c}}}; },
         .description = Label2,
         // A code of no representative leaves the key unresolved, silently.
         .not_found =
             [this](const std::string&) {
                 v_codigo_representante = 0;
                 return forms::rules::GoOn();
             },
         .empty =
             [this] {
                 v_codigo_representante = 0;
                 return forms::rules::GoOn();
             },
         .found = [this](const std::string& c) { return RepresentanteAchado(c); }});
    // An unknown number and an empty field take the same way, SemTabela: emptying the edit
    // therefore brings back the client's own table instead of leaving none.
    Tabela.Attach({.name = "Tabela",
                   .code = NumEdit3,
                   .button = SpeedButton3,
                   .dialog = formularios::PesquisaGlobal5(),
                   .search =
                       [this] {
                           return forms::LookupSearch{{kPesquisaTabelas,
                                                       {{"REPRESENTANTE", v_codigo_representante},
                                                        {"EMPRESA", dblEmpresa->KeyValue()}}},
                                                      1, 1, kContendo, true, ""};
                       },
                   .describe =
                       [this](const std::string& c) {
                           return forms::BoundSql{kTabelaDaEmpresa, {{"CODIGO", c}, {"EMPRESA", dblEmpresa->KeyValue()}}};
                       },
                   .description = Label6,
                   .not_found = [this](const std::string&) { return SemTabela(); },
                   .empty = [this] { return SemTabela(); },
                   .found = [this](const std::string& c) { return TabelaAchada(c); }});
    Condicao.Attach(
        {.name = "Condicao",
         .code = NumEdit4,
         .button = SpeedButton4,
         .dialog = formularios::PesquisaGlobal5(),
         .search =
             [this] {
                 // The admissible terms depend on both client and table. The outer SELECT fixes
                 // which columns the dialog gets and in which order, description first and code
                 // second.
                 return forms::LookupSearch{
                     {"SELECT \"Descrição\", \"Código\" FROM (" + SqlCondicoesAdmissiveis() + ") CONDICOES",
                      {{"CLIENTE", v_codigo_cliente}, {"TABELA", v_sequencial_tabela_preco}}},
                     2, 1, kContendo, true, ""};
             },
         .describe = [](const std::string& c) { return forms::BoundSql{kDescricaoCondicao, {{"CODIGO", c}}}; },
         .description = Label9,
         .not_found =
             [this](const std::string&) {
                 v_sequencial_condicao_pagamento = 0;
                 return forms::rules::WarningBox("Atenção", "Condição não informada ou não cadastrada!");
             },
         .empty =
             [this] {
                 v_sequencial_condicao_pagamento = 0;
                 return forms::rules::GoOn();
             },
         .found = [this](const std::string& c) { return CondicaoAchada(c); }});
}

// ---------------------------------------------------------------- header

CabecalhoLiberacaoProduto TF_LiberacaoPrecoProduto::Cabecalho() const {
    // Built afresh from the controls and keys at each call, so a caller that keeps the result does
    // not see later changes to the header.
    CabecalhoLiberacaoProduto c;
    const rtl::Variant empresa = dblEmpresa->KeyValue();
    // empresa_grade keeps the choice as shown, with 0 for none, while empresa names the company to
    // write to. With company 3 chosen both are 3; with none chosen and v_codigo_empresa 1, they
    // are 0 and 1.
    c.empresa_grade = empresa.is_clear() ? 0 : empresa.as_float();
    // Rows are stored under the company they are shown for; "<Todas>"
    // shows none, and a row typed there goes to the session's company.
    c.empresa = c.empresa_grade != 0 ? c.empresa_grade : v_codigo_empresa;
    c.representante = v_codigo_representante;
    c.cliente = v_codigo_cliente;
    c.tabela = v_sequencial_tabela_preco;
    c.condicao = v_sequencial_condicao_pagamento;
    c.data_inicial = AdrockDateTimeEdit1->Date();
    c.data_final = AdrockDateTimeEdit2->Date();
    c.rede = CheckBox1->Checked();
    return c;
}

// Gives 0 when the parameters are not open, have no row or hold null, so it can be called before
// Q_Parametros is opened.
double TF_LiberacaoPrecoProduto::LiberarPrecoAcordoQtdeNeg() const {
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty()) return 0;
    return Numero(Q_Parametros.FieldByName("LIBERAR_PRECO_ACORDO_QTDE_NEG"));
}

Outcome TF_LiberacaoPrecoProduto::ClienteAchado(const std::string& codigo) {
    v_codigo_cliente = 0;
    // Three identifiers are in play: the typed entity code leads to ID_ENTIDADE, and that leads to
    // CODIGO_CLIENTE, the key the link tables use.
    const rtl::Variant id = Primeiro("SELECT ID_ENTIDADE FROM ZAVRO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = CAST(:C AS numeric)",
                                     {{"C", codigo}});
    const rtl::Variant cliente = U_ZAVRO::BuscaCampo("ZAVRO_FIN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", id);
    if (!cliente.is_clear()) v_codigo_cliente = cliente.as_float();
    // Activity belongs to the entity, not to the client record, so it is tested apart from the
    // key. An inactive one gives up the key just found and stops before anything is proposed.
    if (U_ZAVRO::EntidadeAtiva(id.as_float()) == 0) {
        v_codigo_cliente = 0;
        return forms::rules::Error(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    }
    // The statement sorts the codes downwards and the first row counts: a client linked to
    // representatives 12 and 40 gets 40.
    const rtl::Variant representante = Primeiro(kRepresentantesDoCliente, {{"CLIENTE", v_codigo_cliente}});
    if (representante.is_clear())
        return forms::rules::Error(
            "Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!");
    // The Check() has to come before the table query below, because it is what sets
    // v_codigo_representante for the new code; the text alone changes no key.
    NumEdit1->SetText(rtl::VarToStr(representante));
    Representante.Check();
    const rtl::Variant tabela =
        Primeiro(kTabelasDoRepresentante, {{"REPRESENTANTE", v_codigo_representante}, {"EMPRESA", dblEmpresa->KeyValue()}});
    // Without a table for the representative the edit is emptied and still checked: the empty case
    // leads to SemTabela, which tries the client's own table.
    NumEdit3->SetText(tabela.is_clear() ? std::string() : rtl::VarToStr(tabela));
    Tabela.Check();
    return forms::rules::GoOn();
}

// Sets its own key and proposes nothing; ClienteAchado goes on to the table once this returns.
Outcome TF_LiberacaoPrecoProduto::RepresentanteAchado(const std::string& codigo) {
    v_codigo_representante = 0;
    const rtl::Variant id = Primeiro("SELECT ID_ENTIDADE FROM ZAVRO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = CAST(:C AS numeric)",
                                     {{"C", codigo}});
    // The key was set to 0 above, so an inactive representative leaves it unresolved, and the
    // follow-up brings the edit and its label in line with that.
    if (U_ZAVRO::EntidadeAtiva(id.as_float()) == 0)
        return forms::rules::Error(
                   "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
            .Then([this] {
                NumEdit1->SetText("0");
                Label2->SetCaption("");
            });
    v_codigo_representante =
        U_ZAVRO::BuscaCampo("ZAVRO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", id).as_float();
    return forms::rules::GoOn();
}

// The lookup passes on only the typed number, so the row is read again here for its key, kind and
// variation.
Outcome TF_LiberacaoPrecoProduto::TabelaAchada(const std::string& numero) {
    data::TQuery q;
    q.SQL.SetText(kTabelaDaEmpresa);
    q.ParamByName("CODIGO").AsString(numero);
    q.ParamByName("EMPRESA").Value(dblEmpresa->KeyValue());
    q.Open();
    return ComTabela(q);
}

// The table's kind decides the payment term: none for a table of units,
// else the client's first, checked as leaving its edit would.
Outcome TF_LiberacaoPrecoProduto::ComTabela(const data::TDataSet& tabela) {
    // Needs a dataset standing on a row. TabelaAchada comes here for a number the description
    // lookup has found, and SemTabela tests IsEmpty() first.
    v_sequencial_tabela_preco = Numero(tabela.FieldByName("SEQUENCIAL_TABELA_PRECO"));
    v_variacao_unidade_vendida = Numero(tabela.FieldByName("VARIACAO_UNIDADE_VENDIDA"));
    const bool porUnidade = tabela.FieldByName("TIPO_PRECO").AsString() == "UN";
    // Set for both kinds, so changing from a table of units to another one makes the payment term
    // editable again.
    NumEdit4->SetEnabled(!porUnidade);
    SpeedButton4->SetEnabled(!porUnidade);
    // The payment-term field is not checked on this path, so its key is cleared and the grid
    // reloaded here; otherwise the term of the previous table would still be in Cabecalho().
    if (porUnidade) {
        NumEdit4->SetText("");
        Label9->SetCaption("");
        v_sequencial_condicao_pagamento = 0;
        Recarrega();
        return forms::rules::GoOn();
    }
    const rtl::Variant condicao = Primeiro(kCondicaoDoCliente, {{"CLIENTE", v_codigo_cliente}});
    NumEdit4->SetText(condicao.is_clear() ? std::string() : rtl::VarToStr(condicao));
    // A proposed term ends in CondicaoAchada, which reloads the grid if the term is admitted. An
    // empty proposal runs the field's empty case, which sets the key to 0.
    Condicao.Check();
    return forms::rules::GoOn();
}

// No table of that number in the company: the client's own table stands,
// and goes on to its payment term as a table typed would.
Outcome TF_LiberacaoPrecoProduto::SemTabela() {
    // Both values are cleared first, so they stay 0 when the client has no table either.
    v_sequencial_tabela_preco = 0;
    v_variacao_unidade_vendida = 0;
    data::TQuery q;
    q.SQL.SetText(kTabelaDoCliente);
    q.ParamByName("CLIENTE").AsFloat(v_codigo_cliente);
    q.Open();
    // Edit and label are filled by hand, without Tabela.Check(). A check would look the number up
    // in the chosen company and, if it is not there, come back here again and again.
    NumEdit3->SetText(q.IsEmpty() ? std::string() : q.FieldByName("NUMERO_TABELA").AsString());
    Label6->SetCaption(q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO").AsString());
    if (q.IsEmpty()) return forms::rules::GoOn();
    return ComTabela(q);
}

Outcome TF_LiberacaoPrecoProduto::CondicaoAchada(const std::string& codigo) {
    // The first query only proves that the code exists; the key is then fetched by BuscaCampo. A
    // term whose description is null also counts as unknown and gives 0.
    v_sequencial_condicao_pagamento =
        Primeiro(kDescricaoCondicao, {{"CODIGO", codigo}}).is_clear()
            ? 0
            : U_ZAVRO::BuscaCampo("ZAVRO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                  "CODIGO_CONDICAO_PAGAMENTO", codigo)
                  .as_float();
    // Tests the three keys together, so it relies on client and table having been resolved before.
    // The grid is reloaded only for an admitted combination.
    if (CondicaoAdmissivel(v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento)) {
        Recarrega();
        return forms::rules::GoOn();
    }
    return forms::rules::Warning("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !")
        .Then([this] {
            v_sequencial_tabela_preco = 0;
            Label9->SetCaption("");
        });
}

}  // namespace aprovacoes
