/*
 * Runs the dialog that cuts a quantity off the order detail's current item. It works on the
 * detail's own open query instead of loading the item again: the constructor binds the labels to
 * it, FormShow changes the masks of three of its fields to suit the item's unit, and the
 * destructor puts the old masks back. The click gathers the typed and stored figures into a
 * CorteItem and passes it through a chain of three rules. If none refuses, one statement writes
 * the new totals and the dialog closes with mrOk; nothing here refreshes the query afterwards.
 */
#include "sales/order_detail/u_digitacao_pedido_corte_produto.hpp"

#include <cmath>

#include "core/forms/tela_declarada.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/order_detail/sql_cortes_produto.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/apoio_dialogos_pedido.hpp"

namespace pedidos {

TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto = nullptr;

namespace {

// Applied by the memo alone. The click sends the text on without measuring it, so this must stay
// within what the statement's parameter accepts.
constexpr int kMaximoJustificativa = 100;

// The owner wins over the global, so a dialog works on the detail that created it even if the
// global points to another one. It is called from the initialiser list, so a missing detail throws
// before any control is built and detalhe_ is bound for every method.
TF_DigitacaoPedidoDetalhe& DetalheDoCorte(forms::TComponent* owner) {
    if (auto* detalhe = dynamic_cast<TF_DigitacaoPedidoDetalhe*>(owner)) return *detalhe;
    if (F_DigitacaoPedidoDetalhe != nullptr) return *F_DigitacaoPedidoDetalhe;
    throw rtl::Exception("A tela do pedido não está aberta.");
}

const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DigitacaoPedidoCorteProduto;
    const auto rotulo = [](const char* nome, int top, Texts texto) {
        return Item{.is = Of<forms::TLabel>(), .name = nome, .at = {12, top, 140, 13}, .caption = std::move(texto)};
    };
    // "DSQ_Item_Pedido" is only a key here; the constructor maps it to the detail's data source.
    // The field names must exist in the detail's item query.
    const auto campo = [](auto membro, const char* nome, const char* campo, int left, int top, int largura) {
        return Item{.is = Member(membro), .name = nome, .at = {left, top, largura, 13}, .source = "DSQ_Item_Pedido",
                    .field = campo,
                    .set = Set<forms::TLabel>(
                        [](forms::TLabel& l) { l.Font.Style = forms::TFontStyles{forms::fsBold}; })};
    };
    // Left without a caption because the text depends on the item; FormShow fills it in.
    const auto unidade = [](auto membro, const char* nome, int top) {
        return Item{.is = Member(membro), .name = nome, .at = {260, top, 80, 13}};
    };
    // Built on the first call and shared by every later dialog, so it must hold nothing of one
    // instance: controls are named by pointers to members, not by addresses. key_preview lets the
    // form receive the keys typed in its controls, which FormKeyUp depends on.
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoCorteProduto",
                 .caption = {"Cortar Produto do Pedido", "Cortar Producto del Pedido", "Cut Product of the Order"},
                 .at = {0, 0, 470, 330},
                 .key_preview = true,
                 .on = {{Show, "FormShow"}, {KeyUp, "FormKeyUp"}}},
        .items = {
            {.is = Member(&T::btnCortarProduto), .name = "btnCortarProduto", .parent = "ToolBar1",
             .caption = {"&Cortar Produto", "&Cortar Producto", "&Cut Product"},
             .hint = {"Cortar Produto", "Cortar Producto", "Cut Product"}, .on = {{Click, "btnCortarProdutoClick"}}},
            {.is = Inherited(), .name = "B_Sair", .caption = {"&Sair", "&Salir", "&Exit"}},
            {.is = Member(&T::CortarProduto1), .name = "CortarProduto1", .parent = "PopupMenu3",
             .caption = {"Cortar Produto", "Cortar Producto", "Cut Product"}, .on = {{Click, "btnCortarProdutoClick"}}},
            rotulo("lblProduto", 60, {"Produto", "Producto", "Product"}),
            campo(&T::dbtCodigoProduto, "dbtCodigoProduto", "CODIGO_PRODUTO", 160, 60, 60),
            campo(&T::dbtNome, "dbtNome", "NOME", 225, 60, 230),
            rotulo("lblQuantidade", 84, {"Quantidade", "Cantidad", "Quantity"}),
            campo(&T::dbtQuantidade, "dbtQuantidade", "QUANTIDADE", 160, 84, 90),
            unidade(&T::lblUnidadeQuantidade, "lblUnidadeQuantidade", 84),
            rotulo("lblValorUnitario", 108, {"Valor Unitário", "Valor Unitario", "Unit Price"}),
            campo(&T::dbtValorUnitario, "dbtValorUnitario", "VALOR_UNITARIO", 160, 108, 90),
            rotulo("lblQuantidadeOriginal", 132, {"Quantidade Original", "Cantidad Original", "Original Quantity"}),
            campo(&T::dbtQuantidadeOriginal, "dbtQuantidadeOriginal", "QUANTIDADE_ORIGINAL", 160, 132, 90),
            unidade(&T::lblUnidadeOriginal, "lblUnidadeOriginal", 132),
            rotulo("lblQuantidadeCorte", 156,
                   {"Quantidade Já Cortada", "Cantidad Ya Cortada", "Quantity Already Cut"}),
            campo(&T::dbtQuantidadeCorte, "dbtQuantidadeCorte", "QUANTIDADE_CORTE", 160, 156, 90),
            unidade(&T::lblUnidadeCorte, "lblUnidadeCorte", 156),
            rotulo("lblQtdeCortar", 184, {"Quantidade à Cortar", "Cantidad a Cortar", "Quantity to Cut"}),
            {.is = Member(&T::nedtQtdeCortar), .name = "nedtQtdeCortar", .at = {160, 180, 90, 21}, .tab = 0},
            rotulo("lblJustificativa", 212, {"Justificativa", "Justificación", "Reason"}),
            {.is = Member(&T::mmJustificativa), .name = "mmJustificativa", .at = {12, 228, 440, 60}, .tab = 1,
             .set = Set<forms::TMemo>([](forms::TMemo& m) {
                 m.MaxLength = kMaximoJustificativa;
                 m.ScrollBars = forms::ssVertical;
             })},
        }};
    return tela;
}

// The names are the strings used by the .on entries of Declaracao, so a handler is renamed in both
// places. The button and the popup entry share btnCortarProdutoClick.
const forms::layout::Methods<TF_DigitacaoPedidoCorteProduto>& Metodos() {
    using T = TF_DigitacaoPedidoCorteProduto;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"btnCortarProdutoClick", &T::btnCortarProdutoClick},
        {"FormKeyUp", &T::FormKeyUp},
    };
    return metodos;
}

// Quantities are compared as the item holds them, to 3 decimals: a cut of
// exactly what is left is never refused by a binary remainder.
double Arredonda3(double valor) { return std::round(valor * 1000.0) / 1000.0; }

// A null counts as zero, so an item with a null QUANTIDADE_CORTE still has its whole original
// quantity left to cut.
double Numero(const data::TField& campo) { return campo.IsNull() ? 0.0 : campo.AsFloat(); }

// The detail's item query shows the unit as "KG" for a weight item ("P" on
// the item row itself).
bool ItemDePeso(const data::TDataSet& item) {
    const std::string tipo = item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    return tipo == "KG" || tipo == "P";
}

// The order decides which message appears when several rules would fail: with no quantity and no
// justification, the user is told about the quantity first.
const forms::rules::Chain<CorteItem> kCortaProduto{"btnCortarProdutoClick",
                                                   {{"quantidade positiva", QuantidadePositiva},
                                                    {"justificativa", JustificativaPreenchida},
                                                    {"quantidade original", CabeNoOriginal}}};

}  // namespace

forms::rules::Outcome QuantidadePositiva(CorteItem& c) {
    if (c.valor > 0) return forms::rules::GoOn();
    return forms::rules::Information(kQuantidadeCortarZero);
}

// Trimming serves the test only: a justification of blanks is refused, while an accepted one is
// stored as typed. Without a screen the focus target is null, so the rule can also run on a bare
// CorteItem.
forms::rules::Outcome JustificativaPreenchida(CorteItem& c) {
    if (!rtl::Trim(c.justificativa).empty()) return forms::rules::GoOn();
    return forms::rules::Information(kJustificativaVazia).Focus(c.tela ? c.tela->mmJustificativa : nullptr);
}

// The limit is the original quantity less earlier cuts, not the current QUANTIDADE. With 10
// ordered and 4 cut, 6 passes and 6.001 is refused. Rounding matters because 0.3 - 0.1 gives
// slightly less than 0.2 in binary; a typed 0.2 would fail without it.
forms::rules::Outcome CabeNoOriginal(CorteItem& c) {
    if (Arredonda3(c.valor) <= Arredonda3(c.pedida - c.cortada)) return forms::rules::GoOn();
    return forms::rules::Warning(kCorteMaiorQueOriginal);
}

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(forms::TComponent* owner)
    : TF_Single_Form5(owner), detalhe_(DetalheDoCorte(owner)) {
    formularios::MontaTela(*this, Declaracao(), Metodos(), {{"DSQ_Item_Pedido", &detalhe_.DSQ_Item_Pedido}});
}

// The global is cleared only if it still points here, so freeing an older dialog does not drop a
// newer one. The detail must still be alive, since its query is read. Without the
// formatosGuardados_ test, a dialog that was never shown would overwrite the masks with empty
// strings.
TF_DigitacaoPedidoCorteProduto::~TF_DigitacaoPedidoCorteProduto() {
    if (F_DigitacaoPedidoCorteProduto == this) F_DigitacaoPedidoCorteProduto = nullptr;
    data::TQuery& item = detalhe_.Q_Item_Pedido;
    if (!formatosGuardados_ || !item.Active()) return;
    item.FieldByName("QUANTIDADE").DisplayFormat = formatoQuantidade_;
    item.FieldByName("QUANTIDADE_ORIGINAL").DisplayFormat = formatoOriginal_;
    item.FieldByName("QUANTIDADE_CORTE").DisplayFormat = formatoCorte_;
}

void TF_DigitacaoPedidoCorteProduto::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    OrdenaBarra(*ToolBar1, {btnCortarProduto, B_Sair});
    data::TQuery& item = detalhe_.Q_Item_Pedido;
    const bool peso = ItemDePeso(item);
    const char* mascara = peso ? "###,##0.000" : "###,##0";
    data::TField& quantidade = item.FieldByName("QUANTIDADE");
    data::TField& original = item.FieldByName("QUANTIDADE_ORIGINAL");
    data::TField& corte = item.FieldByName("QUANTIDADE_CORTE");
    // Saved before the next three lines replace them; these copies are what the destructor
    // restores. The fields belong to the detail, whose own controls would otherwise keep the
    // dialog's masks.
    formatoQuantidade_ = quantidade.DisplayFormat;
    formatoOriginal_ = original.DisplayFormat;
    formatoCorte_ = corte.DisplayFormat;
    quantidade.DisplayFormat = mascara;
    original.DisplayFormat = mascara;
    corte.DisplayFormat = mascara;
    formatosGuardados_ = true;
    // The labels read the fields again with their new masks.
    for (forms::TDBText* texto : {dbtQuantidade, dbtQuantidadeOriginal, dbtQuantidadeCorte}) {
        texto->SetDataField("");
    }
    dbtQuantidade->SetDataField("QUANTIDADE");
    dbtQuantidadeOriginal->SetDataField("QUANTIDADE_ORIGINAL");
    dbtQuantidadeCorte->SetDataField("QUANTIDADE_CORTE");
    const char* unidade = peso ? "QUILOS" : "UNIDADE";
    for (forms::TLabel* rotulo : {lblUnidadeQuantidade, lblUnidadeOriginal, lblUnidadeCorte})
        rotulo->SetCaption(unidade);
    // Matches the mask chosen above: a weight item takes 3 decimals, and a unit item takes whole
    // numbers only.
    nedtQtdeCortar->SetDecimals(peso ? 3 : 0);
    nedtQtdeCortar->SetText("");
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(forms::TObject*) {
    // The popup entry calls this handler directly, so a disabled button has to be tested here to
    // stop that path too.
    if (!btnCortarProduto->Enabled()) return;
    data::TQuery& item = detalhe_.Q_Item_Pedido;
    CorteItem corte{this, nedtQtdeCortar->Value(), mmJustificativa->Text(),
                    Numero(item.FieldByName("QUANTIDADE_ORIGINAL")), Numero(item.FieldByName("QUANTIDADE_CORTE"))};
    // No result is tested, so a refusal leaves by an exception and nothing below runs.
    kCortaProduto.Run(corte);

    // Both totals are worked out here and sent as absolute values. With QUANTIDADE 10, an earlier
    // cut of 1 and 2.5 typed, the statement receives 7.5 and 3.5.
    const double restante = Numero(item.FieldByName("QUANTIDADE")) - corte.valor;
    data::TQuery corta;
    corta.SQL.SetText(sql_cortes_produto::CortaItem());
    corta.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(item.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    // The rules do not look at QUANTIDADE, so it can be smaller than the cut. With QUANTIDADE 3,
    // original 10, 2 already cut and 5 typed, the difference is -2 and zero is sent.
    corta.ParamByName("QUANTIDADE").AsFloat(restante < 0 ? 0 : Arredonda3(restante));
    corta.ParamByName("QUANTIDADE_CORTE").AsFloat(Arredonda3(corte.cortada + corte.valor));
    corta.ParamByName("JUSTIFICATIVA_CORTE").AsString(corte.justificativa);
    corta.ExecSQL();
    // Reached only after the statement has run; if it throws, the dialog stays open with what was
    // typed.
    SetModalResult(forms::mrOk);
}

void TF_DigitacaoPedidoCorteProduto::FormKeyUp(forms::TObject*, forms::Word& Key, forms::TShiftState) {
    if (Key != forms::VK_RETURN && Key != forms::VK_TAB) return;
    // Any other state is ignored silently, so moving between the fields with Tab brings no
    // message. A justification of blanks passes this test and is then refused by the chain.
    if (nedtQtdeCortar->Value() > 0 && !mmJustificativa->Text().empty()) btnCortarProduto->Click();
}

}  // namespace pedidos
