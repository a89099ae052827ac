// The item editor's layout: the record editor's toolbar on top, then five
// tabs. "Geral" holds the product, its price table, unit type, shipping
// mode and quantity on the left, the price, totals and stock boxes on the
// right, and the auxiliary quantity, campaign and customer's codes below.
#include "sales/order_detail/tela_digitacao_pedido_item.hpp"

#include <string>
#include <utility>
#include <vector>

#include "sales/order_detail/tela_criterios_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"

namespace pedidos {

namespace {

using namespace forms::layout;
using enum Event;
using T = TF_DigitacaoPedidoDetalheProduto;

// Width of the form; each tab sheet is declared 8 px narrower, at 632. The positions below are
// fixed numbers that don't follow it, and the stock boxes already reach 360 + 264 = 624, so a
// smaller value would cut them off.
constexpr int kLargura = 640;
constexpr const char* kItem = "DSQ_Item_Pedido";

// Makes a caption that belongs to no member of the form class, which is what Of gives in place of
// Member. Code that must show, hide or reword a label needs a declared member instead, as
// lblComissao has. The height is fixed at 13; a longer caption, such as Quantidade Auxiliar,
// passes its own width of 150.
Item Rotulo(std::string nome, std::string pai, int left, int top, Texts texto, int width = 110) {
    return {.is = Of<forms::TLabel>(), .name = std::move(nome), .parent = std::move(pai), .at = {left, top, width, 13},
            .caption = std::move(texto)};
}

// Builds the list in one pass, each parent ahead of the items that name it: PageControl1, then a
// sheet, then its panels, then what is inside them. Keep that order when adding an item, so that a
// parent named by text is already in the list. Member takes a pointer to a member of the class,
// not of an object, so the list can be made before any editor exists.
std::vector<Item> Itens() {
    std::vector<Item> itens;
    // Takes the item by value and moves it in, so a braced list can be written straight at the
    // call. Designators left out keep Item's defaults, and those written must follow the order in
    // which Item declares its fields.
    const auto add = [&itens](Item item) { itens.push_back(std::move(item)); };

    // The base's toolbar and menu, with the editor's handlers.
    add({.is = Inherited(), .name = "B_Novo", .on = {{Click, "B_NovoClick"}}});
    add({.is = Inherited(), .name = "B_Grava", .on = {{Click, "B_GravaClick"}}});
    add({.is = Inherited(), .name = "B_Sair", .on = {{Click, "B_SairClick"}}});
    add({.is = Inherited(), .name = "Novo1", .on = {{Click, "Novo1Click"}}});
    add({.is = Inherited(), .name = "Grava1", .on = {{Click, "Grava1Click"}}});

    add({.is = Member(&T::PageControl1), .name = "PageControl1", .align = forms::alClient,
         .on = {{Change, "PageControl1Change"}}});

    // Geral.
    add({.is = Member(&T::TabSheet1), .name = "TabSheet1", .parent = "PageControl1", .at = {0, 0, kLargura - 8, 330},
         .caption = {"Geral", "General", "General"}});
    add(Rotulo("lblProduto", "TabSheet1", 8, 8, {"Produto", "Producto", "Product"}));
    // Tab numbers count within one parent. On this sheet they run product 0, unit type 1, shipping
    // mode 2, quantity 3, price 4, discount 5, commission 6; inside a panel or on another sheet
    // they start again at 0. A field put in between means renumbering those after it.
    add({.is = Member(&T::Codigo_Produto), .name = "Codigo_Produto", .parent = "TabSheet1", .at = {8, 24, 80, 21},
         .tab = 0, .source = kItem, .field = "CODIGO_PRODUTO",
         .on = {{Enter, "Codigo_ProdutoEnter"}, {Exit, "Codigo_ProdutoExit"}, {KeyDown, "Codigo_ProdutoKeyDown"}}});
    add({.is = Member(&T::B_Produto), .name = "B_Produto", .parent = "TabSheet1", .at = {90, 24, 21, 21},
         .caption = {"..."}, .hint = {"Pesquisa produto", "Busca producto", "Looks the product up"}, .on = {{Click, "B_ProdutoClick"}}});
    add({.is = Member(&T::DBText1), .name = "DBText1", .parent = "TabSheet1", .at = {118, 28, 400, 13}, .source = kItem,
         .field = "NOME"});

    // Hidden at the start, and its label and combo with it, since a child shows only while its
    // parent does. Showing the panel is enough to bring up the group; the other hidden panels work
    // the same way.
    add({.is = Member(&T::pnlTabelaPreco), .name = "pnlTabelaPreco", .parent = "TabSheet1", .at = {8, 50, 420, 44},
         .visible = false});
    add(Rotulo("lblTabelaPreco", "pnlTabelaPreco", 0, 2, {"Tabela de Preço", "Tabla de Precio", "Price Table"}));
    add({.is = Member(&T::cmbTabelaPreco), .name = "cmbTabelaPreco", .parent = "pnlTabelaPreco", .at = {0, 18, 400, 21},
         .tab = 0, .source = kItem, .field = "SEQUENCIAL_TABELA_PRECO", .on = {{Exit, "cmbTabelaPrecoExit"}},
         .set = Set<forms::TDBLookupComboBox>([](forms::TDBLookupComboBox& c) {
             // KeyField is the list's column matched against the item's SEQUENCIAL_TABELA_PRECO,
             // and ListField the column whose text is shown. The user picks a description while
             // the item stores the key.
             c.KeyField = "SEQUENCIAL_TABELA_PRECO";
             c.ListField = "DESCRICAO";
         })});

    add({.is = Member(&T::dbRgTipoUnidadeMedida), .name = "dbRgTipoUnidadeMedida", .parent = "TabSheet1",
         .at = {8, 96, 166, 52}, .tab = 1, .caption = {"Tipo Unidade", "Tipo Unidad", "Unit Type"}, .source = kItem,
         .field = "TIPO_UNIDADE_MEDIDA", .on = {{Click, "dbRgTipoUnidadeMedidaClick"}, {Exit, "dbRgTipoUnidadeMedidaExit"}},
         .set = Set<forms::TDBRadioGroup>([](forms::TDBRadioGroup& g) {
             g.SetItems({"Unidade", "Quilos"});
             g.Columns = 2;
             // Values pair with the items by position: choosing Unidade writes U to
             // TIPO_UNIDADE_MEDIDA, choosing Quilos writes P. Reordering one list without the
             // other would swap the stored meanings.
             g.Values = {"U", "P"};
         })});
    add({.is = Member(&T::AdrockDBRadioGroup2), .name = "AdrockDBRadioGroup2", .parent = "TabSheet1",
         .at = {180, 96, 170, 52}, .tab = 2, .caption = {"Forma Expedição", "Forma Expedición", "Shipping Mode"},
         .source = kItem, .field = "MODO_EMBARQUE", .on = {{Click, "AdrockDBRadioGroup2Click"}},
         .set = Set<forms::TDBRadioGroup>([](forms::TDBRadioGroup& g) {
             g.SetItems({"Leitor", "Manual"});
             g.Columns = 2;
             // L is stored for Leitor and B for Manual; the second code isn't the caption's
             // initial, so it can't be worked out from the text.
             g.Values = {"L", "B"};
         })});

    add(Rotulo("lblQuantidade", "TabSheet1", 8, 154, {"Quantidade", "Cantidad", "Quantity"}));
    // DBEdit2Enter and DBEdit2Exit also serve edtQtdeExpedido and DBEdit10, so a change in either
    // handler reaches all three quantity fields, two of which sit in panels hidden at the start.
    add({.is = Member(&T::DBEdit2), .name = "DBEdit2", .parent = "TabSheet1", .at = {8, 170, 100, 21}, .tab = 3,
         .source = kItem, .field = "QUANTIDADE", .on = {{Enter, "DBEdit2Enter"}, {Exit, "DBEdit2Exit"}}});
    add({.is = Member(&T::DBText5), .name = "DBText5", .parent = "TabSheet1", .at = {112, 174, 70, 13}, .source = kItem,
         .field = "DESC_UNIDADE"});
    add({.is = Member(&T::pnlRefaturamento), .name = "pnlRefaturamento", .parent = "TabSheet1",
         .at = {190, 154, 140, 40}, .visible = false});
    add(Rotulo("lblQtdeExpedido", "pnlRefaturamento", 0, 0, {"Unidades", "Unidades", "Units"}));
    add({.is = Member(&T::edtQtdeExpedido), .name = "edtQtdeExpedido", .parent = "pnlRefaturamento",
         .at = {0, 16, 100, 21}, .tab = 0, .source = kItem, .field = "QUANTIDADE_EXPEDIDO",
         .on = {{Enter, "DBEdit2Enter"}, {Exit, "DBEdit2Exit"}}});

    add(Rotulo("lblUnitario", "TabSheet1", 8, 200, {"Preço Unitário", "Precio Unitario", "Unit Price"}));
    add({.is = Member(&T::DBEdit3), .name = "DBEdit3", .parent = "TabSheet1", .at = {8, 216, 100, 21}, .tab = 4,
         .source = kItem, .field = "VALOR_UNITARIO", .on = {{Exit, "DBEdit3Exit"}, {KeyDown, "DBEdit3KeyDown"}}});
    add({.is = Member(&T::DBEdit5), .name = "DBEdit5", .parent = "TabSheet1", .at = {116, 216, 70, 21}, .tab = 5,
         .visible = false, .source = kItem, .field = "DESCONTO",
         .on = {{Exit, "DBEdit5Exit"}, {KeyDown, "DBEdit5KeyDown"}}});
    add({.is = Member(&T::DBEdit1), .name = "DBEdit1", .parent = "TabSheet1", .at = {194, 216, 70, 21}, .tab = 6,
         .visible = false, .source = kItem, .field = "COMISSAO", .on = {{Exit, "DBEdit1Exit"}}});
    // A member of its own rather than a Rotulo label, because it starts hidden together with
    // DBEdit1 and Rotulo offers neither a visible flag nor a member to reach it by. Showing the
    // commission means turning on both.
    add({.is = Member(&T::lblComissao), .name = "lblComissao", .parent = "TabSheet1", .at = {194, 200, 70, 13},
         .visible = false, .caption = {"Comissão", "Comisión", "Commission"}});
    // Has no caption and no field, so it stays blank until code gives it text. lbMedia, below, is
    // the same.
    add({.is = Member(&T::lb_descricao_preco), .name = "lb_descricao_preco", .parent = "TabSheet1",
         .at = {8, 242, 300, 13}});
    add(Rotulo("lblTotal", "TabSheet1", 340, 200, {"Total Item", "Total Ítem", "Item Total"}));
    add({.is = Member(&T::DBText3), .name = "DBText3", .parent = "TabSheet1", .at = {340, 218, 120, 13}, .source = kItem,
         .field = "VALOR_TOTAL"});
    add(Rotulo("lblTotalPedido", "TabSheet1", 470, 200, {"Total Pedido", "Total Pedido", "Order Total"}));
    add({.is = Member(&T::DBText4), .name = "DBText4", .parent = "TabSheet1", .at = {470, 218, 120, 13},
         .source = kItem, .field = "VALOR_TOTAL_GERAL_PEDIDO"});
    add({.is = Member(&T::lbDescMedia), .name = "lbDescMedia", .parent = "TabSheet1", .at = {340, 244, 120, 13},
         .caption = {"Média", "Promedio", "Average"}});
    add({.is = Member(&T::lbMedia), .name = "lbMedia", .parent = "TabSheet1", .at = {470, 244, 120, 13}});

    // The two stock boxes share a place: units, weight and unit, with a
    // button that reads them again.
    struct Figuras {
        // Each control is given twice: as a pointer to the form's member that is to hold it, and
        // as the name it goes by. The compiler checks the pointer's type but not that the name
        // agrees with it.
        forms::TLabel* T::*unidades;
        const char* nome_unidades;
        forms::TLabel* T::*peso;
        const char* nome_peso;
        forms::TLabel* T::*unidade;
        const char* nome_unidade;
        forms::TSpeedButton* T::*botao;
        const char* nome_botao;
        const char* clique;
    };
    // Fills one stock box with children placed relative to the box. The captions add the box's
    // name to their own, giving lblUnidades_gbEstoqueVirtual and
    // lblUnidades_gbEstoqueDisponibilidade, so that two calls don't produce the same name twice.
    // The lambda holds references to locals such as add, so it must not outlive Itens.
    const auto caixa_estoque = [&](const std::string& caixa, const Figuras& f) {
        add(Rotulo("lblUnidades_" + caixa, caixa, 8, 20, {"Caixas", "Cajas", "Boxes"}, 60));
        // The figures are labels with no source or field. They don't follow the current record by
        // themselves; code has to write them, and they start empty.
        add({.is = Member(f.unidades), .name = f.nome_unidades, .parent = caixa, .at = {80, 20, 100, 13}});
        add(Rotulo("lblPeso_" + caixa, caixa, 8, 40, {"Peso", "Peso", "Weight"}, 60));
        add({.is = Member(f.peso), .name = f.nome_peso, .parent = caixa, .at = {80, 40, 100, 13}});
        add({.is = Member(f.unidade), .name = f.nome_unidade, .parent = caixa, .at = {184, 40, 40, 13}});
        add({.is = Member(f.botao), .name = f.nome_botao, .parent = caixa, .at = {8, 60, 120, 22},
             .caption = {"Atualizar", "Actualizar", "Refresh"},
             .hint = {"Atualizar Situação do Cliente", "Actualizar Situación del Cliente", "Refreshes the figures"},
             .on = {{Click, f.clique}}});
    };
    // This box and the next have the same rectangle, {360, 50, 264, 90}. This one starts visible
    // and the other hidden; code that shows the second has to hide the first, or one would cover
    // the other.
    add({.is = Member(&T::gbEstoqueVirtual), .name = "gbEstoqueVirtual", .parent = "TabSheet1",
         .at = {360, 50, 264, 90}, .caption = {"Estoque Comercial", "Stock Comercial", "Commercial Stock"}});
    // The values follow the order of the fields in Figuras. The three label pointers have one
    // type, so swapping two of them compiles and puts the weight where the units belong.
    caixa_estoque("gbEstoqueVirtual", {&T::lbEstoqueCaixa, "lbEstoqueCaixa", &T::lbEstoquePeso, "lbEstoquePeso",
                                       &T::lbEstoqueUnidade, "lbEstoqueUnidade", &T::btnAtualizaEstoque,
                                       "btnAtualizaEstoque", "btnAtualizaEstoqueClick"});
    add({.is = Member(&T::gbEstoqueDisponibilidade), .name = "gbEstoqueDisponibilidade", .parent = "TabSheet1",
         .at = {360, 50, 264, 90}, .visible = false,
         .caption = {"Estoque Vendas (Cota)", "Stock Ventas (Cuota)", "Sales Stock (Quota)"}});
    caixa_estoque("gbEstoqueDisponibilidade", {&T::lbDisponivel, "lbDisponivel", &T::lbDisponivelPeso,
                                               "lbDisponivelPeso", &T::lbDisponivelUnidade, "lbDisponivelUnidade",
                                               &T::SpeedButton1, "SpeedButton1", "SpeedButton1Click"});

    add({.is = Member(&T::pnlItemPedidoQtdeAuxiliar), .name = "pnlItemPedidoQtdeAuxiliar", .parent = "TabSheet1",
         .at = {8, 262, 200, 40}, .visible = false});
    add(Rotulo("lblQtdeAuxiliar", "pnlItemPedidoQtdeAuxiliar", 0, 0,
               {"Quantidade Auxiliar", "Cantidad Auxiliar", "Auxiliary Quantity"}, 150));
    add({.is = Member(&T::DBEdit10), .name = "DBEdit10", .parent = "pnlItemPedidoQtdeAuxiliar", .at = {0, 16, 100, 21},
         .tab = 0, .source = kItem, .field = "QUANTIDADE_AUXILIAR",
         .on = {{Enter, "DBEdit2Enter"}, {Exit, "DBEdit2Exit"}}});
    // The three blocks of the bottom row are 200 px wide with 8 px between them: 8 to 208, 216 to
    // 416, 424 to 624. This middle one is the one that starts visible.
    add({.is = Member(&T::PnlItemPedidoCampanhaFIFO), .name = "PnlItemPedidoCampanhaFIFO", .parent = "TabSheet1",
         .at = {216, 262, 200, 40}});
    add(Rotulo("lblCampanha", "PnlItemPedidoCampanhaFIFO", 0, 0, {"Campanha FIFO", "Campaña FIFO", "FIFO Campaign"}));
    // The spelling edtI_CamanhaFIFO runs through the member, the control's name, both event names
    // and the handler table. The names are matched as text, so a rename has to cover them all.
    add({.is = Member(&T::edtI_CamanhaFIFO), .name = "edtI_CamanhaFIFO", .parent = "PnlItemPedidoCampanhaFIFO",
         .at = {0, 16, 70, 21}, .tab = 0, .source = kItem, .field = "ID_CAMPANHA_FIFO",
         .on = {{Exit, "edtI_CamanhaFIFOExit"}, {KeyDown, "edtI_CamanhaFIFOKeyDown"}}});
    add({.is = Member(&T::B_Campanha), .name = "B_Campanha", .parent = "PnlItemPedidoCampanhaFIFO",
         .at = {72, 16, 21, 21}, .caption = {"..."},
         .hint = {"Pesquisa Campanha FIFO", "Busca Campaña FIFO", "Looks the FIFO campaign up"},
         .on = {{Click, "B_CampanhaClick"}}});
    add({.is = Of<forms::TDBText>(), .name = "DBTextCampanha", .parent = "PnlItemPedidoCampanhaFIFO",
         .at = {98, 20, 100, 13}, .source = kItem, .field = "DESCRICAO_CAMPANHA"});
    add({.is = Member(&T::pnlProdutoCliente), .name = "pnlProdutoCliente", .parent = "TabSheet1",
         .at = {424, 262, 200, 70}, .visible = false});
    add(Rotulo("lblItemPedidoCliente", "pnlProdutoCliente", 0, 0,
               {"Item Pedido Cliente", "Ítem Pedido Cliente", "Customer Order Item"}, 150));
    add({.is = Member(&T::edtItemPedidoCliente), .name = "edtItemPedidoCliente", .parent = "pnlProdutoCliente",
         .at = {0, 14, 100, 21}, .tab = 0, .source = kItem, .field = "CODIGO_ITEM_PEDIDO_CLIENTE"});
    add(Rotulo("lblCodigoProdutoCliente", "pnlProdutoCliente", 0, 38,
               {"Produto Cliente", "Producto Cliente", "Customer Product"}, 150));
    add({.is = Member(&T::edtCodigoProdutoCliente), .name = "edtCodigoProdutoCliente", .parent = "pnlProdutoCliente",
         .at = {0, 52, 100, 21}, .tab = 1, .source = kItem, .field = "CODIGO_PRODUTO_CLIENTE"});

    // Critério Expedição.
    add({.is = Member(&T::TabSheet2), .name = "TabSheet2", .parent = "PageControl1", .at = {0, 0, kLargura - 8, 330},
         .caption = {"Critério Expedição", "Criterio Expedición", "Shipping Criterion"}});
    add({.is = Member(&T::DBCheckBox1), .name = "DBCheckBox1", .parent = "TabSheet2", .at = {8, 8, 220, 17},
         .caption = {"Permite Carregar Produção Dia", "Permite Cargar Producción Día", "Day's Production May Load"},
         .source = kItem, .field = "PERMITE_CARREGAR_PRODUCAO_DIA",
         .set = Set<forms::TDBCheckBox>([](forms::TDBCheckBox& c) {
             // The tick is exchanged with PERMITE_CARREGAR_PRODUCAO_DIA as the text 1 or 0, so
             // code that reads the field must compare with these values. DBCheckBox2 does the same
             // with DESATIVAR_CONTRATO.
             c.ValueChecked = "1";
             c.ValueUnchecked = "0";
         })});
    add({.is = Member(&T::pnlDesativarValidacaoOrdemVenda), .name = "pnlDesativarValidacaoOrdemVenda",
         .parent = "TabSheet2", .at = {240, 4, 300, 24}, .visible = false});
    add({.is = Member(&T::DBCheckBox2), .name = "DBCheckBox2", .parent = "pnlDesativarValidacaoOrdemVenda",
         .at = {0, 4, 290, 17},
         .caption = {"Desativar Validação da Ordem de Venda", "Desactivar Validación de la Orden de Venta",
                     "Switch the Sales Order Check Off"},
         .source = kItem, .field = "DESATIVAR_CONTRATO", .on = {{Click, "DBCheckBox2Click"}},
         .set = Set<forms::TDBCheckBox>([](forms::TDBCheckBox& c) {
             c.ValueChecked = "1";
             c.ValueUnchecked = "0";
         })});
    add({.is = Member(&T::Label18), .name = "Label18", .parent = "TabSheet2", .at = {8, 36, 100, 13},
         .caption = {"Ordem Venda", "Orden Venta", "Sales Order"}});
    add({.is = Member(&T::DBEdit9), .name = "DBEdit9", .parent = "TabSheet2", .at = {110, 32, 70, 21},
         .source = kItem, .field = "ID_ORDEM_VENDA"});
    add({.is = Member(&T::b_OrdemVenda), .name = "b_OrdemVenda", .parent = "TabSheet2", .at = {182, 32, 21, 21}, .caption = {"..."}});
    add({.is = Member(&T::DBText9), .name = "DBText9", .parent = "TabSheet2", .at = {210, 36, 300, 13},
         .source = kItem, .field = "DESC_ORDEM_VENDA"});
    add({.is = Member(&T::Label28), .name = "Label28", .parent = "TabSheet2", .at = {8, 62, 100, 13},
         .caption = {"Mercado Destino", "Mercado Destino", "Destination Market"}});
    add({.is = Member(&T::dbedtDestinoAbate), .name = "dbedtDestinoAbate", .parent = "TabSheet2", .at = {110, 58, 70, 21},
         .source = kItem, .field = "ID_DESTINO_ABATE"});
    add({.is = Member(&T::btnDestinoAbate), .name = "btnDestinoAbate", .parent = "TabSheet2", .at = {182, 58, 21, 21}, .caption = {"..."}});
    add({.is = Member(&T::DBText15), .name = "DBText15", .parent = "TabSheet2", .at = {210, 62, 300, 13},
         .source = kItem, .field = "DESCRICAO_DESTINO_ABATE"});
    // Places one of the row's three buttons; the left edge moves in steps of 84, the width of 80
    // and a gap of 4. membro is auto, so a button of a different class still fits. The click names
    // passed in are absent from metodos below, so look for them among the entries joined from
    // MetodosCriteriosItem.
    const auto criterio = [&](auto membro, std::string nome, int left, Texts texto, Texts dica, std::string clique) {
        add({.is = Member(membro), .name = std::move(nome), .parent = "TabSheet2", .at = {left, 90, 80, 25},
             .caption = std::move(texto), .hint = std::move(dica), .on = {{Click, std::move(clique)}}});
    };
    criterio(&T::B_Adiciona, "B_Adiciona", 8, {"Incluir", "Incluir", "Add"},
             {"Inclui Itens Pedido", "Incluye Ítems Pedido", "Adds a Shipping Criterion"}, "b_adicionaClick");
    criterio(&T::B_Altera, "B_Altera", 92, {"Alterar", "Alterar", "Change"},
             {"Altera Itens Pedido", "Altera Ítems Pedido", "Changes the Shipping Criterion"}, "b_alteraClick");
    criterio(&T::B_Exclui, "B_Exclui", 176, {"Excluir", "Borrar", "Delete"},
             {"Exclui Itens Pedido", "Borra Ítems Pedido", "Deletes the Shipping Criterion"}, "B_ExcluiClick");

    // Critério Faturamento.
    add({.is = Member(&T::TabSheet3), .name = "TabSheet3", .parent = "PageControl1", .at = {0, 0, kLargura - 8, 330},
         .caption = {"Critério Faturamento", "Criterio Facturación", "Billing Criterion"}});
    add(Rotulo("lblProdutoFaturamento", "TabSheet3", 8, 12, {"Produto", "Producto", "Product"}));
    // The billing product, unit, quantity and value are fields separate from CODIGO_PRODUTO,
    // QUANTIDADE and VALOR_UNITARIO on the first tab, and nothing in this layout ties one set to
    // the other.
    add({.is = Member(&T::DBEdit4), .name = "DBEdit4", .parent = "TabSheet3", .at = {120, 8, 80, 21}, .tab = 0,
         .source = kItem, .field = "CODIGO_PRODUTO_FATURAMENTO"});
    add({.is = Member(&T::b_DescFaturamento), .name = "b_DescFaturamento", .parent = "TabSheet3",
         .at = {202, 8, 21, 21}, .caption = {"..."},
         .hint = {"Pesquisa produto de faturamento", "Busca producto de facturación", "Looks the billing product up"}});
    add({.is = Member(&T::DBText6), .name = "DBText6", .parent = "TabSheet3", .at = {230, 12, 380, 13},
         .source = kItem, .field = "NOME_PRODUTO_FATURAMENTO"});
    add(Rotulo("lblUnidadeFaturamento", "TabSheet3", 8, 38, {"Unidade", "Unidad", "Unit"}));
    add({.is = Member(&T::DBEdit6), .name = "DBEdit6", .parent = "TabSheet3", .at = {120, 34, 80, 21}, .tab = 1,
         .source = kItem, .field = "UNIDADE_MEDIDA_FATURAMENTO",
         .set = Set<forms::TDBEdit>([](forms::TDBEdit& e) { e.CharCase = forms::ecUpperCase; })});
    add({.is = Member(&T::btnUnidade), .name = "btnUnidade", .parent = "TabSheet3", .at = {202, 34, 21, 21},
         .caption = {"..."}, .hint = {"Pesquisa unidade", "Busca unidad", "Looks the unit up"}});
    add({.is = Member(&T::DBText7), .name = "DBText7", .parent = "TabSheet3", .at = {230, 38, 380, 13},
         .source = kItem, .field = "DESC_UNIDADE_MEDIDA_FAT"});
    add(Rotulo("lblQuantidadeFaturamento", "TabSheet3", 8, 64, {"Quantidade", "Cantidad", "Quantity"}));
    add({.is = Member(&T::DBEdit7), .name = "DBEdit7", .parent = "TabSheet3", .at = {120, 60, 100, 21}, .tab = 2,
         .source = kItem, .field = "QUANTIDADE_FATURAMENTO", .on = {{Exit, "DBEdit7Exit"}}});
    add(Rotulo("lblValorFaturamento", "TabSheet3", 8, 90, {"Valor Unitário", "Valor Unitario", "Unit Value"}));
    add({.is = Member(&T::DBEdit8), .name = "DBEdit8", .parent = "TabSheet3", .at = {120, 86, 100, 21}, .tab = 3,
         .source = kItem, .field = "VALOR_UNITARIO_FATURAMENTO", .on = {{Exit, "DBEdit8Exit"}}});
    add(Rotulo("lblTotalFaturamento", "TabSheet3", 8, 116, {"Valor Total", "Valor Total", "Total Value"}));
    add({.is = Member(&T::DBText8), .name = "DBText8", .parent = "TabSheet3", .at = {120, 116, 120, 13},
         .source = kItem, .field = "VALOR_TOTAL_FATURAMENTO"});

    // Observação.
    add({.is = Member(&T::tabObs), .name = "tabObs", .parent = "PageControl1", .at = {0, 0, kLargura - 8, 330},
         .caption = {"Observação", "Observación", "Notes"}});
    add({.is = Member(&T::DBMemo1), .name = "DBMemo1", .parent = "tabObs", .align = forms::alClient, .source = kItem,
         .field = "OBSERVACAO"});

    // Exportação.
    add({.is = Member(&T::TabSheetExport), .name = "TabSheetExport", .parent = "PageControl1",
         .at = {0, 0, kLargura - 8, 330}, .caption = {"Exportação", "Exportación", "Export"},
         .set = Set<forms::TTabSheet>([](forms::TTabSheet& t) { t.TabVisible = false; })});
    // Everything from here down to the criteria items sits on a sheet whose TabVisible the setter
    // above turns off, so its tab isn't offered until code turns it on. TabVisible governs the tab
    // itself, apart from the visible flag used on panels.
    add(Rotulo("lblDrawnback", "TabSheetExport", 8, 12, {"Drawback", "Drawback", "Drawback"}));
    add({.is = Member(&T::DBEditdrAWN), .name = "DBEditdrAWN", .parent = "TabSheetExport", .at = {120, 8, 120, 21},
         .source = kItem, .field = "NUMERO_DRAWNBACK"});
    // Hidden on its own account as well, so the drawback number can be offered without it. To see
    // this box, both the tab and the box have to be turned on.
    add({.is = Member(&T::GroupBoxExp), .name = "GroupBoxExp", .parent = "TabSheetExport", .at = {8, 40, 600, 200},
         .visible = false,
         .caption = {"Nota Entrada Referenciada (Exportação Indireta)", "Nota Entrada Referenciada (Exportación Indirecta)",
                     "Referenced Inbound Invoice (Indirect Export)"}});
    add({.is = Member(&T::Panel5expindireta), .name = "Panel5expindireta", .parent = "GroupBoxExp",
         .at = {0, 0, 600, 32}, .align = forms::alTop});
    // They go in last, so any of them may name a sheet or panel declared above as its parent. Each
    // is moved rather than copied, which may leave emptied items in the sequence it came from;
    // nothing here uses that sequence again.
    for (Item& item : ItensCriteriosItem()) add(std::move(item));
    return itens;
}

}  // namespace

// The declaration is a function-local static, built on the first call and shared by later ones, so
// Itens runs once and the reference stays valid until the program ends. It is const: a change for
// one editor, such as showing a panel, belongs to that form's controls, not here.
const Screen& DeclaracaoDigitacaoPedidoItem() {
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoDetalheProduto",
                 .caption = {"Detalhe Itens", "Detalle Ítems", "Item Detail"},
                 .at = {0, 0, kLargura, 440},
                 .on = {{Create, "FormCreate"},
                        {Show, "FormShow"},
                        {Close, "FormClose"},
                        {Destroy, "FormDestroy"},
                        {KeyPress, "FormKeyPress"}}},
        .items = Itens(),
        .translation = {.name = "siLang_F_DigitacaoPedidoDetalheProduto"}};
    return tela;
}

// Connects the names written in .on with the form's methods. A method that doesn't exist fails to
// compile, but a name in .on with no entry here does not, so a new event needs both lines. A
// handler shared by several controls, such as DBEdit2Exit, is listed once.
const Methods<TF_DigitacaoPedidoDetalheProduto>& MetodosDigitacaoPedidoItem() {
    static const Methods<T> metodos{
        {"FormCreate", &T::FormCreate},
        {"FormShow", &T::FormShow},
        {"FormClose", &T::FormClose},
        {"FormDestroy", &T::FormDestroy},
        {"FormKeyPress", &T::FormKeyPress},
        {"B_NovoClick", &T::B_NovoClick},
        {"B_GravaClick", &T::B_GravaClick},
        {"B_SairClick", &T::B_SairClick},
        {"Novo1Click", &T::Novo1Click},
        {"Grava1Click", &T::Grava1Click},
        {"AdrockDBRadioGroup2Click", &T::AdrockDBRadioGroup2Click},
        {"Codigo_ProdutoEnter", &T::Codigo_ProdutoEnter},
        {"Codigo_ProdutoExit", &T::Codigo_ProdutoExit},
        {"Codigo_ProdutoKeyDown", &T::Codigo_ProdutoKeyDown},
        {"B_ProdutoClick", &T::B_ProdutoClick},
        {"dbRgTipoUnidadeMedidaClick", &T::dbRgTipoUnidadeMedidaClick},
        {"dbRgTipoUnidadeMedidaExit", &T::dbRgTipoUnidadeMedidaExit},
        {"DBEdit2Enter", &T::DBEdit2Enter},
        {"DBEdit2Exit", &T::DBEdit2Exit},
        {"DBEdit3Exit", &T::DBEdit3Exit},
        {"DBEdit3KeyDown", &T::DBEdit3KeyDown},
        {"DBEdit5Exit", &T::DBEdit5Exit},
        {"DBEdit5KeyDown", &T::DBEdit5KeyDown},
        {"DBEdit1Exit", &T::DBEdit1Exit},
        {"cmbTabelaPrecoExit", &T::cmbTabelaPrecoExit},
        {"btnAtualizaEstoqueClick", &T::btnAtualizaEstoqueClick},
        {"SpeedButton1Click", &T::SpeedButton1Click},
        {"B_CampanhaClick", &T::B_CampanhaClick},
        {"edtI_CamanhaFIFOExit", &T::edtI_CamanhaFIFOExit},
        {"edtI_CamanhaFIFOKeyDown", &T::edtI_CamanhaFIFOKeyDown},
        {"DBEdit7Exit", &T::DBEdit7Exit},
        {"DBEdit8Exit", &T::DBEdit8Exit},
        {"DBCheckBox2Click", &T::DBCheckBox2Click},
    };
    // Joins the editor's handlers with those of the shipping criteria, the editor's first. The
    // lambda runs once, on the first call, and can read metodos without capturing it because
    // metodos is static.
    static const Methods<T> todos = [] {
        Methods<T> junta = metodos;
        // Begin and end come from two separate calls, so both have to refer to the same container;
        // that holds as long as MetodosCriteriosItem returns a reference to one lasting list. Were
        // it to return by value, the pair would not form a range.
        junta.insert(junta.end(), MetodosCriteriosItem().begin(), MetodosCriteriosItem().end());
        return junta;
    }();
    return todos;
}

}  // namespace pedidos
