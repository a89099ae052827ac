/*
 * Lists the default products in a read-only grid and adds or removes one at a time. The
 * constructor prepares query and data source before MontaTela builds the controls, since the grid
 * is tied to the source by name. Both buttons write straight away and then reopen the query, so
 * the grid shows what is stored.
 */
#include "sales/approvals/u_liberacao_preco_produto_padrao.hpp"

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/data/field.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/variant.hpp"
#include "sales/approvals/liberacao_preco_produto.hpp"

namespace aprovacoes {

TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao = nullptr;

namespace {

constexpr int kIniciado = 1;

// Built on the first call and kept for later forms. It holds member pointers, not controls, so it
// carries no state of a single form.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_LiberacaoPrecoProdutoPadrao;
    static const Screen tela{
        .form = {.name = "F_LiberacaoPrecoProdutoPadrao",
                 .caption = {"Produtos Padrão", "Productos Estándar", "Default Products"},
                 .at = {0, 0, 520, 400},
                 .position = forms::poScreenCenter,
                 .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::Panel2), .name = "Panel2", .at = {424, 0, 96, 360}, .align = forms::alRight},
            {.is = Member(&T::B_Adiciona), .name = "B_Adiciona", .parent = "Panel2", .at = {8, 8, 80, 25}, .tab = 0,
             .caption = {"&Incluir", "&Incluir", "&Add"}, .on = {{Click, "B_AdicionaClick"}}},
            {.is = Member(&T::B_Exclui), .name = "B_Exclui", .parent = "Panel2", .at = {8, 40, 80, 25}, .tab = 1,
             .caption = {"&Excluir", "&Eliminar", "&Delete"}, .on = {{Click, "B_ExcluiClick"}}},
            {.is = Member(&T::DBGrid1), .name = "DBGrid1", .align = forms::alClient, .tab = 0, .source = "DataSource1",
             .set = Set<forms::TDBGrid>([](forms::TDBGrid& g) {
                 g.ReadOnly = true;
                 g.AddColumn("CODIGO_PRODUTO", "Produto").Width = 80;
                 g.AddColumn("DESCRICAO", "Descrição").Width = 300;
             })},
        },
        .translation = {.name = "siLang_F_LiberacaoPrecoProdutoPadrao"}};
    return tela;
}

// The names must match those in the .on lists of Declaracao(), as events are tied to methods by
// these strings.
const forms::layout::Methods<TF_LiberacaoPrecoProdutoPadrao>& Metodos() {
    using T = TF_LiberacaoPrecoProdutoPadrao;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow}, {"B_AdicionaClick", &T::B_AdicionaClick}, {"B_ExcluiClick", &T::B_ExcluiClick}};
    return metodos;
}

}  // namespace

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(forms::TComponent* owner) : TF_Single_Form5(owner) {
    Q_ProdutosPadrao.Name = "Q_ProdutosPadrao";
    Q_ProdutosPadrao.SQL.SetText(SqlProdutosPadrao());
    DataSource1.SetDataSet(&Q_ProdutosPadrao);
    DataSource1.AutoEdit = false;
    // The name given here is the one DBGrid1 carries in .source; a change to one needs the other.
    formularios::MontaTela(*this, Declaracao(), Metodos(), {{"DataSource1", &DataSource1}});
}

TF_LiberacaoPrecoProdutoPadrao::~TF_LiberacaoPrecoProdutoPadrao() {
    // The test keeps a form that is destroyed late from clearing the pointer to a newer one.
    if (F_LiberacaoPrecoProdutoPadrao == this) F_LiberacaoPrecoProdutoPadrao = nullptr;
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Closing first makes Open run the statement again, so a form shown a second time does not
    // keep its old rows.
    Q_ProdutosPadrao.Close();
    Q_ProdutosPadrao.Open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick(forms::TObject*) {
    const rtl::Variant escolhido = formularios::PesquisaGlobal5()(
        forms::LookupSearch{{SqlPesquisaProdutosNaoPadrao()}, 1, 2, kIniciado, true, ""});
    // A clear result means nothing was chosen, and then nothing is written.
    if (escolhido.is_clear()) return;
    IncluiProdutoPadrao(rtl::VarToStr(escolhido));
    Q_ProdutosPadrao.Close();
    Q_ProdutosPadrao.Open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick(forms::TObject*) {
    // Without a current row there is no key to delete, so the user is not even asked.
    if (!Q_ProdutosPadrao.Active() || Q_ProdutosPadrao.IsEmpty()) return;
    if (forms::MessageDlg("Deseja excluir registro?", forms::mtConfirmation, forms::mbYesNo) != forms::mrYes) return;
    // The key is read from the current row, so this has to come before Close().
    ExcluiProdutoPadrao(Q_ProdutosPadrao.FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
    Q_ProdutosPadrao.Close();
    Q_ProdutosPadrao.Open();
}

}  // namespace aprovacoes
