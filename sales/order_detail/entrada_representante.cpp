// The representative and category entry of the order detail, and the three
// lookup fields of the customer, representative and category.
#include <string>
#include <utility>
#include <vector>

#include "core/forms/campo_pesquisa.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/events.hpp"
#include "platform/rtl/convert.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/entrada_cliente.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace sql = sql_entrada_cliente;
using forms::rules::Outcome;
namespace rules = forms::rules;

namespace {

// A column the dataset does not have counts as null, just like a stored null. The helper tests
// neither for a closed nor for an empty dataset, as the two readers below do.
bool Nulo(const data::TDataSet& d, const char* coluna) {
    const data::TField* f = d.FindField(coluna);
    return f == nullptr || f->IsNull();
}

// Four cases read as 0: a closed dataset, an empty one, an unknown column and a null value. The
// exit steps rely on this when they compare with 0 to mean "none", so a stored 0 and a missing
// value cannot be told apart here.
double Numero(const data::TDataSet& d, const char* coluna) {
    if (!d.Active() || d.IsEmpty()) return 0;
    const data::TField* f = d.FindField(coluna);
    return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}

// Gives an empty string for a closed or empty dataset and for an unknown column, so callers can
// trim and compare the result without testing the dataset first.
std::string Texto(const data::TDataSet& d, const char* coluna) {
    if (!d.Active() || d.IsEmpty()) return {};
    const data::TField* f = d.FindField(coluna);
    return f == nullptr ? std::string() : f->AsString();
}

// Hands over the variant itself, so a null stays null when it is bound to a query parameter.
// Numero would turn it into 0, which a statement could match as a real value.
rtl::Variant Valor(const data::TDataSet& d, const char* coluna) { return d.FieldByName(coluna).Value(); }

bool Alterado(const SaidaCliente& c) { return U_ZAVRO::RegistroAlterado(&c.pedido); }

// Closes the query before its text changes, then binds the values and opens it, in that order. A
// name the statement does not use is skipped silently, so when a statement's parameter is renamed
// the callers' lists have to be renamed with it.
void Abre(data::TQuery& q, const std::string& texto, const std::vector<std::pair<const char*, rtl::Variant>>& valores) {
    q.Close();
    q.SQL.SetText(texto);
    // A variant of a statement may leave out some of the values.
    for (const auto& [nome, valor] : valores)
        if (q.HasParam(nome)) q.ParamByName(nome).Value(valor);
    q.Open();
}

// The right comes from the permission query of the order list. If that query is closed or has no
// row, Numero gives 0 and the user counts as having no right to see all orders.
bool VisualizaTodos(TF_DigitacaoPedidoDetalhe& t) {
    return Numero(t.Lista().Q_VerificaPermissao, "VISUALIZAR_PEDIDOS") != 0;
}

// The header's sales team, when it names one ("0" names none).
bool TemEquipe(const data::TDataSet& pedido) {
    // The text is trimmed before both tests, so " 0 " becomes "0" and names no team, blanks alone
    // name none either, and " 12 " names team 12. Callers that bind the team trim it in the same
    // way, so the value tested and the value searched agree.
    const std::string equipe = rtl::Trim(Texto(pedido, "CODIGO_EQUIPE_VENDA"));
    return !equipe.empty() && equipe != "0";
}

// ---------------------------------------------------------------- representative exit

Outcome R01_Validacao(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    // Three situations pass without a query: no representative is filled in, the record was not
    // altered, or the screen is flagged as leaving through sair. The last keeps a warning from
    // holding the user on a screen being left.
    if (Numero(p, "CODIGO_ENTIDADE_REPRESENTANTE") == 0 || !Alterado(c) || t.sair) return rules::GoOn();
    data::TQuery q;
    // The mode picks the check: "R" tests the representative against the sales region, "E" against
    // the sales team. Any other value falls through to the end and accepts the representative
    // unchecked.
    if (t.vFiltro_digitacao_pedido == "R") {
        const bool todos = VisualizaTodos(t);
        const bool regiao = Numero(p, "SEQUENCIAL_REGIAO_VENDA") != 0;
        std::vector<std::pair<const char*, rtl::Variant>> valores{
            {"CODIGO_ENTIDADE_REPRESENTANTE", Valor(p, "CODIGO_ENTIDADE_REPRESENTANTE")}};
        // The region is bound only under the same flag that chose the statement variant, so the
        // values and the statement's text stay in step.
        if (regiao) valores.emplace_back("SEQUENCIAL_REGIAO_VENDA", Valor(p, "SEQUENCIAL_REGIAO_VENDA"));
        Abre(q, sql::RepresentanteDaRegiao(todos, regiao), valores);
        // The query is an allow list: one row is enough to accept the representative, and only an
        // empty result goes on to the warning.
        if (!q.IsEmpty()) return rules::GoOn();
        Outcome recusa = rules::Warning(entrada::MensagemRepresentanteRegiao(regiao, todos));
        // The cursor returns to the representative field only when the header names a region.
        // Without one the warning is shown with no change of focus.
        if (regiao) recusa.Focus(t.DBEdit1);
        return recusa;
    }
    if (t.vFiltro_digitacao_pedido == "E") {
        const bool equipe = TemEquipe(p);
        std::vector<std::pair<const char*, rtl::Variant>> valores{
            {"codigo_entidade_representante", Valor(p, "CODIGO_ENTIDADE_REPRESENTANTE")}};
        // Bound as trimmed text, the same form TemEquipe judged. Without a team the statement
        // variant is built with equipe false and gets only the representative.
        if (equipe) valores.emplace_back("EQUIPE", rtl::Variant(rtl::Trim(Texto(p, "CODIGO_EQUIPE_VENDA"))));
        Abre(q, sql::RepresentanteDaEquipe(equipe), valores);
        if (!q.IsEmpty()) return rules::GoOn();
        Outcome recusa = rules::Warning(entrada::kRepresentanteForaDaEquipe);
        // Focus goes back to the field only when vRepresentanteDigitando is not set. In this same
        // mode the edit rules can make the field read-only for a representative who types the
        // order, who could then not correct it there.
        if (!t.vRepresentanteDigitando) recusa.Focus(t.DBEdit1);
        return recusa;
    }
    return rules::GoOn();
}

Outcome R02_Representante(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    // A header shown without changes already holds what follows from its
    // representative.
    if (!data::IsEditing(p.State())) return rules::GoOn();
    // Clearing the representative clears what was derived from it. The step ends here, so neither
    // the entity query nor the team is touched.
    if (Numero(p, "CODIGO_ENTIDADE_REPRESENTANTE") == 0) {
        for (const char* coluna : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            p.FieldByName(coluna).Clear();
        return rules::GoOn();
    }
    // The entity query is a member of the screen and stays open after this step, because
    // R04_AgenteAtivo reads the same row to decide whether the agent is active.
    t.Q_Entidade.Close();
    t.Q_Entidade.ParamByName("CODIGO_ENTIDADE").Value(Valor(p, "CODIGO_ENTIDADE_REPRESENTANTE"));
    t.Q_Entidade.Open();
    // The lookups form a chain: the entity code gives the entity id, the id gives the
    // representative's code and trade name, and the code gives the order form. An unknown entity
    // code enters that chain as a null id, not as the id left over from an earlier representative.
    const rtl::Variant entidade = t.Q_Entidade.IsEmpty() ? rtl::Variant::Null() : Valor(t.Q_Entidade, "ID_ENTIDADE");
    const rtl::Variant codigo =
        U_ZAVRO::BuscaCampo("ZAVRO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", entidade);
    p.FieldByName("CODIGO_REPRESENTANTE").Value(codigo);
    p.FieldByName("NOME_FANTASIA_REPRESENTANTE")
        .Value(U_ZAVRO::BuscaCampo("ZAVRO_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", entidade));
    p.FieldByName("FORMA_PEDIDO")
        .Value(U_ZAVRO::BuscaCampo("ZAVRO_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE", codigo));
    // A team already in the header is kept, and "0" counts as filled in here although TemEquipe
    // reads it as no team. Only a blank team in mode "E" is derived from the representative.
    if (rtl::Trim(Texto(p, "CODIGO_EQUIPE_VENDA")).empty() && t.vFiltro_digitacao_pedido == "E") {
        // The search returns a team only when the representative has exactly one distinct team.
        // With none or several it returns an empty string, and the column is cleared so that the
        // user chooses.
        const std::string equipe = t.BuscaEquipeVendaRepresentante(codigo.is_clear() ? 0 : codigo.as_float());
        if (equipe.empty())
            p.FieldByName("CODIGO_EQUIPE_VENDA").Clear();
        else
            p.FieldByName("CODIGO_EQUIPE_VENDA").AsString(equipe);
        // Writing the column from code does not leave the control, so its exit handler is called
        // by hand to fill the team's description and id. With the code cleared just above, that
        // handler returns at once.
        t.dbEquipeVendaExit(t.dbEquipeVenda);
    }
    return rules::GoOn();
}

Outcome R03_Descontos(SaidaCliente& c) {
    c.tela.Visualiza_Descontos();
    return rules::GoOn();
}

Outcome R04_AgenteAtivo(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    // Reads the entity row that R02_Representante opened, so this step has to stay behind it in
    // the chain. DBEdit3Exit later needs Agente_OK before it moves a new order on to its items.
    t.Agente_OK = t.Q_Entidade.Active() && !t.Q_Entidade.IsEmpty();
    if (t.Agente_OK && U_ZAVRO::EntidadeAtiva(Numero(t.Q_Entidade, "ID_ENTIDADE")) == 0)
        return rules::Error(entrada::kAgenteInativo);
    return rules::GoOn();
}

// ---------------------------------------------------------------- category exit

Outcome C01_Abas(SaidaCliente& c) {
    c.tela.ConfiguraAbasCategoria();
    return rules::GoOn();
}

Outcome C02_Descricao(SaidaCliente& c) {
    // The extra condition limits the lookup to active categories. The result passes through
    // VarToStr so that a null can be written to the text column as well.
    const rtl::Variant descricao =
        U_ZAVRO::BuscaCampo("ZAVRO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                            Valor(c.pedido, "SEQUENCIAL_CATEGORIA_PEDIDO"), "ativa = 1");
    c.pedido.FieldByName("DESCRICAO_CATEGORIA").AsString(rtl::VarToStr(descricao));
    return rules::GoOn();
}

Outcome C03_Validacao(SaidaCliente& c) {
    TF_DigitacaoPedidoDetalhe& t = c.tela;
    data::TDataSet& p = c.pedido;
    data::TDataSet& cab = t.Lista().MainTable;
    data::TQuery q;
    // All three values are offered for every filter mode, and Abre binds only those the chosen
    // statement has. They are read from the list's header, while the results of this step are
    // written through c.pedido.
    Abre(q, sql::CategoriasCandidatas(t.vFiltroCategoriaVenda, sql::UsoCategorias::Validacao),
         {{"REPRESENTANTE", Valor(cab, "CODIGO_REPRESENTANTE")},
          {"CLIENTE", Valor(cab, "CODIGO_CLIENTE")},
          {"PEDIDO", Valor(cab, "SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // The flags, the credit data and the return-note panel are settled before the refusal further
    // down. A refused category therefore also leaves the screen in a state that matches the empty
    // result.
    t.Categoria_OK = !q.IsEmpty();
    t.CarregaCreditoCliente();
    // An empty result reads as 0 and takes this branch too, so without a permitted category the
    // return note is cleared, its panel hidden and the note counted as settled. Only a category
    // whose value is exactly 1 asks for the note.
    if (Numero(q, "FATURAMENTO_PRODUTO_FALTA") != 1) {
        p.FieldByName("NOTA_DEVOLUCAO").Clear();
        t.pnlNotaDevolucao->SetVisible(false);
        t.NotaDevolucao_Ok = true;
    } else {
        t.pnlNotaDevolucao->SetVisible(true);
        // The panel is now visible and the note still has to be given, so the flag starts at false
        // each time such a category is checked.
        t.NotaDevolucao_Ok = false;
    }
    if (q.IsEmpty()) return rules::Warning(entrada::kCategoriaNaoLocalizada).Focus(t.DBEdit3);
    // The category's own record is loaded only once the category is accepted. After a refusal
    // Q_Categoria keeps the row it had before.
    t.Q_Categoria.Close();
    t.Q_Categoria.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value(Valor(cab, "SEQUENCIAL_CATEGORIA_PEDIDO"));
    t.Q_Categoria.Open();
    return rules::GoOn();
}

}  // namespace

// The chain is built on the first call and then shared by all later exits, which works because the
// steps keep nothing of their own and get everything through SaidaCliente. The order matters: the
// entity row opened by the second step is what the last step examines.
const rules::Chain<SaidaCliente>& CadeiaSaidaRepresentante() {
    static const rules::Chain<SaidaCliente> cadeia{"DBEdit1Exit",
                                                   {{"representante permitido", R01_Validacao},
                                                    {"dados do representante", R02_Representante},
                                                    {"descontos", R03_Descontos},
                                                    {"agente ativo", R04_AgenteAtivo}}};
    return cadeia;
}

// Tabs and description are set before the category is validated, so a category refused by the last
// step has already had both updated. Like the representative's chain, it is built once and shared.
const rules::Chain<SaidaCliente>& CadeiaSaidaCategoria() {
    static const rules::Chain<SaidaCliente> cadeia{"DBEdit3Exit",
                                                   {{"abas da categoria", C01_Abas},
                                                    {"descrição", C02_Descricao},
                                                    {"categoria permitida", C03_Validacao}}};
    return cadeia;
}

// ---------------------------------------------------------------- the screen

void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(forms::TObject* Sender) {
    // The context holds references to the screen and its table and lives only for this call.
    // MainTable is dereferenced here, so it must be assigned before the field can be left.
    SaidaCliente c{*this, *MainTable, Sender};
    CadeiaSaidaRepresentante().Run(c);
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(forms::TObject* Sender) {
    data::TDataSet& pedido = *MainTable;
    // This tests the text on screen, not the column. A blank field clears the description only
    // while the header is being edited, and the return skips everything below, including the
    // reserved numbering and the panel heights.
    if (rtl::Trim(DBEdit3->Text()).empty()) {
        if (data::IsEditing(pedido.State())) pedido.FieldByName("DESCRICAO_CATEGORIA").Clear();
        return;
    }
    SaidaCliente c{*this, pedido, Sender};
    if (!Nulo(pedido, "SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // The checks need a nonzero category and an altered record. The tax query box below is
        // refreshed even for an unchanged category, so that it is right for an order that is
        // merely shown.
        if (Numero(pedido, "SEQUENCIAL_CATEGORIA_PEDIDO") != 0 && Alterado(c)) CadeiaSaidaCategoria().Run(c);
        gbConsultaSefaz->SetVisible(ativaConsultaSEFAZ(Numero(pedido, "SEQUENCIAL_CATEGORIA_PEDIDO")));
        // Only a new order moves on to its items, and only after the representative's exit has set
        // Agente_OK.
        if (pedido.State() == data::DataSetState::Insert && Agente_OK) AbreItensOuFocaPendencia(*this, false, false);
    }
    // Runs after the category chain and the tax query box because both change which panels are
    // visible, and AjustaAlturaPaineis adds up only the visible ones.
    ConfiguraNumeracaoReservada();
    AjustaAlturaPaineis();
    TF_DigitacaoPedido& lista = Lista();
    // The default payment kind is looked up only when the parameter is exactly 1 and the record
    // was altered. An order just opened for viewing keeps the kind it was stored with.
    if (Numero(lista.Q_Parametros, "busca_especie_cobranca_venda") != 1 || !Alterado(c)) return;
    data::TDataSet& cab = lista.MainTable;
    // The inputs come from different places: company and payment condition from the list's header,
    // the customer from this screen's table, and the category from the typed text.
    pedido.FieldByName("ID_ESPECIE_COBRANCA")
        .AsFloat(buscaEspecieCobrancaPadrao(Numero(cab, "CODIGO_EMPRESA"), Numero(pedido, "CODIGO_CLIENTE"),
                                            static_cast<double>(entrada::InteiroOuZero(DBEdit3->Text())),
                                            Numero(cab, "SEQUENCIAL_CONDICAO_PAGAMENTO")));
    // Reads back the id written just above, so the two assignments cannot be swapped without
    // describing the previous payment kind.
    pedido.FieldByName("DESCRICAO_ESPECIE_COBRANCA")
        .AsString(rtl::VarToStr(U_ZAVRO::BuscaCampo("ZAVRO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA",
                                                    Valor(pedido, "ID_ESPECIE_COBRANCA"))));
    // Once derived, the payment kind is no longer open to typing, and its search button is
    // disabled with it so that the lock cannot be bypassed.
    DBEdit11->ReadOnly = true;
    B_EspeciePagamento->SetEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::b_representanteClick(forms::TObject* Sender) {
    data::TDataSet& pedido = *MainTable;
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    const bool regiao = vFiltro_digitacao_pedido == "R";
    const bool comCliente = !Nulo(pedido, "CODIGO_ENTIDADE_CLIENTE");
    forms::BoundSql consulta;
    if (regiao) {
        // Each flag given to the statement builder also decides whether its value is added below.
        // A change to one side needs the same change on the other.
        const bool porRegiao = Numero(pedido, "SEQUENCIAL_REGIAO_VENDA") != 0;
        consulta.sql = sql::PesquisaRepresentantesRegiao(VisualizaTodos(*this), porRegiao, comCliente);
        if (porRegiao) consulta.params.emplace_back("REGIAO", Valor(pedido, "SEQUENCIAL_REGIAO_VENDA"));
        if (comCliente) consulta.params.emplace_back("ENTIDADE_CLIENTE", Valor(pedido, "CODIGO_ENTIDADE_CLIENTE"));
    } else {
        const bool equipe = TemEquipe(pedido);
        consulta.sql = sql::PesquisaRepresentantesEquipe(equipe);
        if (equipe)
            consulta.params.emplace_back("EQUIPE", rtl::Variant(rtl::Trim(Texto(pedido, "CODIGO_EQUIPE_VENDA"))));
    }
    // The dialog is called directly with the statement built here, because the search registered
    // for this field in LigaEntradaCliente is an empty one.
    const rtl::Variant escolha =
        PesquisaRepresentante.binding().dialog(forms::LookupSearch{consulta, 1, 2, 3, true, ""});
    // A clear result means nothing was chosen. The method returns before Edit, so a cancelled
    // search does not mark the order as being edited.
    if (escolha.is_clear()) return;
    pedido.Edit();
    pedido.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Value(escolha);
    // The choice goes through the same chain as a typed code, so a representative picked from the
    // list is validated and has its dependent columns filled as well.
    DBEdit1Exit(nullptr);
    // The customer's exit runs after the representative's, as it has to see the new
    // representative. It is left out only in region mode with no customer chosen; the other modes
    // run it even then.
    if (!regiao || comCliente) DBEdit4Exit(Sender);
}

// Unlike the customer and representative buttons, this one uses the search registered in
// LigaEntradaCliente, which builds its statement at the time of the click.
void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(forms::TObject*) { PesquisaCategoria.Search(); }

// ---------------------------------------------------------------- the lookup fields

void LigaEntradaCliente(TF_DigitacaoPedidoDetalhe& t) {
    // The text is set only when the query has none, so a statement already in place survives this
    // call.
    if (t.Q_Entidade.SQL.Text().empty()) t.Q_Entidade.SQL.SetText(sql::Q_Entidade());
    t.DBEdit4->OnEnter = forms::Bind(&t, &TF_DigitacaoPedidoDetalhe::DBEdit4Enter);
    // The inner function keeps the bare pointer, not a copy of the text, and is called long after
    // this line. Pass only string literals or other text that lives as long as the program.
    const auto porCodigo = [](const char* texto) {
        return [texto](const std::string& codigo) { return forms::BoundSql{texto, {{"CODIGO", codigo}}}; };
    };

    // Customer: the search's filter and what follows a choice depend on the
    // mode, so the button keeps the screen's own handler.
    t.PesquisaCliente.Attach(
        {.name = "DBEdit4Exit",
         .code = t.DBEdit4,
         .button = t.B_Cliente,
         .dialog = formularios::PesquisaGlobal5(),
         .search = [] { return forms::LookupSearch{}; },
         .describe = porCodigo("SELECT E.NOME FROM ZAVRO_VEN.ENTIDADE E"
                               "  JOIN ZAVRO_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
                               " WHERE E.CODIGO_ENTIDADE = CAST(:CODIGO AS numeric)"),
         // An entity code that is no customer is no customer of the
         // representative either, whether or not one is chosen yet.
         .not_found =
             [&t](const std::string&) {
                 // The ordinary exit runs first and the refusal is built afterwards, so the
                 // refusal is what the field ends up reporting. The mode is read at that moment,
                 // not when the field is attached.
                 t.DBEdit4Exit(t.DBEdit4);
                 const bool regiao = t.vFiltro_digitacao_pedido == "R";
                 Outcome recusa = rules::Warning(entrada::MensagemClienteForaDoRepresentante(regiao));
                 if (regiao)
                     recusa.Then([&t] {
                         // The code is cleared only while the header is in an edit state, since
                         // this action may run for an order that is only being shown.
                         if (data::IsEditing(t.MainTable->State()))
                             t.MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Clear();
                     });
                 return recusa.Focus(t.DBEdit4);
             },
         .empty =
             [&t] {
                 t.DBEdit4Exit(t.DBEdit4);
                 return rules::GoOn();
             },
         .found =
             [&t](const std::string&) {
                 t.DBEdit4Exit(t.DBEdit4);
                 return rules::GoOn();
             }});
    // Assigned after Attach, which receives the same button, so that this handler is the one that
    // remains in place. The representative's button below follows the same order.
    t.B_Cliente->OnClick = forms::Bind(&t, &TF_DigitacaoPedidoDetalhe::B_ClienteClick);

    // Representative: an unknown code meets the exit's own check.
    const auto saidaRepresentante = [&t] {
        // Found, not found and empty all lead to this one exit, so the chain alone decides what
        // happens to the code. It captures the screen by reference and must not be called after
        // the screen is gone.
        t.DBEdit1Exit(t.DBEdit1);
        return rules::GoOn();
    };
    t.PesquisaRepresentante.Attach(
        {.name = "DBEdit1Exit",
         .code = t.DBEdit1,
         .button = t.b_representante,
         .dialog = formularios::PesquisaGlobal5(),
         .search = [] { return forms::LookupSearch{}; },
         .describe = porCodigo("SELECT E.FANTASIA FROM ZAVRO_VEN.ENTIDADE E"
                               "  JOIN ZAVRO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
                               " WHERE E.CODIGO_ENTIDADE = CAST(:CODIGO AS numeric)"),
         .not_found = [saidaRepresentante](const std::string&) { return saidaRepresentante(); },
         .empty = saidaRepresentante,
         .found = [saidaRepresentante](const std::string&) { return saidaRepresentante(); }});
    t.b_representante->OnClick = forms::Bind(&t, &TF_DigitacaoPedidoDetalhe::b_representanteClick);

    // Category: a choice is checked as leaving the field does.
    const auto saidaCategoria = [&t] {
        // Passes the button as the sender instead of the edit field. DBEdit3Exit ignores the
        // sender for its own decisions and only hands it on in the context.
        t.DBEdit3Exit(t.B_Categoria);
        return rules::GoOn();
    };
    t.PesquisaCategoria.Attach(
        {.name = "DBEdit3Exit",
         .code = t.DBEdit3,
         .button = t.B_Categoria,
         .dialog = formularios::PesquisaGlobal5(),
         .search =
             [&t] {
                 data::TDataSet& cab = t.Lista().MainTable;
                 // Turns the column's text into a number, so a representative or customer not yet
                 // filled in reaches the search as a number rather than as null.
                 const auto inteiro = [&cab](const char* coluna) {
                     return rtl::Variant(static_cast<double>(entrada::InteiroOuZero(Texto(cab, coluna))));
                 };
                 forms::BoundSql consulta{
                     sql::CategoriasCandidatas(t.vFiltroCategoriaVenda, sql::UsoCategorias::Pesquisa),
                     {{"EMPRESA", Valor(cab, "CODIGO_EMPRESA")}}};
                 // The filter decides the values: 0 binds only the representative, 1 only the
                 // customer, and another value such as 2 binds both. The statement is built from
                 // the same filter.
                 if (t.vFiltroCategoriaVenda != 1)
                     consulta.params.emplace_back("REPRESENTANTE", inteiro("CODIGO_REPRESENTANTE"));
                 if (t.vFiltroCategoriaVenda != 0) consulta.params.emplace_back("CLIENTE", inteiro("CODIGO_CLIENTE"));
                 return forms::LookupSearch{consulta, 1, 2, 3, true, ""};
             },
         .describe = porCodigo("SELECT DESCRICAO FROM ZAVRO_VEN.CATEGORIA_PEDIDO"
                               " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = CAST(:CODIGO AS numeric)"),
         .not_found = [saidaCategoria](const std::string&) { return saidaCategoria(); },
         .empty = saidaCategoria,
         .found = [saidaCategoria](const std::string&) { return saidaCategoria(); }});
}

}  // namespace pedidos
