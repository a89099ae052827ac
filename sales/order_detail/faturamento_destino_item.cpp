// The item's criteria besides shipping: the billing criterion (another
// product, unit and quantity to invoice), the sales order the item belongs
// to, and the slaughter destination of a carcass product. Each code is a
// lookup field with its description; the billing values are totalled here.
#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/u_pesquisa_global5.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/color.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/sql_preco_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

namespace {

namespace rules = forms::rules;
namespace sql = sql_preco_item;
using campos_item::Numero;
using campos_item::Texto;

constexpr int kWordSearch = static_cast<int>(formularios::pgStyle::pgWordSearch);

// Takes a pointer so that a missing dataset simply counts as not being edited. Field writes are
// guarded with it, since they need an insert or edit state.
bool Editando(const data::TDataSet* d) { return d != nullptr && data::IsEditing(d->State()); }

}  // namespace

// Gives the product whose units are valid for billing: the billing product if there is one,
// otherwise the item's own. A billing code made only of blanks is trimmed to empty and so counts
// as absent.
std::string TF_DigitacaoPedidoDetalheProduto::ProdutoDaUnidadeFaturamento() const {
    const std::string faturamento = rtl::Trim(Texto(*MainTable, "CODIGO_PRODUTO_FATURAMENTO"));
    return faturamento.empty() ? Texto(*MainTable, "CODIGO_PRODUTO") : faturamento;
}

// Ties each code field to its button, search, description and reaction to an unknown code. The
// click and exit handlers below depend on this, so it must run before they can fire. The lambdas
// read the item when they are called, not when they are attached.
void TF_DigitacaoPedidoDetalheProduto::LigaCriteriosItem() {
    ProdutoFaturamento.Attach(
        {.name = "ProdutoFaturamento",
         .code = DBEdit4,
         .button = b_DescFaturamento,
         .dialog = formularios::PesquisaGlobal5(),
         .search = [] { return forms::LookupSearch{{sql::PesquisaProdutoFaturamento(), {}}, 2, 2, 3, kWordSearch != 0, {}}; },
         .describe =
             [](const std::string& codigo) {
                 // The code is bound as a parameter and not written into the statement, as in the
                 // other lookups here.
                 return forms::BoundSql{sql::DescricaoProduto(), {{"CODIGO_PRODUTO", codigo}}};
             },
         .description_field = "NOME_PRODUTO_FATURAMENTO",
         // An unknown billing product only goes without a description.
         .not_found = [](const std::string&) { return rules::GoOn(); }});
    UnidadeFaturamento.Attach(
        {.name = "UnidadeFaturamento",
         .code = DBEdit6,
         .button = btnUnidade,
         .dialog = formularios::PesquisaGlobal5(),
         .search =
             [this] {
                 // The product is worked out at each search, so a billing product changed a moment
                 // ago already decides which units are listed.
                 return forms::LookupSearch{
                     {sql::PesquisaUnidadeFaturamento(), {{"CODIGO_PRODUTO", ProdutoDaUnidadeFaturamento()}}},
                     2, 2, 1, false, {}};
             },
         .describe =
             [this](const std::string& unidade) {
                 // Product and unit are looked up together: a unit that exists for another product
                 // is still unknown here.
                 return forms::BoundSql{sql::UnidadeFaturamento(),
                                        {{"CODIGO_PRODUTO", ProdutoDaUnidadeFaturamento()},
                                         {"CODIGO_UNIDADE_FATURAMENTO", unidade}}};
             },
         .description_field = "DESC_UNIDADE_MEDIDA_FAT",
         .not_found =
             [](const std::string&) {
                 // Only warns; unlike the slaughter destination below, no step is attached that
                 // clears the field.
                 return rules::Warning(
                     "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                     "unidade do cadastro de produto.");
             }});
    OrdemVenda.Attach(
        {.name = "OrdemVenda",
         .code = DBEdit9,
         .button = b_OrdemVenda,
         .dialog = formularios::PesquisaGlobal5(),
         .search =
             [this] {
                 // The orders offered depend on the product the editor holds at the time of the
                 // search.
                 return forms::LookupSearch{{sql::PesquisaOrdemVenda(), {{"SEQUENCIAL_PRODUTO", sequencial_produto}}},
                                            1, 2, 3, true, {}};
             },
         .describe =
             [](const std::string& ordem) {
                 return forms::BoundSql{sql::DescricaoOrdemVenda(), {{"ID_ORDEM_VENDA", ordem}}};
             },
         .description_field = "DESC_ORDEM_VENDA",
         .not_found = [](const std::string&) { return rules::GoOn(); }});
    DestinoAbate.Attach(
        {.name = "DestinoAbate",
         .code = dbedtDestinoAbate,
         .button = btnDestinoAbate,
         .dialog = formularios::PesquisaGlobal5(),
         .search = [] { return forms::LookupSearch{{sql::PesquisaDestinoAbate(), {}}, 1, 2, 3, true, {}}; },
         .describe =
             [](const std::string& destino) {
                 return forms::BoundSql{sql::DescricaoDestinoAbate(), {{"ID_DESTINO_ABATE", destino}}};
             },
         .description_field = "DESCRICAO_DESTINO_ABATE",
         .not_found =
             [this](const std::string&) {
                 // The dataset pointer is copied for the step that follows the warning. That step
                 // checks it again before clearing the code, as Clear also needs an editing state.
                 data::TDataSet* item = MainTable;
                 return rules::Warning("Destino Abate não cadastrado ou inativo!").Then([item] {
                     if (Editando(item)) item->FieldByName("ID_DESTINO_ABATE").Clear();
                 });
             }});
}

// ---- billing criterion

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick(forms::TObject*) { ProdutoFaturamento.Search(); }

// Only a bare F3 opens the search; with Shift, Ctrl or Alt held the key is left alone. It goes
// through the button's Click, so key and mouse take the same path.
void TF_DigitacaoPedidoDetalheProduto::DBEdit4KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    if (Key == forms::VK_F3 && Shift.empty()) b_DescFaturamento->Click();
}

// Leaving the field checks the code typed by hand, which has not been through the search dialog.
void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit(forms::TObject*) { ProdutoFaturamento.Check(); }

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(forms::TObject*) { UnidadeFaturamento.Search(); }

void TF_DigitacaoPedidoDetalheProduto::DBEdit6KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    if (Key == forms::VK_F3 && Shift.empty()) btnUnidade->Click();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(forms::TObject*) { UnidadeFaturamento.Check(); }

// Both factors, unit value here and quantity in DBEdit8, recompute the total on exit, so it
// follows whichever was changed last.
void TF_DigitacaoPedidoDetalheProduto::DBEdit7Exit(forms::TObject*) { CalculaValorFaturamento(); }

void TF_DigitacaoPedidoDetalheProduto::DBEdit8Exit(forms::TObject*) { CalculaValorFaturamento(); }

// Stores the billing total as unit value times billing quantity: 2.5 times 40 gives 100. The
// product is written without rounding here.
void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento() {
    data::TDataSet& item = *MainTable;
    // Writing the total needs an editing state, so leaving one of the two fields can put the item
    // into edit even if nothing was typed.
    if (!Editando(&item)) item.Edit();
    item.FieldByName("VALOR_TOTAL_FATURAMENTO")
        .AsFloat(Numero(item, "VALOR_UNITARIO_FATURAMENTO") * Numero(item, "QUANTIDADE_FATURAMENTO"));
}

// ---- sales order

void TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick(forms::TObject*) { OrdemVenda.Search(); }

void TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit(forms::TObject*) { OrdemVenda.Check(); }

void TF_DigitacaoPedidoDetalheProduto::DBEdit9KeyDown(forms::TObject*, forms::Word& Key, forms::TShiftState Shift) {
    // Enabled is tested because DBCheckBox2Click can switch this button off, and F3 must not reach
    // the search then.
    if (Key == forms::VK_F3 && Shift.empty() && b_OrdemVenda->Enabled()) b_OrdemVenda->Click();
}

// A ticked box means the item goes without a sales order: the code, its description and the button
// are disabled together and the edit takes the menu colour. Unticking enables them again but
// brings no earlier order back.
void TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click(forms::TObject*) {
    data::TDataSet& item = *MainTable;
    // An item already shipped keeps its sales order and its controls as they are.
    if (Numero(item, "EXPEDIDO") != 0) return;
    const bool desativa = DBCheckBox2->Checked();
    // The casts give the list one common pointer type, which the compiler cannot deduce from three
    // different control classes.
    for (forms::TControl* c : {static_cast<forms::TControl*>(DBEdit9), static_cast<forms::TControl*>(DBText9),
                               static_cast<forms::TControl*>(b_OrdemVenda)})
        c->SetEnabled(!desativa);
    DBEdit9->Color = desativa ? forms::clMenu : forms::clWindow;
    // The controls follow the box in any state, but the data is touched only while the item is
    // being edited. Code and description are cleared together so that no description stays without
    // its order.
    if (desativa && Editando(&item)) {
        item.FieldByName("ID_ORDEM_VENDA").Clear();
        item.FieldByName("DESC_ORDEM_VENDA").Clear();
    }
}

// ---- slaughter destination

void TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick(forms::TObject*) { DestinoAbate.Search(); }

// An unknown destination typed by hand is caught here, and the reaction attached in
// LigaCriteriosItem warns and clears it.
void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit(forms::TObject*) { DestinoAbate.Check(); }

void TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateKeyDown(forms::TObject*, forms::Word& Key,
                                                               forms::TShiftState Shift) {
    // As with the sales order, F3 respects a disabled search button.
    if (Key == forms::VK_F3 && Shift.empty() && btnDestinoAbate->Enabled()) btnDestinoAbate->Click();
}

}  // namespace pedidos
