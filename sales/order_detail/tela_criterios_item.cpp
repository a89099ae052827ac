// On "Critério Expedição", below the sales order and destination: the
// FIFO / FEFO box (kind of the criteria and their grid) on the left, the
// reservations box (pallets, boxes and what is missing) on the right. On
// "Exportação": the quantity the notes must reach beside the drawback, and
// the referenced invoices' buttons and grid inside the indirect-export box.
#include "sales/order_detail/tela_criterios_item.hpp"

#include <string>
#include <utility>

#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

namespace {

using namespace forms::layout;
using enum Event;
using T = TF_DigitacaoPedidoDetalheProduto;

// One grid column as constant data: the dataset field it shows, its heading and its width. The
// tables below are built from it, and Colunas turns a table into the setter that a grid item
// carries. The pointers own nothing; they refer to string literals.
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    int largura;
};

// Returns a setter that makes a grid read-only and adds one column per table entry, in table
// order. The array length N is deduced from the argument. The setter keeps a reference to the
// array and runs after this call has returned, so the table must have static storage, as the three
// below do; a local array would leave it dangling.
template <std::size_t N>
std::function<void(forms::TComponent&)> Colunas(const ColunaGrade (&colunas)[N]) {
    return Set<forms::TDBGrid>([&colunas](forms::TDBGrid& g) {
        g.ReadOnly = true;
        for (const ColunaGrade& c : colunas) g.AddColumn(c.campo, c.titulo).Width = c.largura;
    });
}

// The widths add up to 270, which fits the 284 of DBGrid1.
constexpr ColunaGrade kCriterios[] = {
    {"DATA_INICIAL", "Data Inicial", 90}, {"DATA_FINAL", "Data Final", 90}, {"QUANTIDADE", "Quantidade", 90}};
constexpr ColunaGrade kReservaPallet[] = {{"ID_PALLET", "Pallet", 60},
                                          {"CAMARA_DESCRICAO", "Câmara", 90},
                                          {"ENDERECO_DESCRICAO", "Endereço", 70},
                                          {"QUANTIDADE", "Qtde.", 40},
                                          {"QUANTIDADE_RESERVADA", "Reserva", 50}};
constexpr ColunaGrade kReservaCaixa[] = {{"NUMERO_CAIXA", "Número Caixa", 80},
                                         {"ID_PALLET", "Pallet", 60},
                                         {"CAMARA_DESCRICAO", "Câmara", 90},
                                         {"ENDERECO_DESCRICAO", "Endereço", 70}};

// A speed button item. The click handler travels as text, not as a pointer, so the compiler does
// not notice a misspelt name; each name passed here must also be a key in MetodosCriteriosItem.
Item Botao(forms::TSpeedButton* T::*membro, std::string nome, std::string pai, Bounds at, Texts texto, Texts dica,
           std::string clique) {
    return {.is = Member(membro), .name = std::move(nome), .parent = std::move(pai), .at = at,
            .caption = std::move(texto), .hint = std::move(dica), .on = {{Click, std::move(clique)}}};
}

// A label item. Left out, texto gives an empty caption, as for lblTotalDoITemValor,
// lblFaltamValor, lblpesoexpr and lblQuantExpt, whose text is not part of the layout.
Item Rotulo(forms::TLabel* T::*membro, std::string nome, std::string pai, Bounds at, Texts texto = {}) {
    return {.is = Member(membro), .name = std::move(nome), .parent = std::move(pai), .at = at,
            .caption = std::move(texto)};
}

}  // namespace

// Builds a fresh list on each call. A container declared here is pushed before the controls that
// name it as parent, so keep that order when inserting. TabSheet2, TabSheetExport,
// Panel5expindireta and GroupBoxExp are named as parents but not created by this list, so it
// cannot stand as a layout of its own.
std::vector<Item> ItensCriteriosItem() {
    std::vector<Item> itens;
    const auto add = [&itens](Item item) { itens.push_back(std::move(item)); };

    // FIFO / FEFO.
    add({.is = Member(&T::gbCriterioExpedicao), .name = "gbCriterioExpedicao", .parent = "TabSheet2",
         .at = {8, 120, 300, 204}, .caption = {" FIFO / FEFO ", " FIFO / FEFO ", " FIFO / FEFO "}});
    add({.is = Member(&T::pnlCriterio), .name = "pnlCriterio", .parent = "gbCriterioExpedicao", .at = {8, 16, 284, 24}});
    // The two radio buttons sit in the same panel, and this one alone starts checked, so the
    // production date is the initial kind of criteria.
    add({.is = Member(&T::RBDataProducao), .name = "RBDataProducao", .parent = "pnlCriterio", .at = {0, 4, 135, 17},
         .caption = {"Data de Produção", "Fecha de Producción", "Production Date"},
         .on = {{Click, "RBDataProducaoClick"}},
         .set = Set<forms::TRadioButton>([](forms::TRadioButton& r) { r.SetChecked(true); })});
    add({.is = Member(&T::RbDataValidade), .name = "RbDataValidade", .parent = "pnlCriterio", .at = {140, 4, 135, 17},
         .caption = {"Data de Validade", "Fecha de Vencimiento", "Expiry Date"},
         .on = {{Click, "RbDataValidadeClick"}}});
    // The cells cannot be edited because Colunas sets ReadOnly; the double click is the one action
    // wired to this grid.
    add({.is = Member(&T::DBGrid1), .name = "DBGrid1", .parent = "gbCriterioExpedicao", .at = {8, 44, 284, 152},
         .source = "DS_CriterioExpedicao", .on = {{DblClick, "DBGrid1DblClick"}}, .set = Colunas(kCriterios)});

    // Reservas.
    add({.is = Member(&T::gbReservas), .name = "gbReservas", .parent = "TabSheet2", .at = {316, 88, 308, 236},
         .caption = {" Reservas ", " Reservas ", " Reservations "}});
    // The box is filled downwards: pallet buttons from 16 to 38, pallet grid from 40 to 114, box
    // buttons from 118 to 140, box grid from 142 to 208, totals at 214. Making one part higher
    // means moving those below it, within the box's height of 236.
    add(Botao(&T::btnReservaPallet, "btnReservaPallet", "gbReservas", {8, 16, 120, 22},
              {"Reservar Pallet", "Reservar Pallet", "Reserve Pallets"},
              {"Reserva pallets inteiros", "Reserva pallets enteros", "Reserves whole pallets"}, "btnReservaPalletClick"));
    add(Botao(&T::btnExcluiReservaPallet, "btnExcluiReservaPallet", "gbReservas", {132, 16, 120, 22},
              {"Excluir Pallet", "Borrar Pallet", "Release Pallet"},
              {"Exclui o pallet da reserva", "Borra el pallet de la reserva", "Takes the pallet off the reservation"},
              "btnExcluiReservaPalletClick"));
    add({.is = Member(&T::DBGridResrvaPallet), .name = "DBGridResrvaPallet", .parent = "gbReservas",
         .at = {8, 40, 292, 74}, .source = "DS_ReservaPallet", .set = Colunas(kReservaPallet)});
    add(Botao(&T::btnReservaCaixa, "btnReservaCaixa", "gbReservas", {8, 118, 120, 22},
              {"Reservar Caixa", "Reservar Caja", "Reserve Boxes"},
              {"Reserva caixas avulsas", "Reserva cajas sueltas", "Reserves single boxes"}, "btnReservaCaixaClick"));
    add(Botao(&T::btnExcluiReservaCaixa, "btnExcluiReservaCaixa", "gbReservas", {132, 118, 120, 22},
              {"Excluir Caixa", "Borrar Caja", "Release Box"},
              {"Exclui a caixa da reserva", "Borra la caja de la reserva", "Takes the box off the reservation"},
              "btnExcluiReservaCaixaClick"));
    add({.is = Member(&T::DBGridReservaCaixas), .name = "DBGridReservaCaixas", .parent = "gbReservas",
         .at = {8, 142, 292, 66}, .source = "DS_ReservaCaixa", .set = Colunas(kReservaCaixa)});
    // Captions and values are separate labels in pairs: the total's caption ends at 88 and its
    // value starts at 90, the missing caption ends at 210 and its value starts at 212. A longer
    // translation needs both moved.
    add(Rotulo(&T::lblTotalDoItem, "lblTotalDoItem", "gbReservas", {8, 214, 80, 13},
               {"Total do Ítem:", "Total del Ítem:", "Item Total:"}));
    add(Rotulo(&T::lblTotalDoITemValor, "lblTotalDoITemValor", "gbReservas", {90, 214, 50, 13}));
    add(Rotulo(&T::lblFaltam, "lblFaltam", "gbReservas", {160, 214, 50, 13}, {"Faltam:", "Faltan:", "Missing:"}));
    add(Rotulo(&T::lblFaltamValor, "lblFaltamValor", "gbReservas", {212, 214, 50, 13}));

    // Exportação.
    add(Rotulo(&T::lblpesoexpr, "lblpesoexpr", "TabSheetExport", {260, 12, 70, 13}));
    add(Rotulo(&T::lblQuantExpt, "lblQuantExpt", "TabSheetExport", {332, 12, 120, 13}));
    // The three buttons are 80 wide with a gap of 4, hence the lefts 4, 88 and 172.
    add(Botao(&T::btnincluiNEEXP, "btnincluiNEEXP", "Panel5expindireta", {4, 4, 80, 24}, {"Incluir", "Incluir", "Add"},
              {"Inclui Nota Referenciada", "Incluye Nota Referenciada", "Adds a Referenced Invoice"},
              "btnincluiNEEXPClick"));
    add(Botao(&T::btnAlteraItemExp, "btnAlteraItemExp", "Panel5expindireta", {88, 4, 80, 24},
              {"Alterar", "Alterar", "Change"},
              {"Altera Nota Relacionada de exportação", "Altera Nota Relacionada de exportación",
               "Changes the Referenced Export Invoice"},
              "btnAlteraItemExpClick"));
    add(Botao(&T::btnexcluiItemExp, "btnexcluiItemExp", "Panel5expindireta", {172, 4, 80, 24},
              {"Excluir", "Borrar", "Delete"},
              {"Exclui Nota Relacionada de Exportação", "Borra Nota Relacionada de Exportación",
               "Deletes the Referenced Export Invoice"},
              "btnexcluiItemExpClick"));
    // Takes the whole of its group box through alClient, so no bounds are given. Its source and
    // columns are not part of this item either.
    add({.is = Member(&T::cxGridExportacao), .name = "cxGridExportacao", .parent = "GroupBoxExp",
         .align = forms::alClient});
    return itens;
}

// Maps the handler names used in the layout to the form's methods. The table is built on the first
// call and lives until the program ends, so the reference may be kept. It also holds
// b_adicionaClick, b_alteraClick, B_ExcluiClick and PageControl1Change, which no item above names;
// do not trim it to match that list.
const Methods<T>& MetodosCriteriosItem() {
    static const Methods<T> metodos{
        {"b_adicionaClick", &T::b_adicionaClick},
        {"b_alteraClick", &T::b_alteraClick},
        {"B_ExcluiClick", &T::B_ExcluiClick},
        {"DBGrid1DblClick", &T::DBGrid1DblClick},
        {"RBDataProducaoClick", &T::RBDataProducaoClick},
        {"RbDataValidadeClick", &T::RbDataValidadeClick},
        {"btnReservaPalletClick", &T::btnReservaPalletClick},
        {"btnExcluiReservaPalletClick", &T::btnExcluiReservaPalletClick},
        {"btnReservaCaixaClick", &T::btnReservaCaixaClick},
        {"btnExcluiReservaCaixaClick", &T::btnExcluiReservaCaixaClick},
        {"btnincluiNEEXPClick", &T::btnincluiNEEXPClick},
        {"btnAlteraItemExpClick", &T::btnAlteraItemExpClick},
        {"btnexcluiItemExpClick", &T::btnexcluiItemExpClick},
        {"PageControl1Change", &T::PageControl1Change},
    };
    return metodos;
}

}  // namespace pedidos
