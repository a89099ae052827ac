/*
 * Edits one price release in the list's own MainTable: a declared base screen plus a descendant
 * that wires handlers and adds commission, cost and forced-sale controls. Leaving a code edit
 * looks the code up, writes the internal keys and names into the record, and may go on to suggest
 * a price table and payment condition or read the table price again. The steps depend on each
 * other: representative and client lead to the table, the table to the condition, and all of these
 * with the product to the previous price. When vLiberacaoTelaPedido holds an order item, showing
 * the form replays the same exits in that order. A refused code is reported through Recusa, which
 * interrupts the handler that called it.
 */
#include "sales/approvals/u_liberacao_preco_detalhe.hpp"

#include <optional>
#include <string>

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/format.hpp"
#include "sales/approvals/liberacao_preco_regras.hpp"
#include "sales/approvals/u_liberacao_preco.hpp"

namespace aprovacoes {

namespace {

namespace c = campos_liberacao;
using forms::rules::Outcome;

// Turns the entity code the user types into ID_ENTIDADE, the key by which the representative and
// client tables are then searched.
constexpr const char* kEntidade =
    "SELECT ID_ENTIDADE FROM ZAVRO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = CAST(:CODIGO_ENTIDADE AS numeric)";

// The client's default table sorts first, because SugereTabelaPreco takes just the first row. A
// null CANCELADO counts as not cancelled. With DESCENTRALIZADA = 1 only tables of the given
// company qualify; with any other value the company is ignored.
constexpr const char* kTabelasCliente = R"SQL(SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO
  FROM ZAVRO_FIN.CLIENTE_TABELA_PRECO CT
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO
 WHERE CT.CODIGO_CLIENTE = CAST(:CODIGO AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1
   AND (CAST(:DESCENTRALIZADA AS integer) <> 1 OR T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))
 ORDER BY COALESCE(CT.PADRAO, 0) DESC, T.NUMERO_TABELA)SQL";

// DISTINCT matters here: SugereTabelaPreco accepts the result only when it has exactly one row, so
// repeated links to the same table must not count as several.
constexpr const char* kTabelasRepresentante = R"SQL(SELECT DISTINCT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA,
       T.DESCRICAO
  FROM ZAVRO_VEN.TABELA_PRECO_REPRESENTANTE TR
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1
   AND (CAST(:DESCENTRALIZADA AS integer) <> 1 OR T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)))SQL";

// The number arrives as the text of the edit and is converted by the database function. Besides
// the key and description, the row carries the two settings that DBEdit5Exit uses to switch the
// condition and the expected quantity on or off.
constexpr const char* kTabelaPorNumero = R"SQL(SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO,
       COALESCE(VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA
  FROM ZAVRO_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA = zavro.texto_como_numero(CAST(:NUMERO_TABELA AS text))
   AND (CAST(:DESCENTRALIZADA AS integer) <> 1 OR CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)))SQL";

// ---- searches
constexpr const char* kPesquisaRepresentantes = R"SQL(SELECT E.CODIGO_ENTIDADE AS "Código", E.FANTASIA AS "Nome Fantasia"
  FROM ZAVRO_VEN.V_ENTIDADE E
  JOIN ZAVRO_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE)SQL";

// Offers only clients linked to the representative in the record. DISTINCT hides repeated links,
// and ORDER BY 2 sorts by the trade name, the second column.
constexpr const char* kPesquisaClientes = R"SQL(SELECT DISTINCT E.CODIGO_ENTIDADE AS "Código", E.FANTASIA AS "Fantasia",
       E.NOME AS "Razão Social", E.CPF_CNPJ AS "CNPJ"
  FROM ZAVRO_FIN.CLIENTE_REPRESENTANTE CR
  JOIN ZAVRO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
  JOIN ZAVRO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE CR.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric)
 ORDER BY 2)SQL";

// Unlike the suggestion queries, this one returns the table number and no internal key;
// DBEdit5Exit finds the key from the chosen number.
constexpr const char* kPesquisaTabelas = R"SQL(SELECT DISTINCT T.NUMERO_TABELA AS "Número Tabela", T.DESCRICAO AS "Descrição"
  FROM ZAVRO_VEN.TABELA_PRECO_REPRESENTANTE TR
  JOIN ZAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = CAST(:CODIGO_REPRESENTANTE AS numeric)
   AND COALESCE(T.CANCELADO, 0) <> 1
   AND (CAST(:DESCENTRALIZADA AS integer) <> 1 OR T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)))SQL";

// EXISTS keeps one row for each product however many price items it has in the table, which a
// plain join would repeat.
constexpr const char* kPesquisaProdutos = R"SQL(SELECT P.CODIGO_PRODUTO AS "Código", P.DESCRICAO AS "Descrição"
  FROM ZAVRO_VEN.PRODUTO P
 WHERE EXISTS (SELECT 1 FROM ZAVRO_VEN.ITEM_PRECO I
                WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
                  AND I.SEQUENCIAL_TABELA_PRECO = CAST(:SEQUENCIAL_TABELA_PRECO AS numeric)))SQL";

constexpr int kContendo = 3;
constexpr int kIniciado = 1;

// Reads a null field as 0, so callers that compare or bind the result cannot tell a blank field
// from a stored zero.
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

// True for an empty text and for one made only of blanks, since no other character is found in
// either.
bool Vazio(const std::string& texto) { return texto.find_first_not_of(' ') == std::string::npos; }

// Callers go on to write fields right after this call with no else branch, so they count on a
// refusal leaving by exception. PreencheDadosTelaPedido catches that exception as ERefused.
void Recusa(Outcome resultado, forms::TControl* foco, const char* passo) {
    forms::rules::Enforce(std::move(resultado.Focus(foco)), "TF_LiberacaoPrecoDetalhe", passo);
}

// A disabled button ignores F3 too, so the key cannot open a search that FormShow or the order
// item has switched off. Key is taken by value, which leaves the caller's key unchanged.
void F3Clica(forms::Word Key, forms::TSpeedButton& botao) {
    if (Key == forms::VK_F3 && botao.Enabled()) botao.Click();
}

// Labels are bound to no member; they exist only in the screen declaration, under their name.
forms::layout::Item Rotulo(const char* nome, const char* pai, forms::layout::Bounds at, const char* texto) {
    return {.is = forms::layout::Of<forms::TLabel>(), .name = nome, .parent = pai, .at = at, .caption = {texto}};
}

// F is the class that holds the member, so the same helper serves the base and the descendant. The
// data source is given by name and resolved from the map passed to MontaTela. Display-only texts
// pass -1 as tab, which keeps them out of the numbered order.
template <class F, class T>
forms::layout::Item Dado(T* F::*membro, const char* nome, const char* pai, forms::layout::Bounds at, int tab,
                         const char* campo, std::vector<forms::layout::On> on = {}) {
    return {.is = forms::layout::Member(membro), .name = nome, .parent = pai, .at = at, .tab = tab,
            .source = "DS_MainTable", .field = campo, .on = std::move(on)};
}

// The parent is fixed to Panel1, where the five search buttons sit. Their Click handlers are not
// set here but in Declaracao, through Liga.
template <class F>
forms::layout::Item Botao(forms::TSpeedButton* F::*membro, const char* nome, forms::layout::Bounds at,
                          const char* dica) {
    return {.is = forms::layout::Member(membro), .name = nome, .parent = "Panel1", .at = at, .caption = {"..."},
            .hint = {dica}};
}

// The handlers of a control the base declared.
forms::layout::Item Liga(const char* nome, std::vector<forms::layout::On> on) {
    // Only the name ties this entry to its control, so it must match a name declared in
    // DeclaracaoBase. Changing a name there means changing it here as well.
    return {.is = forms::layout::Inherited(), .name = nome, .on = std::move(on)};
}

// The check boxes are bound to fields that the code also writes as the numbers 0 and 1, so the
// stored values have to be these two and not the words of a boolean.
std::function<void(forms::TComponent&)> Chave() {
    return forms::layout::Set<forms::TDBCheckBox>([](forms::TDBCheckBox& c) {
        c.ValueChecked = "1";
        c.ValueUnchecked = "0";
    });
}

// The three panels stack to the full form height: 176 + 36 + 208 = 420. Panel3 is aligned to the
// client area, so it takes up the 36 units of Panel2 when DefineQuantidadePrevista hides that one.
const forms::layout::Screen& DeclaracaoBase() {
    using namespace forms::layout;
    using enum Event;
    using T = TCF_LiberacaoPrecoDetalhe;
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid for each later form.
    static const Screen tela{
        .form = {.name = "CF_LiberacaoPrecoDetalhe",
                 .caption = {"Detalhes da Liberação de Preço", "Detalles de la Liberación de Precio",
                             "Price Release Details"},
                 .at = {0, 0, 620, 420},
                 .position = forms::poScreenCenter},
        .items = {
            {.is = Member(&T::Panel1), .name = "Panel1", .at = {0, 0, 620, 176}, .align = forms::alTop},
            Rotulo("Label3", "Panel1", {8, 12, 104, 13}, "Representante"),
            Dado(&T::DBEdit3, "DBEdit3", "Panel1", {116, 8, 80, 21}, 0, "CODIGO_ENTIDADE_REPRESENTANTE"),
            Botao(&T::SpeedButton2, "SpeedButton2", {198, 8, 21, 21}, "Pesquisa Representantes"),
            Dado(&T::DBText3, "DBText3", "Panel1", {226, 12, 380, 13}, -1, "Representante"),
            Rotulo("Label1", "Panel1", {8, 40, 104, 13}, "Cliente"),
            Dado(&T::DBEdit1, "DBEdit1", "Panel1", {116, 36, 80, 21}, 1, "CODIGO_ENTIDADE_CLIENTE"),
            Botao(&T::SpeedButton8, "SpeedButton8", {198, 36, 21, 21}, "Pesquisa Clientes"),
            Dado(&T::DBText1, "DBText1", "Panel1", {226, 40, 380, 13}, -1, "Cliente"),
            Rotulo("Label5", "Panel1", {8, 68, 104, 13}, "Tabela de Preço"),
            Dado(&T::DBEdit5, "DBEdit5", "Panel1", {116, 64, 80, 21}, 2, c::kNumeroTabela),
            Botao(&T::SpeedButton3, "SpeedButton3", {198, 64, 21, 21}, "Pesquisa Tabela de Preços"),
            Dado(&T::DBText5, "DBText5", "Panel1", {226, 68, 380, 13}, -1, c::kTabelaPreco),
            Rotulo("Label6", "Panel1", {8, 96, 104, 13}, "Condição"),
            Dado(&T::DBEdit6, "DBEdit6", "Panel1", {116, 92, 80, 21}, 3, "CODIGO_CONDICAO_PAGAMENTO"),
            Botao(&T::SpeedButton4, "SpeedButton4", {198, 92, 21, 21}, "Pesquisa Condições de Pagamento"),
            Dado(&T::DBText6, "DBText6", "Panel1", {226, 96, 380, 13}, -1, c::kCondicao),
            Rotulo("Label2", "Panel1", {8, 124, 104, 13}, "Produto"),
            Dado(&T::DBEdit2, "DBEdit2", "Panel1", {116, 120, 80, 21}, 4, "CODIGO_PRODUTO"),
            Botao(&T::SpeedButton1, "SpeedButton1", {198, 120, 21, 21}, "Pesquisa Produtos"),
            Dado(&T::DBText2, "DBText2", "Panel1", {226, 124, 380, 13}, -1, "Produto"),
            Rotulo("Label4", "Panel1", {8, 152, 104, 13}, "Data"),
            Dado(&T::AdrockDBDateTimeEdit1, "AdrockDBDateTimeEdit1", "Panel1", {116, 148, 100, 21}, 5, "Data"),
            {.is = Member(&T::Panel2), .name = "Panel2", .at = {0, 176, 620, 36}, .align = forms::alTop},
            Rotulo("Label7", "Panel2", {8, 12, 110, 13}, "Quantidade Prevista"),
            Dado(&T::DBEdit9, "DBEdit9", "Panel2", {130, 8, 100, 21}, 0, "PESO_MINIMO_LIBERACAO"),
            {.is = Member(&T::Panel3), .name = "Panel3", .at = {0, 212, 620, 208}, .align = forms::alClient},
            Rotulo("Label8", "Panel3", {8, 12, 132, 13}, "Preço Anterior"),
            Dado(&T::DBText4, "DBText4", "Panel3", {144, 12, 100, 13}, -1, c::kPrecoAnterior),
            Rotulo("Label9", "Panel3", {8, 40, 132, 13}, "Preço Liberado"),
            Dado(&T::DBEdit4, "DBEdit4", "Panel3", {144, 36, 100, 21}, 0, c::kPrecoLiberado),
        }};
    return tela;
}

// Adds to the base screen instead of repeating it: Liga entries attach handlers to base controls,
// the rest are new controls. Each handler is a text that has to appear as a key in Metodos. In
// Panel3 each switch comes before the edit it unlocks, for example tab 1 for the commission check
// box and 2 for its edit.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_LiberacaoPrecoDetalhe;
    static const Screen tela{
        .form = {.name = "F_LiberacaoPrecoDetalhe", .on = {{Show, "FormShow"}, {Close, "FormClose"}}},
        .items = {
            Liga("DBEdit3", {{Exit, "DBEdit3Exit"}, {KeyDown, "DBEdit3KeyDown"}}),
            Liga("DBEdit1", {{Exit, "DBEdit1Exit"}, {KeyDown, "DBEdit1KeyDown"}}),
            Liga("DBEdit5", {{Exit, "DBEdit5Exit"}, {KeyDown, "DBEdit5KeyDown"}}),
            Liga("DBEdit6", {{Exit, "DBEdit6Exit"}, {KeyDown, "DBEdit6KeyDown"}}),
            Liga("DBEdit2", {{Exit, "DBEdit2Exit"}, {KeyDown, "DBEdit2KeyDown"}}),
            Liga("AdrockDBDateTimeEdit1", {{Exit, "AdrockDBDateTimeEdit1Exit"}}),
            Liga("DBEdit9", {{Exit, "DBEdit9Exit"}}),
            Liga("DBEdit4", {{Exit, "DBEdit4Exit"}}),
            Liga("SpeedButton1", {{Click, "SpeedButton1Click"}}),
            Liga("SpeedButton2", {{Click, "SpeedButton2Click"}}),
            Liga("SpeedButton3", {{Click, "SpeedButton3Click"}}),
            Liga("SpeedButton4", {{Click, "SpeedButton4Click"}}),
            Liga("SpeedButton8", {{Click, "SpeedButton8Click"}}),
            {.is = Member(&T::ckhLiberarRede), .name = "ckhLiberarRede", .parent = "Panel1", .at = {236, 150, 120, 17},
             .tab = 6, .caption = {"Liberar Rede"}, .source = "DS_MainTable", .field = "REDE", .set = Chave()},
            Rotulo("Label10", "Panel3", {8, 68, 132, 13}, "Comissão"),
            Dado(&T::DBEdit7, "DBEdit7", "Panel3", {144, 64, 100, 21}, 2, "COMISSAO"),
            {.is = Member(&T::AdrockDBCheckBox1), .name = "AdrockDBCheckBox1", .parent = "Panel3",
             .at = {254, 66, 130, 17}, .tab = 1, .caption = {"Altera Comissão"}, .source = "DS_MainTable",
             .field = "ALTERA_COMISSAO", .on = {{Click, "AdrockDBCheckBox1Click"}}, .set = Chave()},
            Rotulo("Label11", "Panel3", {8, 96, 132, 13}, "Preço Custo Anterior"),
            Dado(&T::DBText8, "DBText8", "Panel3", {144, 96, 100, 13}, -1, "PRECO_CUSTO_ANTERIOR"),
            Rotulo("Label12", "Panel3", {8, 124, 132, 13}, "Preço Custo Liberado"),
            Dado(&T::DBEdit8, "DBEdit8", "Panel3", {144, 120, 100, 21}, 4, "PRECO_CUSTO_LIBERADO"),
            {.is = Member(&T::cxDBCheckBox1), .name = "cxDBCheckBox1", .parent = "Panel3", .at = {254, 122, 130, 17},
             .tab = 3, .caption = {"Altera Preço Custo"}, .source = "DS_MainTable", .field = "ALTERA_PRECO_CUSTO",
             .on = {{Click, "cxDBCheckBox1Click"}}, .set = Chave()},
            {.is = Member(&T::DBChk_VendaLiberada), .name = "DBChk_VendaLiberada", .parent = "Panel3",
             .at = {8, 152, 160, 17}, .tab = 5, .caption = {"Forçar Venda Liberada"},
             .hint = {"A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de "
                      "preços"},
             .source = "DS_MainTable", .field = "VENDA_LIBERADA", .set = Chave()},
            Rotulo("Label13", "Panel3", {300, 12, 120, 13}, "Usuário Liberação"),
            Dado(&T::DBText7, "DBText7", "Panel3", {424, 12, 180, 13}, -1, c::kUsuario),
        }};
    return tela;
}

// Connects the handler names of Declaracao with the member functions. The link is by text, so the
// compiler does not notice a name changed on one side only.
const forms::layout::Methods<TF_LiberacaoPrecoDetalhe>& Metodos() {
    using T = TF_LiberacaoPrecoDetalhe;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"FormClose", &T::FormClose},
        {"DBEdit3Exit", &T::DBEdit3Exit},
        {"DBEdit1Exit", &T::DBEdit1Exit},
        {"DBEdit5Exit", &T::DBEdit5Exit},
        {"DBEdit6Exit", &T::DBEdit6Exit},
        {"DBEdit2Exit", &T::DBEdit2Exit},
        {"AdrockDBDateTimeEdit1Exit", &T::AdrockDBDateTimeEdit1Exit},
        {"DBEdit9Exit", &T::DBEdit9Exit},
        {"DBEdit4Exit", &T::DBEdit4Exit},
        {"DBEdit3KeyDown", &T::DBEdit3KeyDown},
        {"DBEdit1KeyDown", &T::DBEdit1KeyDown},
        {"DBEdit5KeyDown", &T::DBEdit5KeyDown},
        {"DBEdit6KeyDown", &T::DBEdit6KeyDown},
        {"DBEdit2KeyDown", &T::DBEdit2KeyDown},
        {"SpeedButton1Click", &T::SpeedButton1Click},
        {"SpeedButton2Click", &T::SpeedButton2Click},
        {"SpeedButton3Click", &T::SpeedButton3Click},
        {"SpeedButton4Click", &T::SpeedButton4Click},
        {"SpeedButton8Click", &T::SpeedButton8Click},
        {"AdrockDBCheckBox1Click", &T::AdrockDBCheckBox1Click},
        {"cxDBCheckBox1Click", &T::cxDBCheckBox1Click},
    };
    return metodos;
}

}  // namespace

// The base's handlers are bound by the base's own declaration; the
// descendant's by its own, so the base publishes none here.
TCF_LiberacaoPrecoDetalhe::TCF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* owner)
    : formularios::TF_DetailGrid5(owner), lista_(owner) {
    // The data source belongs to the owning list, so the controls show and edit the list's current
    // row. The owner must therefore outlive this form.
    formularios::MontaTela(*this, DeclaracaoBase(), forms::layout::Methods<TCF_LiberacaoPrecoDetalhe>{},
                           {{"DS_MainTable", &owner->DS_MainTable}});
}

// The base constructor has already built its screen when this body runs. That order is required,
// because Declaracao refers to base controls by name and FirstTabField takes the DBEdit3 created
// there.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco* owner) : TCF_LiberacaoPrecoDetalhe(owner) {
    Q_Entidade.Name = "Q_Entidade";
    Q_Entidade.DatabaseName = "Data_Base";
    Q_Entidade.SQL.SetText(kEntidade);
    formularios::MontaTela(*this, Declaracao(), Metodos(), {{"DS_MainTable", &owner->DS_MainTable}});
    FirstTabField = DBEdit3;
}

// The editor has no dataset of its own: what it writes goes straight into the list's current
// record, and the dataset's state decides what the handlers may do.
data::TQuery& TF_LiberacaoPrecoDetalhe::Tabela() const { return Lista().MainTable; }

data::TField& TF_LiberacaoPrecoDetalhe::Campo(const char* nome) const { return Tabela().FieldByName(nome); }

// Guards the writes in code that also runs when a release is merely being looked at, such as the
// calls made by FormShow.
bool TF_LiberacaoPrecoDetalhe::Editando() const { return data::IsEditing(Tabela().State()); }

// ---------------------------------------------------------------- show and close

void TF_LiberacaoPrecoDetalhe::FormShow(forms::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    const bool novo = Tabela().State() == data::DataSetState::Insert;
    const bool alterando = Tabela().State() == data::DataSetState::Edit;
    if (novo || alterando) {
        // A new release leaves the identifying fields open; an existing one locks them together
        // with their search buttons, so the released price, the commission, the cost and the
        // switches are what can still change.
        for (forms::TDBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) e->ReadOnly = alterando;
        AdrockDBDateTimeEdit1->ReadOnly = alterando;
        for (forms::TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton8})
            b->SetEnabled(novo);
    }
    // From here on the two check box handlers act. The direct calls below do not depend on this
    // flag; they bring both edits in line with the record just shown.
    Ativo = true;
    ChaveDeAlternancia(*AdrockDBCheckBox1, *DBEdit7, "COMISSAO");
    ChaveDeAlternancia(*cxDBCheckBox1, *DBEdit8, "PRECO_CUSTO_LIBERADO");
    // A null flag reads as 0 and hides the quantity panel. This has to come before the order's
    // data is copied, because that copy looks at whether Panel2 is visible.
    DefineQuantidadePrevista(Numero(Campo("VARIACAO_UNIDADE_VENDIDA")) == 1);
    if (!vLiberacaoTelaPedido.empty()) PreencheDadosTelaPedido();
    // A release made for an order item is changed only from its order.
    const bool doPedido = Lista().Showing() && !Campo("SEQUENCIAL_ITEM_PEDIDO").IsNull();
    // The Showing test separates the two ways in: from the visible list a release tied to an order
    // item is locked, while the order screen keeps the list hidden and so gets the panels enabled.
    // The assignment runs on each show because the same form instance is used again for other
    // releases.
    for (forms::TPanel* p : {Panel1, Panel2, Panel3}) p->SetEnabled(!doPedido);
    // The edit may have been disabled by the order copy or by its panel just above, hence the
    // question before moving the focus.
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
}

void TF_LiberacaoPrecoDetalhe::FormClose(forms::TObject* Sender, forms::TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // The check boxes stay bound to the list's current row after closing. With the flag off, their
    // click handlers neither move the focus nor write zeros into that row.
    Ativo = false;
}

// Makes an edit follow its check box. Checked, the edit opens and takes the focus; unchecked, it
// is greyed and its value is dropped. With ALTERA_COMISSAO going from 1 to 0 and COMISSAO at 5,
// the field becomes 0, so no commission remains behind a switch that is off.
void TF_LiberacaoPrecoDetalhe::ChaveDeAlternancia(forms::TDBCheckBox& chave, forms::TDBEdit& edit,
                                                   const char* campo) {
    if (chave.Checked()) {
        edit.SetEnabled(true);
        edit.Color = forms::clWindow;
        if (edit.CanFocus()) edit.SetFocus();
        return;
    }
    edit.SetEnabled(false);
    edit.Color = forms::clBtnFace;
    // Outside edit and insert the stored value is left alone; showing a release must not change
    // it.
    if (Editando()) Campo(campo).AsFloat(0);
}

// Ignored until FormShow has set Ativo, so changes to the check box while the form is being
// prepared do not count as the user's.
void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click(forms::TObject*) {
    if (Ativo) ChaveDeAlternancia(*AdrockDBCheckBox1, *DBEdit7, "COMISSAO");
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(forms::TObject*) {
    if (Ativo) ChaveDeAlternancia(*cxDBCheckBox1, *DBEdit8, "PRECO_CUSTO_LIBERADO");
}

// ---------------------------------------------------------------- the order's item

void TF_LiberacaoPrecoDetalhe::PreencheDadosTelaPedido() {
    // Only the first entry is used. It is copied, so the values stay put while the exit handlers
    // below run.
    const TLiberacaoTelaPedido e = vLiberacaoTelaPedido.front();
    // For an existing release the order may replace just the released price; the other fields stay
    // as they were stored.
    if (Tabela().State() == data::DataSetState::Edit) {
        Campo(c::kPrecoLiberado).AsFloat(e.PRECO_LIBERADO);
    } else if (Tabela().State() == data::DataSetState::Insert) {
        // A code the editor refuses ends the copy there; the user sees why
        // and nothing is stored unless he saves.
        try {
            // The order of the following steps matters: each code is written and its exit called
            // at once, because the next lookup needs the keys that exit stores. The company goes
            // first since the price table queries filter by it.
            Campo("CODIGO_EMPRESA").AsFloat(e.CODIGO_EMPRESA);
            Campo("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(e.CODIGO_REPRESENTANTE);
            DBEdit3Exit(DBEdit3);
            Campo("CODIGO_ENTIDADE_CLIENTE").AsFloat(e.CODIGO_CLIENTE);
            DBEdit1Exit(DBEdit1);
            // Leaving the client may already have suggested a table. The order's own number
            // replaces it, and the exit then fetches the matching key and settings.
            Campo(c::kNumeroTabela).AsFloat(e.NUMERO_TABELA);
            DBEdit5Exit(DBEdit5);
            Campo("CODIGO_PRODUTO").AsString(rtl::FloatToStr(e.CODIGO_PRODUTO));
            DBEdit2Exit(DBEdit2);
            Campo(c::kPrecoAnterior).AsFloat(e.PRECO_ANTERIOR);
            Campo(c::kPrecoLiberado).AsFloat(e.PRECO_LIBERADO);
            Campo("Data").AsDateTime(e.DATA);
            Campo("COMISSAO").AsFloat(e.COMISSAO);
            Campo("ALTERA_COMISSAO").AsFloat(e.ALTERA_COMISSAO);
            Campo("PRECO_CUSTO_ANTERIOR").AsFloat(e.PRECO_CUSTO_ANTERIOR);
            Campo("PRECO_CUSTO_LIBERADO").AsFloat(e.PRECO_CUSTO_LIBERADO);
            Campo("ALTERA_PRECO_CUSTO").AsFloat(e.ALTERA_PRECO_CUSTO);
            Campo("VENDA_LIBERADA").AsFloat(e.VENDA_LIBERADA);
            Campo("LIBERADO_PRECO_FORA_ALCADA").AsFloat(e.LIBERADO_PRECO_FORA_ALCADA);
            Campo("SEQUENCIAL_ITEM_PEDIDO").AsFloat(e.SEQUENCIAL_ITEM_PEDIDO);
            // The exit of the price table has just set ReadOnly: a table priced as UN takes no
            // payment condition, so the order's condition is not copied for it.
            if (!DBEdit6->ReadOnly) {
                Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(e.SEQUENCIAL_CONDICAO_PAGAMENTO);
                Campo("CODIGO_CONDICAO_PAGAMENTO").AsString(e.CODIGO_CONDICAO_PAGAMENTO);
                DBEdit6Exit(DBEdit6);
            }
            // Reads the table price again now that the condition is known. If one is found, it
            // replaces the previous price, previous cost and VENDA_LIBERADA copied above; if not,
            // the order's values remain.
            AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
            // The panel's visibility also comes from the table's exit. The quantity takes part in
            // the price lookup, so its exit repeats that lookup.
            if (Panel2->Visible()) {
                Campo("PESO_MINIMO_LIBERACAO").AsFloat(e.PESO_MINIMO_LIBERACAO);
                DBEdit9Exit(DBEdit9);
            }
            // Comes last because the range check compares the previous price with the released
            // one, and both are final only here.
            DBEdit4Exit(DBEdit4);
        } catch (const forms::rules::ERefused&) {
        }
        // Done even when a refusal has cut the copy short: this editor was opened for one order
        // item, so a further new release is not offered.
        B_Novo->SetEnabled(false);
        Novo1->Enabled = false;
    }
    // The order determines what the release is for, in a new release as in an existing one. Price,
    // commission and cost controls are left out of this list and stay usable.
    for (forms::TControl* e : std::initializer_list<forms::TControl*>{DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2,
                                                                      DBEdit9, AdrockDBDateTimeEdit1}) {
        e->SetEnabled(false);
        e->Color = forms::clBtnFace;
    }
    for (forms::TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton8})
        b->SetEnabled(false);
}

// ---------------------------------------------------------------- code exits

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(forms::TObject*) {
    const data::TField& codigo = Campo("CODIGO_ENTIDADE_REPRESENTANTE");
    // A code that is blank, zero or unchanged skips the lookup, so moving through the edit costs
    // no queries and repeats no messages, but the suggestion at the end still runs.
    if (!codigo.IsNull() && codigo.AsFloat() != 0 && U_ZAVRO::RegistroAlterado(&Tabela())) {
        Q_Entidade.Close();
        Q_Entidade.ParamByName("CODIGO_ENTIDADE").AsFloat(codigo.AsFloat());
        Q_Entidade.Open();
        // The code is resolved in two steps, entity code to ID_ENTIDADE and that to
        // CODIGO_REPRESENTANTE. An unknown entity gives null and skips the second step, so both
        // failures end in the same refusal.
        const rtl::Variant id = Q_Entidade.IsEmpty() ? rtl::Variant::Null() : Q_Entidade.Fields(0).Value();
        const rtl::Variant representante =
            id.is_clear() ? rtl::Variant::Null()
                          : U_ZAVRO::BuscaCampo("ZAVRO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", id);
        if (representante.is_clear())
            Recusa(forms::rules::Warning("Representante não cadastrado!"), DBEdit3, "representante");
        Campo("CODIGO_REPRESENTANTE").Value(representante);
        Campo("Representante").Value(U_ZAVRO::BuscaCampo("ZAVRO_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", id));
        // Here id cannot be null: a null id makes representante null too, and that was refused
        // above.
        if (U_ZAVRO::EntidadeAtiva(id.as_float()) == 0)
            Recusa(forms::rules::Error(
                       "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   DBEdit3, "agente inativo");
    }
    SugereTabelaCondicao();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(forms::TObject*) {
    const data::TField& codigo = Campo("CODIGO_ENTIDADE_CLIENTE");
    // Works like DBEdit3Exit but through the client table. A code of 0 is not skipped here; it is
    // looked up like any other.
    if (!codigo.IsNull() && U_ZAVRO::RegistroAlterado(&Tabela())) {
        Q_Entidade.Close();
        Q_Entidade.ParamByName("CODIGO_ENTIDADE").AsFloat(codigo.AsFloat());
        Q_Entidade.Open();
        const rtl::Variant id = Q_Entidade.IsEmpty() ? rtl::Variant::Null() : Q_Entidade.Fields(0).Value();
        const rtl::Variant cliente =
            id.is_clear() ? rtl::Variant::Null()
                          : U_ZAVRO::BuscaCampo("ZAVRO_FIN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", id);
        if (cliente.is_clear()) Recusa(forms::rules::Warning("Cliente não cadastrado!"), DBEdit1, "cliente");
        // CODIGO_CLIENTE is what the table suggestion, the condition suggestion and the
        // admissibility check read, not the entity code the user typed.
        Campo("CODIGO_CLIENTE").Value(cliente);
        Campo("Cliente").Value(U_ZAVRO::BuscaCampo("ZAVRO_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", id));
        if (U_ZAVRO::EntidadeAtiva(id.as_float()) == 0)
            Recusa(forms::rules::Error(
                       "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
                   DBEdit1, "cliente inativo");
    }
    SugereTabelaCondicao();
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao() {
    // Called from both exits, whichever the user leaves last; nothing is suggested until both
    // codes are filled in. The table comes before the condition because the condition query
    // depends on the chosen table.
    if (Campo("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() || Campo("CODIGO_ENTIDADE_CLIENTE").IsNull()) return;
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco() {
    // Both queries share the same three parameters, so one helper can bind either; only the field
    // that supplies CODIGO differs.
    const auto consulta = [this](const char* sql, const char* codigo) {
        auto q = std::make_unique<data::TQuery>();
        q->SQL.SetText(sql);
        q->ParamByName("CODIGO").AsFloat(Numero(Campo(codigo)));
        q->ParamByName("DESCENTRALIZADA").AsFloat(Lista().TabelaPrecoDescentralizada());
        q->ParamByName("CODIGO_EMPRESA").AsFloat(Numero(Campo("CODIGO_EMPRESA")));
        q->Open();
        return q;
    };
    const auto toma = [this](data::TQuery& q) {
        Campo("SEQUENCIAL_TABELA_PRECO").Value(q.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
        Campo(c::kNumeroTabela).Value(q.FieldByName("NUMERO_TABELA").Value());
        Campo(c::kTabelaPreco).Value(q.FieldByName("DESCRICAO").Value());
    };
    // The client's tables win over the representative's. With tables 10 and 20 for the client and
    // 20 marked as default, 20 is taken, even over a number already in the field.
    std::unique_ptr<data::TQuery> doCliente = consulta(kTabelasCliente, "CODIGO_CLIENTE");
    if (!doCliente->IsEmpty()) toma(*doCliente);
    // The representative's tables serve only to fill a number that is still blank. With two or
    // more of them there is no way to choose, so the field is left for the user.
    if (!Campo(c::kNumeroTabela).IsNull() || Campo("CODIGO_REPRESENTANTE").IsNull()) return;
    std::unique_ptr<data::TQuery> doRepresentante = consulta(kTabelasRepresentante, "CODIGO_REPRESENTANTE");
    if (doRepresentante->RecordCount() == 1) toma(*doRepresentante);
}

void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento() {
    const auto consulta = [this](bool principal) {
        auto q = std::make_unique<data::TQuery>();
        q->SQL.SetText(SqlCondicoesAdmissiveis(principal));
        q->ParamByName("CLIENTE").AsFloat(Numero(Campo("CODIGO_CLIENTE")));
        q->ParamByName("TABELA").AsFloat(Numero(Campo("SEQUENCIAL_TABELA_PRECO")));
        q->Open();
        return q;
    };
    // A single admissible condition is taken as it is. With any other count the query is repeated
    // with principal set and its first row is used; if that is empty too, the record keeps its
    // condition.
    std::unique_ptr<data::TQuery> condicoes = consulta(false);
    // RecordCount is compared with 1 below, so all rows have to be read first.
    condicoes->FetchAll();
    if (condicoes->RecordCount() != 1) condicoes = consulta(true);
    if (condicoes->IsEmpty()) return;
    // The accented names are column aliases of the SQL built by SqlCondicoesAdmissiveis and must
    // change together with it.
    Campo("CODIGO_CONDICAO_PAGAMENTO").Value(condicoes->FieldByName("Código").Value());
    Campo(c::kCondicao).Value(condicoes->FieldByName("Descrição").Value());
    Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(condicoes->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(forms::TObject*) {
    // Reads the text of the edit and not the field, so the order copy relies on the edit already
    // showing the number it has just written.
    const std::string numero = DBEdit5->Text();
    if (Vazio(numero) || numero == "0" || !U_ZAVRO::RegistroAlterado(&Tabela())) return;
    data::TQuery q;
    q.SQL.SetText(kTabelaPorNumero);
    q.ParamByName("NUMERO_TABELA").AsString(numero);
    q.ParamByName("DESCENTRALIZADA").AsFloat(Lista().TabelaPrecoDescentralizada());
    q.ParamByName("CODIGO_EMPRESA").AsFloat(Numero(Campo("CODIGO_EMPRESA")));
    q.Open();
    if (q.IsEmpty()) Recusa(forms::rules::Warning("Tabela de preço não cadastrada!"), DBEdit5, "tabela de preço");
    Campo("SEQUENCIAL_TABELA_PRECO").Value(q.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
    Campo(c::kTabelaPreco).Value(q.FieldByName("DESCRICAO").Value());
    // A table with TIPO_PRECO equal to UN clears and locks the payment condition; any other type
    // opens it again.
    DefineCondicaoAtiva(q.FieldByName("TIPO_PRECO").AsString() != "UN");
    DefineQuantidadePrevista(Numero(q.FieldByName("VARIACAO_UNIDADE_VENDIDA")) == 1);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(forms::TObject*) {
    data::TField& codigo = Campo("CODIGO_CONDICAO_PAGAMENTO");
    // A blank condition is accepted without a check. Clear turns a text of blanks into a real
    // null, but only while the record is being edited.
    if (codigo.IsNull() || Vazio(codigo.AsString())) {
        if (Editando()) codigo.Clear();
        return;
    }
    const std::string texto = DBEdit6->Text();
    if (!Vazio(texto) && texto != "0" && U_ZAVRO::RegistroAlterado(&Tabela())) {
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .Value(U_ZAVRO::BuscaCampo("ZAVRO_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                       "CODIGO_CONDICAO_PAGAMENTO", texto));
        Campo(c::kCondicao).Value(
            U_ZAVRO::BuscaCampo("ZAVRO_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO", texto));
    }
    // Checked even when the code itself has not changed, because the client or the price table may
    // have changed since it was entered. Blank keys go in as 0.
    if (CondicaoAdmissivel(Numero(Campo("CODIGO_CLIENTE")), Numero(Campo("SEQUENCIAL_TABELA_PRECO")),
                           Numero(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO"))))
        return;
    // The refusal also clears key, description and code together, so that no part of the rejected
    // condition stays in the record.
    Recusa(forms::rules::Warning("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !")
               .Then([this] {
                   Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
                   Campo(c::kCondicao).Clear();
                   Campo("CODIGO_CONDICAO_PAGAMENTO").Clear();
               }),
           DBEdit6, "condição de pagamento");
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(forms::TObject*) {
    // There is no test for a changed record here: each exit with a code looks the product up
    // again.
    const std::string codigo = DBEdit2->Text();
    if (!Vazio(codigo)) {
        const rtl::Variant produto =
            U_ZAVRO::BuscaCampo("ZAVRO_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", codigo);
        if (produto.is_clear()) Recusa(forms::rules::Warning("Produto não cadastrado!"), DBEdit2, "produto");
        Campo("SEQUENCIAL_PRODUTO").Value(produto);
        Campo("Produto").Value(U_ZAVRO::BuscaCampo("ZAVRO_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", codigo));
    }
    // The price depends on the product, so it is read again. This runs for a blank code too.
    AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
}

void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit(forms::TObject*) {
    // Only a new release takes its previous price from the table. Changing an existing one keeps
    // the price it was compared with when it was made.
    if (Tabela().State() != data::DataSetState::Insert) return;
    // The quantity counts only while its panel is visible; otherwise 0 is passed. Without a price
    // for this combination the fields keep their values.
    const std::optional<PrecoTabela> preco =
        ConsultaPrecoTabela(Numero(Campo("SEQUENCIAL_TABELA_PRECO")), Numero(Campo("SEQUENCIAL_PRODUTO")),
                            Numero(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO")),
                            Panel2->Visible() ? Numero(Campo("PESO_MINIMO_LIBERACAO")) : 0);
    if (!preco) return;
    Campo(c::kPrecoAnterior).AsFloat(preco->PRECO);
    Campo("PRECO_CUSTO_ANTERIOR").AsFloat(preco->PRECO_CUSTO);
    Campo("VENDA_LIBERADA").AsFloat(preco->VENDA_LIBERADA);
}

// The expected quantity is one of the inputs of the price lookup, so leaving it reads the price
// again.
void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(forms::TObject* Sender) { AdrockDBDateTimeEdit1Exit(Sender); }

// Only a warning: the save decides.
void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(forms::TObject*) {
    // Blank prices are judged as 0. Only a refused result shows its message; the focus moves on
    // and the entered price stays in the field.
    const ResultadoFaixa resultado =
        AvaliaFaixaLiberacao(Numero(Campo(c::kPrecoAnterior)), Numero(Campo(c::kPrecoLiberado)), FaixasDoUsuario(),
                             PermitePrecoForaFaixa());
    if (resultado.tipo == ResultadoFaixa::Tipo::Recusado)
        forms::MessageDlg(resultado.mensagem, forms::mtWarning, forms::TMsgDlgButtons{forms::mbOK});
}

// ---------------------------------------------------------------- entry switches

void TF_LiberacaoPrecoDetalhe::DefineCondicaoAtiva(bool Habilita) {
    // Clearing fields needs a record in edit or insert state, so a record that is only being
    // viewed is put into edit first. Enabling changes nothing in the record.
    if (!Habilita) {
        if (!Editando()) Tabela().Edit();
        Campo("CODIGO_CONDICAO_PAGAMENTO").Clear();
        Campo(c::kCondicao).Clear();
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
    }
    // ReadOnly is more than display: PreencheDadosTelaPedido reads it to decide whether to copy
    // the order's condition.
    DBEdit6->ReadOnly = !Habilita;
    DBEdit6->Color = Habilita ? forms::clWindow : forms::clMenu;
    SpeedButton4->SetEnabled(Habilita);
    CondicaoAtiva_ = Habilita;
}

void TF_LiberacaoPrecoDetalhe::DefineQuantidadePrevista(bool Habilita) {
    // The panel follows the setting in any state, but the record is written only while it is being
    // edited, since FormShow calls this for viewing too.
    Panel2->SetVisible(Habilita);
    if (!Editando()) return;
    if (!Habilita) Campo("PESO_MINIMO_LIBERACAO").Clear();
    // The table's setting is kept in the release itself, so FormShow can decide on the panel from
    // the record without reading the price table again.
    Campo("VARIACAO_UNIDADE_VENDIDA").AsFloat(Habilita ? 1 : 0);
}

// ---------------------------------------------------------------- keys and searches

void TF_LiberacaoPrecoDetalhe::DBEdit3KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    // Edit and button numbers do not correspond: DBEdit3 uses SpeedButton2, DBEdit1 SpeedButton8,
    // DBEdit5 SpeedButton3, DBEdit6 SpeedButton4 and DBEdit2 SpeedButton1. The Click pairs further
    // down follow the same mapping.
    F3Clica(Key, *SpeedButton2);
}
void TF_LiberacaoPrecoDetalhe::DBEdit1KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    F3Clica(Key, *SpeedButton8);
}
void TF_LiberacaoPrecoDetalhe::DBEdit5KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    F3Clica(Key, *SpeedButton3);
}
void TF_LiberacaoPrecoDetalhe::DBEdit6KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    F3Clica(Key, *SpeedButton4);
}
void TF_LiberacaoPrecoDetalhe::DBEdit2KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    F3Clica(Key, *SpeedButton1);
}

namespace {

// Focuses the code edit, asks the lookup dialog and, when the user chose a
// row, writes its code into the field and leaves the edit as the user would.
template <class Saida>
void Pesquisa(forms::TDBEdit& edit, data::TField& campo, forms::LookupSearch pesquisa, Saida saida) {
    if (edit.CanFocus()) edit.SetFocus();
    const rtl::Variant escolhido = formularios::PesquisaGlobal5()(pesquisa);
    // Closing the dialog without a choice leaves both the record and its state untouched.
    if (escolhido.is_clear()) return;
    // The record must be open for editing before the field is written. The exit is then called
    // directly, because the focus stays in the edit and the keys and names would otherwise not
    // follow the new code yet.
    campo.DataSet().Edit();
    campo.Value(escolhido);
    saida();
}

}  // namespace

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(forms::TObject*) {
    // The first number after the query is the position of the code column, the value that goes
    // into the field: 1 here, but 2 in the condition search, where the description comes first.
    Pesquisa(*DBEdit3, Campo("CODIGO_ENTIDADE_REPRESENTANTE"), {{kPesquisaRepresentantes, {}}, 1, 2, kContendo},
             [this] { DBEdit3Exit(DBEdit3); });
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(forms::TObject*) {
    // Without a representative the parameter is 0, so the list is limited to links with that code
    // and does not open up to all clients.
    Pesquisa(*DBEdit1, Campo("CODIGO_ENTIDADE_CLIENTE"),
             {{kPesquisaClientes, {{"CODIGO_REPRESENTANTE", Numero(Campo("CODIGO_REPRESENTANTE"))}}}, 1, 2, kContendo},
             [this] { DBEdit1Exit(DBEdit1); });
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(forms::TObject*) {
    // The company limits the list only when the parameters of the selected company say that price
    // tables are decentralised.
    Pesquisa(*DBEdit5, Campo(c::kNumeroTabela),
             {{kPesquisaTabelas,
               {{"CODIGO_REPRESENTANTE", Numero(Campo("CODIGO_REPRESENTANTE"))},
                {"DESCENTRALIZADA", Lista().TabelaPrecoDescentralizada()},
                {"CODIGO_EMPRESA", Lista().EmpresaSelecionada()}}},
              1, 1, kContendo},
             [this] { DBEdit5Exit(DBEdit5); });
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(forms::TObject*) {
    // The outer SELECT puts the description first and drops the internal key from the list;
    // DBEdit6Exit finds that key again from the chosen code.
    Pesquisa(*DBEdit6, Campo("CODIGO_CONDICAO_PAGAMENTO"),
             {{"SELECT \"Descrição\", \"Código\" FROM (" + SqlCondicoesAdmissiveis() + ") CONDICOES",
               {{"CLIENTE", Numero(Campo("CODIGO_CLIENTE"))}, {"TABELA", Numero(Campo("SEQUENCIAL_TABELA_PRECO"))}}},
              2, 1, kContendo},
             [this] { DBEdit6Exit(DBEdit6); });
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(forms::TObject*) {
    // Lists only products that have a price item in the chosen table, so the table should be
    // filled in first; a blank one is passed as 0. This is the one search that uses kIniciado.
    Pesquisa(*DBEdit2, Campo("CODIGO_PRODUTO"),
             {{kPesquisaProdutos, {{"SEQUENCIAL_TABELA_PRECO", Numero(Campo("SEQUENCIAL_TABELA_PRECO"))}}}, 1, 2,
              kIniciado},
             [this] { DBEdit2Exit(DBEdit2); });
}

}  // namespace aprovacoes
