/*
 * Edits one shipping criterion of an order item directly in the item editor's Q_CriterioExpedicao,
 * with the date, lot and quantity edits bound to that query's data source. Construction finds the
 * item editor first, then builds the controls from a declared table and a map of handler names.
 * Showing the form fills in the dates of a new row and picks the date or the lot panel from the
 * editor's radio buttons. Saving checks the typed values and then hands over to the base form's
 * save. The query must already be in insert when the form is shown, or a new row gets no default
 * dates.
 */
#include "sales/order_detail/u_digitacao_pedido_item_criterio.hpp"

#include <optional>

#include "core/forms/tela_declarada.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/order_detail/regras_criterios_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao* F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;

namespace {

using T = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
// Links the declared controls to the real data source: the constructor binds this same key to the
// editor's DS_CriterioExpedicao.
constexpr const char* kCriterio = "DS_CriterioExpedicao";

// Prefers the owner when it is an item editor and falls back to the global one, so a null or
// different owner still works while that editor exists. With neither, it throws before any control
// is built. The form keeps using the result, so the editor must outlive it.
TF_DigitacaoPedidoDetalheProduto& EditorDe(forms::TComponent* owner) {
    if (auto* editor = dynamic_cast<TF_DigitacaoPedidoDetalheProduto*>(owner)) return *editor;
    if (F_DigitacaoPedidoDetalheProduto != nullptr) return *F_DigitacaoPedidoDetalheProduto;
    throw rtl::Exception("O critério de expedição precisa do item do pedido.");
}

// Built once, on first use, and shared by later instances, so it holds member pointers and names
// rather than live controls. The handler names here must match the keys in Metodos.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoDetalheProdutoCriterioExpedicao",
                 .caption = {"Detalhes Critério Expedição", "Detalles Criterio Expedición", "Shipping Criterion Details"},
                 .at = {0, 0, 320, 200},
                 .on = {{Show, "FormShow"}}},
        .items =
            {
                {.is = Inherited(), .name = "B_Grava", .on = {{Click, "B_GravaClick"}}},
                {.is = Member(&T::pnlData), .name = "pnlData", .at = {0, 40, 320, 48}},
                {.is = Of<forms::TLabel>(), .name = "lblDataInicial", .parent = "pnlData", .at = {8, 4, 100, 13},
                 .caption = {"Data Inicial", "Fecha Inicial", "Start Date"}},
                {.is = Member(&T::AdrockDBDateTimeEdit1), .name = "AdrockDBDateTimeEdit1", .parent = "pnlData",
                 .at = {8, 20, 100, 21}, .tab = 0, .source = kCriterio, .field = "DATA_INICIAL"},
                {.is = Of<forms::TLabel>(), .name = "lblDataFinal", .parent = "pnlData", .at = {120, 4, 100, 13},
                 .caption = {"Data Final", "Fecha Final", "End Date"}},
                {.is = Member(&T::AdrockDBDateTimeEdit2), .name = "AdrockDBDateTimeEdit2", .parent = "pnlData",
                 .at = {120, 20, 100, 21}, .tab = 1, .source = kCriterio, .field = "DATA_FINAL"},
                {.is = Member(&T::pnlNumeroLote), .name = "pnlNumeroLote", .at = {0, 88, 320, 48}},
                {.is = Of<forms::TLabel>(), .name = "lblNumeroLote", .parent = "pnlNumeroLote", .at = {8, 4, 100, 13},
                 .caption = {"Número Lote", "Número Lote", "Lot Number"}},
                {.is = Member(&T::DBEdit1), .name = "DBEdit1", .parent = "pnlNumeroLote", .at = {8, 20, 150, 21},
                 .tab = 0, .source = kCriterio, .field = "NUMERO_LOTE"},
                {.is = Member(&T::Panel1), .name = "Panel1", .at = {0, 136, 320, 48}},
                {.is = Of<forms::TLabel>(), .name = "lblQuantidade", .parent = "Panel1", .at = {8, 4, 100, 13},
                 .caption = {"Quantidade", "Cantidad", "Quantity"}},
                {.is = Member(&T::DBEdit4), .name = "DBEdit4", .parent = "Panel1", .at = {8, 20, 100, 21}, .tab = 0,
                 .source = kCriterio, .field = "QUANTIDADE"},
            },
        .translation = {.name = "siLang_F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"}};
    return tela;
}

const forms::layout::Methods<T>& Metodos() {
    static const forms::layout::Methods<T> metodos{{"FormShow", &T::FormShow}, {"B_GravaClick", &T::B_GravaClick}};
    return metodos;
}

// The bound field wins over the edit's own date, which is used only when the field is missing or
// null. An edit date of 0 counts as no date: a null field with 0 in the edit gives nullopt.
std::optional<rtl::TDateTime> DataDe(const forms::TDBDateEdit& edit) {
    const data::TField* campo = edit.Field();
    if (campo != nullptr && !campo->IsNull()) return campo->AsDateTime();
    if (edit.Date() != 0) return edit.Date();
    return std::nullopt;
}

}  // namespace

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    forms::TComponent* owner)
    : TF_DetailGrid5(owner), editor_(EditorDe(owner)) {
    formularios::MontaTela(*this, Declaracao(), Metodos(), {{kCriterio, &editor_.DS_CriterioExpedicao}});
    // Must follow MontaTela, which creates the control and fills this pointer; before it there is
    // nothing to point at.
    FirstTabField = AdrockDBDateTimeEdit1;
}

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao() {
    // Clears the global only when it points at this instance, so destroying one form does not lose
    // a pointer to another.
    if (F_DigitacaoPedidoDetalheProdutoCriterioExpedicao == this) F_DigitacaoPedidoDetalheProdutoCriterioExpedicao = nullptr;
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow(forms::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    data::TQuery& criterios = editor_.Q_CriterioExpedicao;
    if (criterios.State() == data::DataSetState::Insert) {
        // Read once, so both dates agree even around midnight and a new row starts as a one-day
        // range. Rows being edited keep their stored dates.
        const rtl::TDateTime hoje = rtl::Date();
        criterios.FieldByName("DATA_INICIAL").AsDateTime(hoje);
        criterios.FieldByName("DATA_FINAL").AsDateTime(hoje);
    }
    // A date criterion keeps no lot number (it is cleared when saved), so
    // only one of the two panels shows.
    pnlData->SetVisible(editor_.RBDataProducao->Checked() || editor_.RbDataValidade->Checked());
    pnlNumeroLote->SetVisible(!pnlData->Visible());
    // The first tab field sits on the date panel, which is hidden here, so the focus goes to the
    // lot number instead.
    if (!pnlData->Visible() && DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick(forms::TObject* Sender) {
    // What the user typed reaches the fields before they are checked.
    SetActiveControl(nullptr);
    criterios_item::CriterioDigitado digitado{.painel_data = pnlData->Visible(),
                                              .painel_lote = pnlNumeroLote->Visible(),
                                              .data_inicial = DataDe(*AdrockDBDateTimeEdit1),
                                              .data_final = DataDe(*AdrockDBDateTimeEdit2),
                                              .numero_lote = DBEdit1->Text(),
                                              .edit_inicial = AdrockDBDateTimeEdit1,
                                              .edit_final = AdrockDBDateTimeEdit2,
                                              .edit_lote = DBEdit1};
    // Has to run before the base save. Its result is not used, so only an exception thrown from it
    // stops the save.
    criterios_item::ChecagemCriterio().Run(digitado);
    TF_DetailGrid5::B_GravaClick(Sender);
}

}  // namespace pedidos
