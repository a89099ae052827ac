/*
 * Builds the export-note dialog from a declared layout and fills its inbound invoice details from
 * the database. The constructor finds the item editor and binds the controls to the editor's own
 * data source, so what the user changes here lands directly in the editor's
 * Q_ItemPedidoExportacao. A key reaches the row either by typing or through the lookup opened by
 * the button or F3, and both ways end in DBEditnotaExit, which reads the invoice and copies its
 * number, date, series and supplier into the row.
 */
#include "sales/order_detail/u_digitacao_pedido_item_exportacao.hpp"

#include "core/forms/campo_pesquisa.hpp"
#include "core/forms/tela_declarada.hpp"
#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/keys.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/sql_criterios_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;

namespace {

namespace sql = sql_criterios_item;
using T = TF_DigitacaoPedidoDetalheProdutoExportacao;
// Joins two places by name: the controls give it as their source in Declaracao, and the
// constructor maps it to the editor's data source. Both must use the same string for the fields to
// find their data.
constexpr const char* kNota = "DS_ItemPedidoExportacao";

// A null owner, or one of another type, makes the cast yield null, and the global item editor is
// used instead. With neither there is no row to edit, so it throws. This runs in the constructor's
// initializer list, before any control is built.
TF_DigitacaoPedidoDetalheProduto& EditorDe(forms::TComponent* owner) {
    if (auto* editor = dynamic_cast<TF_DigitacaoPedidoDetalheProduto*>(owner)) return *editor;
    if (F_DigitacaoPedidoDetalheProduto != nullptr) return *F_DigitacaoPedidoDetalheProduto;
    throw rtl::Exception("A nota de exportação precisa do item do pedido.");
}

// A label spans 8 to 148, just left of the controls that start at 150. Beside an edit box its top
// is given 4 lower than the box, as 48 against 44 for the registration number, to line the text up
// with the typed value.
forms::layout::Item Rotulo(std::string nome, int top, forms::layout::Texts texto) {
    using namespace forms::layout;
    return {.is = Of<forms::TLabel>(), .name = std::move(nome), .at = {8, top, 140, 13}, .caption = std::move(texto)};
}

// For the invoice details that DBEditnotaExit fills in: they are shown as text and take no tab
// position, so the user changes them by choosing another invoice.
forms::layout::Item Texto(forms::TDBText* T::*membro, std::string nome, int top, std::string campo) {
    using namespace forms::layout;
    return {.is = Member(membro), .name = std::move(nome), .at = {150, top, 300, 13}, .source = kNota,
            .field = std::move(campo)};
}

// Built on the first call and shared by later instances. The captions are given in the order
// Portuguese, Spanish, English, and the handler names in the event lists must also be keys in
// Metodos.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoDetalheProdutoExportacao",
                 .caption = {"Detalhe Itens Exportação", "Detalle Ítems Exportación", "Export Item Detail"},
                 .at = {0, 0, 480, 260}},
        .items =
            {
                Rotulo("lblNumeroRE", 48, {"Número R.E.", "Número R.E.", "Export Registration"}),
                {.is = Member(&T::DBEditRE), .name = "DBEditRE", .at = {150, 44, 150, 21}, .tab = 0, .source = kNota,
                 .field = "NUMERO_RE"},
                Rotulo("lblNota", 74, {"Chave Nota de Entrada", "Clave Nota de Entrada", "Inbound Invoice Key"}),
                {.is = Member(&T::DBEditnota), .name = "DBEditnota", .at = {150, 70, 100, 21}, .tab = 1,
                 .source = kNota, .field = "SEQUENCIAL_NOTA_ENTRADA",
                 .on = {{Exit, "DBEditnotaExit"}, {KeyDown, "DBEditnotaKeyDown"}}},
                {.is = Member(&T::btnNE), .name = "btnNE", .at = {252, 70, 21, 21}, .caption = {"..."},
                 .hint = {"Pesquisa nota de entrada", "Busca nota de entrada", "Looks the inbound invoice up"},
                 .on = {{Click, "btnNEClick"}}},
                Rotulo("lblNfe", 100, {"Nota de Entrada", "Nota de Entrada", "Inbound Invoice"}),
                Texto(&T::DBTextnfe, "DBTextnfe", 100, "NOTA_ENTRADA"),
                Rotulo("lblSerie", 120, {"Série", "Serie", "Series"}),
                Texto(&T::DBTextSerie, "DBTextSerie", 120, "SERIE"),
                Rotulo("lblDataEntrada", 140, {"Data de Entrada", "Fecha de Entrada", "Entry Date"}),
                Texto(&T::DBTextDataEntrada, "DBTextDataEntrada", 140, "DATA_ENTRADA"),
                Rotulo("lblFornecedor", 160, {"Fornecedor", "Proveedor", "Supplier"}),
                Texto(&T::DBTextForn, "DBTextForn", 160, "FORNECEDOR"),
                Rotulo("lblQuantidadeExportada", 186, {"Quantidade Exportada", "Cantidad Exportada", "Exported Quantity"}),
                {.is = Member(&T::DBEditqtd), .name = "DBEditqtd", .at = {150, 182, 100, 21}, .tab = 2,
                 .source = kNota, .field = "QUANTIDADE_EXPORTADA"},
            },
        .translation = {.name = "siLang_F_DigitacaoPedidoDetalheProdutoExportacao"}};
    return tela;
}

// Resolves the handler names written in Declaracao to member functions. Renaming a handler means
// changing the string in both places, since the compiler does not compare them.
const forms::layout::Methods<T>& Metodos() {
    static const forms::layout::Methods<T> metodos{{"btnNEClick", &T::btnNEClick},
                                                   {"DBEditnotaExit", &T::DBEditnotaExit},
                                                   {"DBEditnotaKeyDown", &T::DBEditnotaKeyDown}};
    return metodos;
}

}  // namespace

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(forms::TComponent* owner)
    : TF_DetailGrid5(owner), editor_(EditorDe(owner)) {
    // The control pointers start as null and are filled by mounting the screen, so FirstTabField
    // can take DBEditRE only afterwards. The map needs editor_, which the initializer list has
    // already set.
    formularios::MontaTela(*this, Declaracao(), Metodos(), {{kNota, &editor_.DS_ItemPedidoExportacao}});
    FirstTabField = DBEditRE;
}

TF_DigitacaoPedidoDetalheProdutoExportacao::~TF_DigitacaoPedidoDetalheProdutoExportacao() {
    // Clears the global only if it still points to this dialog, so destroying one instance does
    // not drop the pointer to another.
    if (F_DigitacaoPedidoDetalheProdutoExportacao == this) F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;
}

// The product code and the item key are bound, never written into the
// statement.
void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick(forms::TObject*) {
    // Puts the user on the field that the lookup will fill, provided it can take the focus at this
    // moment.
    if (DBEditnota->CanFocus()) DBEditnota->SetFocus();
    const data::TDataSet& item = *editor_.MainTable;
    forms::BoundSql consulta{sql::PesquisaNotaEntrada(),
                             {{"CODIGO_PRODUTO", campos_item::Texto(item, "CODIGO_PRODUTO")},
                              {"SEQUENCIAL_ITEM_PEDIDO", campos_item::Valor(item, "SEQUENCIAL_ITEM_PEDIDO")}}};
    // The search receives the product code and the item key of the editor's current row and
    // returns the key of the chosen invoice.
    const rtl::Variant chave =
        formularios::PesquisaGlobal5()(forms::LookupSearch{std::move(consulta), 1, 2, 1, true, {}});
    // No key came back, so the row is left as it was and is not even put into edit mode.
    if (chave.is_clear()) return;
    data::TQuery& notas = editor_.Q_ItemPedidoExportacao;
    notas.Edit();
    notas.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(chave);
    // Called directly so that a picked key goes through the same reading and copying as a typed
    // one, without waiting for the user to leave the field.
    DBEditnotaExit(DBEditnota);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit(forms::TObject*) {
    data::TQuery& notas = editor_.Q_ItemPedidoExportacao;
    // An empty key needs no lookup, so the user can pass through the field without naming an
    // invoice.
    if (campos_item::Nulo(notas, "SEQUENCIAL_NOTA_ENTRADA")) return;
    data::TQuery nota;
    nota.SQL.SetText(sql::NotaEntrada());
    // The key is taken from the row rather than from the edit control, which lets typing and
    // btnNEClick share this code.
    nota.ParamByName("SEQUENCIAL_NOTA_ENTRADA").Value(notas.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    nota.Open();
    // Tested before the copy below, because an empty result has no row to take the four fields
    // from.
    if (nota.IsEmpty())
        forms::rules::Enforce(forms::rules::Warning("Atenção, nota não encontrada no sistema ou já foi exportado todo o "
                                                    "saldo deste item! Por favor verifique!"),
                              "DBEditnotaExit", "nota");
    // The handler also runs when the user leaves the field without changing it, and the row may
    // then not be in edit mode, which the assignments need.
    notas.Edit();
    // The invoice query and the note row must both have these four fields under the same names, as
    // one string addresses both sides.
    for (const char* campo : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        notas.FieldByName(campo).Value(nota.FieldByName(campo).Value());
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaKeyDown(forms::TObject*, forms::Word& Key,
                                                                   forms::TShiftState) {
    // Goes through the button rather than calling btnNEClick, so the key and the mouse follow the
    // same path.
    if (Key == forms::VK_F3) btnNE->Click();
}

}  // namespace pedidos
