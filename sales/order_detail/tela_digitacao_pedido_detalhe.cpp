// The order detail's layout, top to bottom: the order title, the sales
// region, company and dates, the section, the return invoice, delivery date,
// category and commercial terms, the customer and representative, the sales
// team (the customer's situation and the registry check on the right), the
// tabs, and the four observation boxes at the bottom.
#include "sales/order_detail/tela_digitacao_pedido_detalhe.hpp"

#include <string>
#include <utility>
#include <vector>

#include "sales/order_detail/tela_situacao_cliente.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"

namespace pedidos {

namespace {

using namespace forms::layout;
using enum Event;
using T = TF_DigitacaoPedidoDetalhe;

// The widths hang together: the screen's 1000 less the 300 of the situation panel on the right
// leaves 700 for the header rows. Change the first two and the third follows, but the lefts and
// widths written as plain numbers inside the rows do not.
constexpr int kLarguraTela = 1000;
constexpr int kLarguraDireita = 300;
constexpr int kLarguraCabecalho = kLarguraTela - kLarguraDireita;
// Order title, region and dates, parties, delivery date and commercial terms.
constexpr int kAlturaCabecalho = 30 + 44 + 52 + 136;

// A caption on the left of a row.
Item Rotulo(std::string nome, std::string pai, int left, int top, Texts texto, int width = 128) {
    // A label given by type alone, without a form member behind it, so code that must change such
    // a caption at run time has no field to reach it through. The default width of 128 ends a
    // label placed at 8 at 136, just before the code fields at 140.
    return {.is = Of<forms::TLabel>(), .name = std::move(nome), .parent = std::move(pai), .at = {left, top, width, 13},
            .caption = std::move(texto)};
}

// A header code field with its search button and its description: the
// field at 120, the button beside it, the description after.
void LinhaCodigo(std::vector<Item>& itens, const std::string& pai, int top, Texts texto, Item campo, Item botao,
                 Item descricao) {
    // The label takes its name from the field, DBEdit5 giving lblDBEdit5, so it has to be built
    // before campo is moved into the list further down. The 4 added to top centres a caption 13
    // high on a field 21 high: (21 - 13) / 2 = 4.
    itens.push_back(Rotulo("lbl" + campo.name, pai, 8, top + 4, std::move(texto)));
    // Parent and bounds are set here for the three items, overwriting whatever the caller put
    // there; callers give just the binding, tab order and events. Across the row the field runs
    // from 140 to 210, the button from 212 to 233 and the description from 238 to 658, inside a
    // header 700 wide.
    campo.parent = pai;
    campo.at = {140, top, 70, 21};
    botao.parent = pai;
    botao.at = {212, top, 21, 21};
    descricao.parent = pai;
    descricao.at = {238, top + 4, 420, 13};
    itens.push_back(std::move(campo));
    itens.push_back(std::move(botao));
    itens.push_back(std::move(descricao));
}

// The description half of a LinhaCodigo row, bound to the order's own dataset. It has no parent or
// bounds until LinhaCodigo fills them in, so pushed by itself it would have no place on the
// screen.
Item Descricao(Kind is, std::string nome, std::string campo) {
    return {.is = std::move(is), .name = std::move(nome), .source = "DS_MainTable", .field = std::move(campo)};
}

// A setter that replaces the label's whole style set with bold, so a style set earlier is lost
// rather than added to.
std::function<void(forms::TComponent&)> Negrito() {
    return Set<forms::TLabel>([](forms::TLabel& l) { l.Font.Style = forms::TFontStyles{forms::fsBold}; });
}

// Builds the screen's items in one flat list, linked by parent names. Order carries meaning:
// containers come before their contents, and panels docked to the same side all start at 0, 0, so
// their place in the list is the one thing here that tells which comes first. Moving a block moves
// it on the screen.
std::vector<Item> Itens() {
    std::vector<Item> itens;
    const auto add = [&itens](Item item) { itens.push_back(std::move(item)); };

    // The base's toolbar: the close button after B_Sair; the base's
    // handlers replaced by the screen's.
    add({.is = Inherited(), .name = "B_Novo", .on = {{Click, "B_NovoClick"}}});
    add({.is = Inherited(), .name = "B_Grava", .on = {{Click, "B_GravaClick"}}});
    add({.is = Inherited(), .name = "B_Sair", .on = {{Click, "B_SairClick"}}});
    add({.is = Member(&T::B_FecharPedido), .name = "B_FecharPedido", .parent = "ToolBar1",
         .caption = {"&Fechar", "&Cerrar", "C&lose"}, .hint = {"Fechar Pedido", "Cerrar Pedido", "Close Order"},
         .on = {{Click, "B_FecharPedidoClick"}}});

    // The header, stacked.
    add({.is = Of<forms::TPanel>(), .name = "Panel_Abaixo_DbEdits", .at = {0, 0, kLarguraTela, kAlturaCabecalho},
         .align = forms::alTop});
    // The customer's situation and the registry check, right of the header.
    add({.is = Of<forms::TPanel>(), .name = "pnlLadoSituacao", .parent = "Panel_Abaixo_DbEdits",
         .at = {0, 0, kLarguraDireita, kAlturaCabecalho}, .align = forms::alRight});
    // Inside the side panel's frame.
    ItensSituacaoCliente(itens, "pnlLadoSituacao", kLarguraDireita - 2);
    // Placed under the situation group as that one grows (AjustaPainelSituacaoCliente).
    add({.is = Member(&T::gbConsultaSefaz), .name = "gbConsultaSefaz", .parent = "pnlLadoSituacao",
         .at = {1, 168, kLarguraDireita - 2, 64},
         .caption = {"Situação Cliente Sefaz", "Situación Cliente Sefaz", "Customer Tax Registry Situation"}});
    // The group is 64 high: this text takes 18 to 34 and the button below it 36 to 61. The caption
    // is given in one language, unlike the button's three.
    add({.is = Member(&T::txtSituacaoConsultaSefaz), .name = "txtSituacaoConsultaSefaz", .parent = "gbConsultaSefaz",
         .at = {8, 18, 280, 16}, .caption = {"CONSULTAR SINTEGRA"}, .set = Negrito()});
    add({.is = Member(&T::btnHabilitaPedido), .name = "btnHabilitaPedido", .parent = "gbConsultaSefaz",
         .at = {8, 36, 140, 25}, .caption = {"&Habilitar Pedido", "&Habilitar Pedido", "&Enable Order"},
         .on = {{Click, "btnHabilitaPedidoClick"}}});

    // The first of the stacked header rows. The rows that start visible are 30, 44, 52 and 136
    // high, 262 together, which is exactly kAlturaCabecalho; a change to one of these heights must
    // be made in that sum too, or the last row is cut or a gap opens.
    add({.is = Member(&T::Panel7), .name = "Panel7", .parent = "Panel_Abaixo_DbEdits",
         .at = {0, 0, kLarguraCabecalho, 30}, .align = forms::alTop});
    add({.is = Member(&T::lblPedido), .name = "lblPedido", .parent = "Panel7", .at = {8, 8, 50, 16},
         .caption = {"Pedido", "Pedido", "Order"}, .set = Negrito()});
    add({.is = Member(&T::DBText13), .name = "DBText13", .parent = "Panel7", .at = {64, 8, 100, 16},
         .source = "DS_MainTable", .field = "NUMERO_PEDIDO", .set = Negrito()});
    // Shows the order's state as text from the dataset. The background colour is not set here, so
    // until it is given one the white text has no contrast of its own.
    add({.is = Member(&T::txtSituacaoPedido), .name = "txtSituacaoPedido", .parent = "Panel7",
         .at = {180, 6, 160, 18}, .source = "DS_MainTable", .field = "SITUACAO_PED",
         .set = Set<forms::TDBText>([](forms::TDBText& t) {
             // White bold on the state's colour (atualizaCorSituacaoPedido).
             t.Font.Style = forms::TFontStyles{forms::fsBold};
             t.Font.Color = forms::clWhite;
             // The label must paint its own background. Left transparent, it would show the panel
             // behind it and the state's colour would not be seen.
             t.Transparent = false;
         })});

    // Mind the names: Panel_Agente_Cliente is this row of region, company and dates, while
    // Panel_AgenteCliente, without the second underscore, holds the agent and customer codes.
    // Children find their parent by this text, so mixing them up puts a control in the wrong row.
    add({.is = Member(&T::Panel_Agente_Cliente), .name = "Panel_Agente_Cliente", .parent = "Panel_Abaixo_DbEdits",
         .at = {0, 0, kLarguraCabecalho, 44}, .align = forms::alTop});
    add(Rotulo("lblRegiaoVenda", "Panel_Agente_Cliente", 8, 4, {"Região de Venda", "Región de Venta", "Sales Region"}));
    add({.is = Member(&T::DBTextRegiaoVenda), .name = "DBTextRegiaoVenda", .parent = "Panel_Agente_Cliente",
         .at = {8, 22, 200, 13}, .source = "DS_MainTable", .field = "REGIAO_VENDA"});
    add(Rotulo("lblEmpresa", "Panel_Agente_Cliente", 220, 4, {"Empresa", "Empresa", "Company"}));
    // The company name comes from its own query, DsQ_Empresa, unlike the other texts of this row,
    // which read the order's dataset.
    add({.is = Member(&T::DBTextEmpresa), .name = "DBTextEmpresa", .parent = "Panel_Agente_Cliente",
         .at = {220, 22, 250, 13}, .source = "DsQ_Empresa", .field = "RAZAO_SOCIAL"});
    // The narrower width keeps the two date captions apart: with the default 128 this one would
    // reach 608 and run over the next, which starts at 570.
    add(Rotulo("lblData", "Panel_Agente_Cliente", 480, 4, {"Data", "Fecha", "Date"}, 60));
    add({.is = Member(&T::DBTextDataEmissao), .name = "DBTextDataEmissao", .parent = "Panel_Agente_Cliente",
         .at = {480, 22, 80, 13}, .source = "DS_MainTable", .field = "DATA_EMISSAO"});
    add(Rotulo("lblCriacao", "Panel_Agente_Cliente", 570, 4, {"Criação", "Creación", "Created"}, 60));
    add({.is = Member(&T::DBTextCriacao), .name = "DBTextCriacao", .parent = "Panel_Agente_Cliente",
         .at = {570, 22, 125, 13}, .source = "DS_MainTable", .field = "DATA_CRIACAO"});

    // Starts hidden, and its 28 are not counted in kAlturaCabecalho. Code that shows it must make
    // the header 28 higher, 262 becoming 290, or the rows below are pushed past the header's edge.
    // The same holds for Panel_Secao.
    add({.is = Member(&T::Panel_EquipeVenda), .name = "Panel_EquipeVenda", .parent = "Panel_Abaixo_DbEdits",
         .at = {0, 0, kLarguraCabecalho, 28}, .align = forms::alTop, .visible = false});
    // The team code can be left by keyboard, by leaving the field or through the search button,
    // and all three are wired here by name to the form's handlers.
    LinhaCodigo(itens, "Panel_EquipeVenda", 3, {"Equipe de Venda", "Equipo de Venta", "Sales Team"},
                {.is = Member(&T::dbEquipeVenda), .name = "dbEquipeVenda", .tab = 0, .source = "DS_MainTable",
                 .field = "CODIGO_EQUIPE_VENDA",
                 .on = {{KeyDown, "dbEquipeVendaKeyDown"}, {Exit, "dbEquipeVendaExit"}}},
                {.is = Member(&T::b_EquipeVenda), .name = "b_EquipeVenda", .on = {{Click, "b_EquipeVendaClick"}}},
                Descricao(Member(&T::DBTextEquipeVenda), "DBTextEquipeVenda", "DESCRICAO_EQUIPE_VENDA"));

    add({.is = Member(&T::Panel_AgenteCliente), .name = "Panel_AgenteCliente", .parent = "Panel_Abaixo_DbEdits",
         .at = {0, 0, kLarguraCabecalho, 52}, .align = forms::alTop});
    // The agent and customer rows wire a key handler on the field but no click on the search
    // button, and the handler table has no entry for b_representante or B_Cliente. Do not look for
    // the buttons' action through that table.
    LinhaCodigo(itens, "Panel_AgenteCliente", 3, {"Agente", "Agente", "Agent"},
                {.is = Member(&T::DBEdit1), .name = "DBEdit1", .tab = 0, .source = "DS_MainTable",
                 .field = "CODIGO_ENTIDADE_REPRESENTANTE", .on = {{KeyDown, "DBEdit1KeyDown"}}},
                {.is = Member(&T::b_representante), .name = "b_representante"},
                Descricao(Member(&T::DBTextRepresentante), "DBTextRepresentante", "NOME_FANTASIA_REPRESENTANTE"));
    // The second row starts 24 below the first and ends at 27 + 21 = 48, inside the panel's 52.
    // Its tab position of 1 takes the focus from the agent to the customer.
    LinhaCodigo(itens, "Panel_AgenteCliente", 27, {"Cliente", "Cliente", "Customer"},
                {.is = Member(&T::DBEdit4), .name = "DBEdit4", .tab = 1, .source = "DS_MainTable",
                 .field = "CODIGO_ENTIDADE_CLIENTE", .on = {{KeyDown, "DBEdit4KeyDown"}}},
                {.is = Member(&T::B_Cliente), .name = "B_Cliente"},
                Descricao(Member(&T::DBTextCliente), "DBTextCliente", "NOME_CLIENTE"));

    // Stacked below the agent and customer when shown. It starts hidden, so a screen without a
    // section keeps its place closed up.
    add({.is = Member(&T::Panel_Secao), .name = "Panel_Secao", .parent = "Panel_Abaixo_DbEdits",
         .at = {0, 0, kLarguraCabecalho, 28}, .align = forms::alTop, .visible = false});
    LinhaCodigo(itens, "Panel_Secao", 3, {"Seção", "Sección", "Section"},
                {.is = Member(&T::DBEdit9), .name = "DBEdit9", .tab = 0, .source = "DS_MainTable",
                 .field = "ID_SECAO_COMERCIAL", .on = {{KeyDown, "DBEdit9KeyDown"}, {Exit, "DBEdit9Exit"}}},
                {.is = Member(&T::b_secao), .name = "b_secao", .on = {{Click, "b_secaoClick"}}},
                Descricao(Member(&T::DBTextSecao), "DBTextSecao", "DESCRICAO_SECAO_COMERCIAL"));

    // Holds three stacked parts. The height of 136 is the delivery date's 28 plus the 108 of
    // Panel4; the return invoice row is not counted because it starts hidden. Showing it takes 164
    // here and 28 more in the header around it.
    add({.is = Member(&T::Panel_Categoria_Tabela_Condi_Esp), .name = "Panel_Categoria_Tabela_Condi_Esp",
         .parent = "Panel_Abaixo_DbEdits", .at = {0, 0, kLarguraCabecalho, 136}, .align = forms::alTop});
    add({.is = Member(&T::pnlNotaDevolucao), .name = "pnlNotaDevolucao", .parent = "Panel_Categoria_Tabela_Condi_Esp",
         .at = {0, 0, kLarguraCabecalho, 28}, .align = forms::alTop, .visible = false});
    // The field holds the key of the return invoice and the description shows DESC_ENTRADA_DEV.
    // Neither the field nor the button has an event in this declaration.
    LinhaCodigo(itens, "pnlNotaDevolucao", 3, {"Chave Nota Devolução", "Clave Nota Devolución", "Return Invoice Key"},
                {.is = Member(&T::DBNotaDevolucao), .name = "DBNotaDevolucao", .tab = 0, .source = "DS_MainTable",
                 .field = "NOTA_DEVOLUCAO"},
                {.is = Member(&T::b_nota_dev), .name = "b_nota_dev"},
                Descricao(Member(&T::DBTextNotaDevolucao), "DBTextNotaDevolucao", "DESC_ENTRADA_DEV"));
    add({.is = Member(&T::pnlDataEntrega), .name = "pnlDataEntrega", .parent = "Panel_Categoria_Tabela_Condi_Esp",
         .at = {0, 0, kLarguraCabecalho, 28}, .align = forms::alTop});
    // The check box stands in for the row's caption. It ends at 113, before the date field at 120,
    // and it has no dataset field: whether it is ticked has to be set by code when an order is
    // loaded.
    add({.is = Member(&T::CheckBox1), .name = "CheckBox1", .parent = "pnlDataEntrega", .at = {8, 5, 105, 17},
         .tab = 0, .caption = {"Data Entrega", "Fecha Entrega", "Delivery Date"}, .on = {{Click, "CheckBox1Click"}}});
    // Starts disabled, so a delivery date cannot be typed until code enables the field. The change
    // event goes to a handler whose name ends in PropertiesChange; names need not follow the
    // event, they just have to match the key in the handler table.
    add({.is = Member(&T::AdrockDBDateTimeEdit1), .name = "AdrockDBDateTimeEdit1", .parent = "pnlDataEntrega",
         .at = {120, 3, 100, 21}, .tab = 1, .enabled = false, .source = "DS_MainTable", .field = "DATA_ENTREGA",
         .on = {{Enter, "AdrockDBDateTimeEdit1Enter"},
                {Exit, "AdrockDBDateTimeEdit1Exit"},
                {Change, "AdrockDBDateTimeEdit1PropertiesChange"}}});
    // Four code rows, 26 apart: 3, 29, 55 and 81. The last ends at 81 + 21 = 102, inside the 108.
    // A fifth row would need this height, the 136 of the panel around it and the header's sum
    // raised together.
    add({.is = Member(&T::Panel4), .name = "Panel4", .parent = "Panel_Categoria_Tabela_Condi_Esp",
         .at = {0, 0, kLarguraCabecalho, 108}, .align = forms::alTop});
    // The category is the one row of the four with neither an Exit on the field nor a Click on the
    // button; the table, terms and payment kind rows have both. Keep this in mind when copying a
    // row.
    LinhaCodigo(itens, "Panel4", 3, {"Categoria", "Categoría", "Category"},
                {.is = Member(&T::DBEdit3), .name = "DBEdit3", .tab = 0, .source = "DS_MainTable",
                 .field = "SEQUENCIAL_CATEGORIA_PEDIDO", .on = {{KeyDown, "DBEdit3KeyDown"}}},
                {.is = Member(&T::B_Categoria), .name = "B_Categoria"},
                Descricao(Member(&T::DBTextCategoria), "DBTextCategoria", "DESCRICAO_CATEGORIA"));
    // The field shown and typed is NUMERO_TABELA, the table's number. Leaving the field runs
    // DBEdit5Exit, so a number typed without the search still passes through the form's code.
    LinhaCodigo(itens, "Panel4", 29, {"Tabela Preço", "Tabla Precio", "Price Table"},
                {.is = Member(&T::DBEdit5), .name = "DBEdit5", .tab = 1, .source = "DS_MainTable",
                 .field = "NUMERO_TABELA", .on = {{KeyDown, "DBEdit5KeyDown"}, {Exit, "DBEdit5Exit"}}},
                {.is = Member(&T::B_TabelaPreco), .name = "B_TabelaPreco",
                 .on = {{Click, "B_TabelaPrecoClick"}}},
                Descricao(Member(&T::DBTextTabelaPreco), "DBTextTabelaPreco", "DESCRICAO_TABELA_PRECO"));
    // Bound to the code of the payment terms, with the description read from another column of the
    // same dataset. Both change as the order's record changes, without code in this layout.
    LinhaCodigo(itens, "Panel4", 55, {"Condição Pagamento", "Condición Pago", "Payment Terms"},
                {.is = Member(&T::DBEdit6), .name = "DBEdit6", .tab = 2, .source = "DS_MainTable",
                 .field = "CODIGO_CONDICAO_PAGAMENTO", .on = {{KeyDown, "DBEdit6KeyDown"}, {Exit, "DBEdit6Exit"}}},
                {.is = Member(&T::B_CondicaoPagamento), .name = "B_CondicaoPagamento",
                 .on = {{Click, "B_CondicaoPagamentoClick"}}},
                Descricao(Member(&T::DBTextCondicaoPagamento), "DBTextCondicaoPagamento",
                          "DESCRICAO_CONDICAO_PAGAMENTO"));
    LinhaCodigo(itens, "Panel4", 81, {"Espécie Cobrança", "Especie Cobranza", "Payment Kind"},
                {.is = Member(&T::DBEdit11), .name = "DBEdit11", .tab = 3, .source = "DS_MainTable",
                 .field = "ID_ESPECIE_COBRANCA", .on = {{KeyDown, "DBEdit11KeyDown"}, {Exit, "DBEdit11Exit"}}},
                {.is = Member(&T::B_EspeciePagamento), .name = "B_EspeciePagamento",
                 .on = {{Click, "B_EspeciePagamentoClick"}}},
                Descricao(Member(&T::DBTextEspecieCobranca), "DBTextEspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA"));

    // The observations, side by side along the bottom.
    add({.is = Member(&T::pnObervacao), .name = "pnObervacao", .at = {0, 0, kLarguraTela, 96},
         .align = forms::alBottom});
    // Adds one notes box and the memo that fills it. The member parameters are auto because the
    // group box and the memo are members of different types, and one lambda serves the four pairs.
    // The boxes dock to the left in the order of the calls below.
    const auto observacao = [&](auto grupo, std::string nome, Texts titulo, auto memo, std::string memo_nome,
                                std::string campo) {
        // A quarter of 1000 gives each box 250, so the four fill the width exactly. The name is
        // copied here and not moved, because the memo below still needs it as its parent.
        add({.is = Member(grupo), .name = nome, .parent = "pnObervacao", .at = {0, 0, kLarguraTela / 4, 96},
             .align = forms::alLeft, .caption = std::move(titulo)});
        // The memos read DS_Observacoes, not the order's DS_MainTable. Saving or cancelling the
        // order's record alone says nothing about the state of these notes; the two datasets have
        // to be handled as a pair.
        add({.is = Member(memo), .name = std::move(memo_nome), .parent = nome, .align = forms::alClient,
             .source = "DS_Observacoes", .field = std::move(campo)});
    };
    observacao(&T::gbObservacaoPedido, "gbObservacaoPedido",
               {" Observações do Pedido ", " Observaciones del Pedido ", " Order Notes "}, &T::DBMemo5, "DBMemo5",
               "OBSERVACAO_PEDIDO");
    observacao(&T::gbObservacaoCorpoNota, "gbObservacaoCorpoNota",
               {" Observações do Corpo da Nota  ", " Observaciones del Cuerpo de la Nota  ", " Invoice Body Notes  "},
               &T::DBMemo2, "DBMemo2", "OBSERVACAO_CORPO_NOTA");
    // The column names are easy to confuse: plain OBSERVACAO holds the shipping notes,
    // OBSERVACAO_NOTA the invoicing notes and OBSERVACAO_CORPO_NOTA the text of the invoice body.
    // The memo numbers follow no order either.
    observacao(&T::gbObservacaoExpedicao, "gbObservacaoExpedicao",
               {" Observações de Expedição ", " Observaciones de Expedición ", " Shipping Notes "}, &T::DBMemo1,
               "DBMemo1", "OBSERVACAO");
    observacao(&T::gbObservacaoFaturamento, "gbObservacaoFaturamento",
               {" Observações Faturamento", " Observaciones Facturación", " Invoicing Notes"}, &T::DBMemo3, "DBMemo3",
               "OBSERVACAO_NOTA");

    // The tabs.
    add({.is = Member(&T::PageControl1), .name = "PageControl1", .at = {0, 0, kLarguraCabecalho, 250},
         .align = forms::alClient, .on = {{Change, "PageControl1Change"}}});

    // Produtos.
    add({.is = Member(&T::Tab_Produto), .name = "Tab_Produto", .parent = "PageControl1",
         .at = {0, 0, kLarguraTela - 8, 230},
         .caption = {"&Produtos", "&Productos", "&Products"}});
    // The strip above the item grid. It is 64 high because the quantity group inside it runs from
    // 2 to 60.
    add({.is = Member(&T::Panel_Previsao_Embarque), .name = "Panel_Previsao_Embarque", .parent = "Tab_Produto",
         .at = {0, 0, kLarguraTela, 64}, .align = forms::alTop});
    add(Rotulo("lblPrevisaoEmbarque", "Panel_Previsao_Embarque", 8, 6,
               {"Previsão de Embarque", "Previsión de Embarque", "Shipping Forecast"}, 150));
    // This is DATA_EMBARQUE, the shipping date. The delivery date in the header is another column,
    // DATA_ENTREGA, and has its own check box.
    add({.is = Member(&T::cxDBDateEdit1), .name = "cxDBDateEdit1", .parent = "Panel_Previsao_Embarque",
         .at = {8, 24, 100, 21}, .tab = 0, .source = "DS_MainTable", .field = "DATA_EMBARQUE"});
    // The group ends at 170 + 430 = 600, and the chain distribution box starts at 610. The
    // positions inside it count from its own corner, so the expected quantity at 8 stands at 178
    // in the strip.
    add({.is = Member(&T::gbQtdeNegociadaMixProduto), .name = "gbQtdeNegociadaMixProduto",
         .parent = "Panel_Previsao_Embarque", .at = {170, 2, 430, 58},
         .caption = {"Quantidade Negociada Por Pedido (Mix de Produtos)",
                     "Cantidad Negociada Por Pedido (Mix de Productos)", "Quantity Negotiated per Order (Product Mix)"}});
    add(Rotulo("lblQuantidadePrevista", "gbQtdeNegociadaMixProduto", 8, 18,
               {"Quantidade Prevista", "Cantidad Prevista", "Expected Quantity"}, 120));
    // Leaving the field runs edtQuantidadePrevistaExit. The remaining quantity beside it is a
    // separate column, RESTANTE_MIX_PRODUTO, shown in a text that cannot be typed into.
    add({.is = Member(&T::edtQuantidadePrevista), .name = "edtQuantidadePrevista",
         .parent = "gbQtdeNegociadaMixProduto", .at = {8, 32, 100, 21}, .tab = 0, .source = "DS_MainTable",
         .field = "QUANTIDADE_PREVISTA", .on = {{Exit, "edtQuantidadePrevistaExit"}}});
    add(Rotulo("lblRestante", "gbQtdeNegociadaMixProduto", 140, 18, {"Restante", "Restante", "Remaining"}, 80));
    add({.is = Member(&T::DBText9), .name = "DBText9", .parent = "gbQtdeNegociadaMixProduto", .at = {140, 36, 100, 13},
         .source = "DS_MainTable", .field = "RESTANTE_MIX_PRODUTO"});
    add({.is = Member(&T::btnCalcular), .name = "btnCalcular", .parent = "gbQtdeNegociadaMixProduto",
         .at = {260, 28, 90, 25}, .caption = {"&Calcular", "&Calcular", "&Calculate"},
         .hint = {"Calcula Preço Mínimo para os itens do pedido", "Calcula Precio Mínimo para los ítems del pedido",
                  "Works out the minimum price of the order's items"},
         .on = {{Click, "btnCalcularClick"}}});
    // No source or field is given, so the tick does not come with the order's record: code has to
    // set it on loading, and a change by the user reaches the form through the click handler.
    add({.is = Member(&T::ckbDistribuicaoRede), .name = "ckbDistribuicaoRede", .parent = "Panel_Previsao_Embarque",
         .at = {610, 24, 140, 17}, .caption = {"Distribuição Rede", "Distribución Red", "Chain Distribution"},
         .on = {{Click, "ckbDistribuicaoRedeClick"}}});
    // Docked to the right with a width of 160, which leaves 6 on either side of its buttons of
    // 148. It comes before the grid, which takes the room that is left.
    add({.is = Member(&T::Panel2), .name = "Panel2", .parent = "Tab_Produto", .at = {0, 0, 160, 200},
         .align = forms::alRight});
    // Adds an item button to Panel2. The buttons carry a hint but no caption. The calls step by
    // 27, a height of 25 and a gap of 2, so a seventh would go at 164 and end at 189, within the
    // 200 given to the panel.
    const auto botao_item = [&](auto membro, std::string nome, int top, Texts dica, const char* clique = nullptr) {
        Item d{.is = Member(membro), .name = std::move(nome), .parent = "Panel2", .at = {6, top, 148, 25},
             .hint = std::move(dica)};
        // Without a handler name the event list stays empty, rather than holding an entry with no
        // name. The six calls below all pass one.
        if (clique != nullptr) d.on = {{Click, clique}};
        add(std::move(d));
    };
    botao_item(&T::B_Adiciona, "B_Adiciona", 2, {"Inclui Itens Pedido", "Incluye Ítems Pedido", "Adds Order Items"},
               "B_AdicionaClick");
    botao_item(&T::B_Altera, "B_Altera", 29, {"Altera Itens Pedido", "Altera Ítems Pedido", "Changes Order Items"},
               "B_AlteraClick");
    botao_item(&T::B_Exclui, "B_Exclui", 56, {"Exclui Itens Pedido", "Borra Ítems Pedido", "Deletes Order Items"},
               "B_ExcluiClick");
    botao_item(&T::btnLiberarPrecoVenda, "btnLiberarPrecoVenda", 83,
               {"Liberar Preço de Venda", "Liberar Precio de Venta", "Release Sale Price"}, "btnLiberarPrecoVendaClick");
    botao_item(&T::btnCortarProdutoPedido, "btnCortarProdutoPedido", 110,
               {"Cortar Produto do Pedido", "Cortar Producto del Pedido", "Cut Product of the Order"},
               "btnCortarProdutoPedidoClick");
    botao_item(&T::btnListaCortesProdutos, "btnListaCortesProdutos", 137,
               {"Lista de Cortes de Produtos", "Lista de Cortes de Productos", "Product Cuts"},
               "btnListaCortesProdutosClick");
    add({.is = Member(&T::gbAdicionaItensBO), .name = "gbAdicionaItensBO", .parent = "Tab_Produto",
         .at = {0, 0, kLarguraTela, 32}, .align = forms::alBottom, .visible = false});
    add({.is = Member(&T::B_AdicionaItens), .name = "B_AdicionaItens", .parent = "gbAdicionaItensBO",
         .at = {6, 3, 220, 25},
         .caption = {"Incluir Produto do Boletim Ocorrência", "Incluir Producto del Boletín Ocurrencia",
                     "Add Product of the Return Bulletin"},
         .on = {{Click, "B_AdicionaItensClick"}}});
    // Starts disabled inside a strip that itself starts hidden, so showing gbAdicionaItensBO is
    // not enough to make this button usable; it must be enabled as well.
    add({.is = Member(&T::b_Composicao), .name = "b_Composicao", .parent = "gbAdicionaItensBO",
         .at = {232, 3, 180, 25}, .enabled = false,
         .caption = {"Incluir Produto Composição", "Incluir Producto Composición", "Add Composition Product"},
         .on = {{Click, "b_ComposicaoClick"}}});
    // The legend of the asterisk, hidden at first. It docks to the bottom like the bulletin strip
    // before it, so showing either takes its height, 20 or 32, from the grid.
    add({.is = Member(&T::pnlMensagemGrid), .name = "pnlMensagemGrid", .parent = "Tab_Produto",
         .at = {0, 0, kLarguraTela, 20}, .align = forms::alBottom, .visible = false});
    add({.is = Of<forms::TLabel>(), .name = "lblMensagemGrid", .parent = "pnlMensagemGrid", .at = {8, 3, 400, 13},
         .caption = {"* Preço unitário venda menor que o preço mínimo permitido",
                     "* Precio unitario venta menor que el precio mínimo permitido",
                     "* Unit sale price below the minimum price allowed"},
         .set = Set<forms::TLabel>([](forms::TLabel& l) { l.Font.Color = forms::clRed; })});
    // Declared last in the tab so that it fills what the docked panels leave. Its popup is named
    // here although PopupMenu5 is pushed near the end of the list, so names cannot be resolved
    // strictly in list order. Its source and columns are not part of this item.
    add({.is = Member(&T::cxGridItens), .name = "cxGridItens", .parent = "Tab_Produto", .align = forms::alClient,
         .popup = "PopupMenu5"});

    // Descontos.
    add({.is = Member(&T::TabSheet1), .name = "TabSheet1", .parent = "PageControl1",
         .at = {0, 0, kLarguraTela - 8, 230},
         .caption = {"&Descontos", "&Descuentos", "&Discounts"}});
    // One discount row: caption, field and percent sign, the three of them form members so that
    // code can reach them. The parameters are auto because labels and fields have different types.
    const auto desconto = [&](auto rotulo, std::string nome_rotulo, int top, Texts texto, auto campo,
                              std::string nome_campo, std::string coluna, auto pct, std::string nome_pct) {
        add({.is = Member(rotulo), .name = std::move(nome_rotulo), .parent = "TabSheet1", .at = {8, top + 4, 130, 13},
             .caption = std::move(texto)});
        // The field runs from 140 to 220, and the percent sign follows at 224. The value is bound
        // straight to the order's column and no event is wired, so nothing in this layout reacts
        // when a discount is typed.
        add({.is = Member(campo), .name = std::move(nome_campo), .parent = "TabSheet1", .at = {140, top, 80, 21},
             .source = "DS_MainTable", .field = std::move(coluna)});
        add({.is = Member(pct), .name = std::move(nome_pct), .parent = "TabSheet1", .at = {224, top + 4, 12, 13},
             .caption = {"%"}});
    };
    // The member numbers do not line up: promotional is Label14, DBEdit2 and Label19, financial is
    // Label16, DBEdit8 and Label22, special is Label15, DBEdit7 and Label21. Go by the column name
    // when looking for a field.
    desconto(&T::Label14, "Label14", 8, {"Desconto Promocional", "Descuento Promocional", "Promotional Discount"},
             &T::DBEdit2, "DBEdit2", "DESCONTO_PROMOCIONAL", &T::Label19, "Label19");
    desconto(&T::Label16, "Label16", 34, {"Desconto Financeiro", "Descuento Financiero", "Financial Discount"},
             &T::DBEdit8, "DBEdit8", "DESCONTO_FINANCEIRO", &T::Label22, "Label22");
    desconto(&T::Label15, "Label15", 60, {"Desconto Especial", "Descuento Especial", "Special Discount"},
             &T::DBEdit7, "DBEdit7", "DESCONTO_ESPECIAL", &T::Label21, "Label21");
    // Hidden at first. Its top of 12 lines it up with the caption of the promotional row (8 + 4),
    // to the right of the percent sign, which ends at 236.
    add({.is = Member(&T::Label4), .name = "Label4", .parent = "TabSheet1", .at = {244, 12, 60, 13}, .visible = false,
         .caption = {"Cliente", "Cliente", "Customer"}});
    add({.is = Member(&T::Label34), .name = "Label34", .parent = "TabSheet1", .at = {8, 92, 260, 13},
         .visible = false,
         .caption = {"* Desconto referênte ao Suframa", "* Descuento referente al Suframa", "* Suframa discount"}});

    // Entrega.
    add({.is = Member(&T::Tab_LocalEntrega), .name = "Tab_LocalEntrega", .parent = "PageControl1",
         .at = {0, 0, kLarguraTela - 8, 230},
         .caption = {"&Entrega", "&Entrega", "&Delivery"}});
    // A plain frame for three panels docked to the left, 90, 260 and 220 wide. Since they are
    // docked, hiding or showing one shifts those after it instead of leaving a hole.
    add({.is = Of<forms::TPanel>(), .name = "pnlEntregaTopo", .parent = "Tab_LocalEntrega",
         .at = {0, 0, kLarguraTela, 48}, .align = forms::alTop});
    add({.is = Member(&T::pnlOrdem), .name = "pnlOrdem", .parent = "pnlEntregaTopo", .at = {0, 0, 90, 48},
         .align = forms::alLeft});
    add(Rotulo("lblOrdem", "pnlOrdem", 8, 4, {"Ordem", "Orden", "Order"}, 60));
    add({.is = Member(&T::DBEditOrdem), .name = "DBEditOrdem", .parent = "pnlOrdem", .at = {8, 20, 70, 21},
         .source = "DS_MainTable", .field = "ORDEM_CARREGAMENTO"});
    add({.is = Member(&T::panelPedidoCliente), .name = "panelPedidoCliente", .parent = "pnlEntregaTopo",
         .at = {0, 0, 260, 48}, .align = forms::alLeft});
    add(Rotulo("lblPedidoCliente", "panelPedidoCliente", 8, 4, {"Pedido Cliente", "Pedido Cliente", "Customer Order"}));
    // Locked twice, disabled and read-only. Code that lets the user type the customer's order
    // number must lift both; enabling alone gives a field that takes the focus but no text.
    add({.is = Member(&T::DBEdit12), .name = "DBEdit12", .parent = "panelPedidoCliente", .at = {8, 20, 110, 21},
         .tab = 0, .enabled = false, .source = "DS_MainTable", .field = "PEDIDO_CLIENTE",
         .on = {{Exit, "DBEdit12Exit"}},
         .set = Set<forms::TDBEdit>([](forms::TDBEdit& e) { e.ReadOnly = true; })});
    add(Rotulo("lblFilialCliente", "panelPedidoCliente", 130, 4, {"Filial Cliente", "Filial Cliente", "Customer Branch"}));
    // The customer branch is stored in OBS_CONT, a column name that does not suggest it. Search
    // for the column, not the caption, when tracing where the branch goes.
    add({.is = Member(&T::DBEditFilialCliente), .name = "DBEditFilialCliente", .parent = "panelPedidoCliente",
         .at = {130, 20, 120, 21}, .tab = 1, .source = "DS_MainTable", .field = "OBS_CONT"});
    // The reserved invoice number and series show and hide together through this panel, which
    // starts hidden. The two captions and two fields need no handling of their own.
    add({.is = Member(&T::pnlNumeroReservado), .name = "pnlNumeroReservado", .parent = "pnlEntregaTopo",
         .at = {0, 0, 220, 48}, .align = forms::alLeft, .visible = false});
    add(Rotulo("lblNumeroReservado", "pnlNumeroReservado", 8, 4,
               {"Número Nota  Fiscal", "Número Nota  Fiscal", "Invoice  Number"}));
    add({.is = Member(&T::DBEditNumeroReservado), .name = "DBEditNumeroReservado", .parent = "pnlNumeroReservado",
         .at = {8, 20, 110, 21}, .source = "DS_MainTable", .field = "NUMERO_RESERVADO_NOTA"});
    add(Rotulo("lblSerieReservado", "pnlNumeroReservado", 130, 4, {"Série", "Serie", "Series"}, 60));
    add({.is = Member(&T::DBEditSerieReservado), .name = "DBEditSerieReservado", .parent = "pnlNumeroReservado",
         .at = {130, 20, 60, 21}, .source = "DS_MainTable", .field = "SERIE_RESERVADO_NOTA"});
    // A second page control inside the delivery tab, with its own two pages. It has no Change
    // event, so switching between the place and the history does not run PageControl1Change.
    add({.is = Member(&T::PgC_LocalEntrega), .name = "PgC_LocalEntrega", .parent = "Tab_LocalEntrega",
         .align = forms::alClient});
    add({.is = Member(&T::TbS_Local), .name = "TbS_Local", .parent = "PgC_LocalEntrega",
         .at = {0, 0, kLarguraTela - 16, 160},
         .caption = {"Local", "Local", "Place"}});
    // The address text reads DS_LocalEntrega, while the lookup below writes the chosen key to
    // DS_MainTable. The text therefore changes when the delivery place dataset moves, not merely
    // because the order's column does.
    add({.is = Member(&T::DBTextEndereco), .name = "DBTextEndereco", .parent = "TbS_Local", .at = {8, 8, 500, 13},
         .source = "DS_LocalEntrega", .field = "ENDERECO"});
    // The main address and the other address are two separate controls, each with its own click
    // handler. Nothing declared here makes them exclude each other, so that rule has to be kept by
    // the handlers.
    add({.is = Member(&T::check_enderecoprincipal), .name = "check_enderecoprincipal", .parent = "TbS_Local",
         .at = {8, 30, 130, 17}, .caption = {"Endereço Principal", "Dirección Principal", "Main Address"},
         .on = {{Click, "check_enderecoprincipalClick"}}});
    add({.is = Member(&T::check_outro), .name = "check_outro", .parent = "TbS_Local", .at = {150, 30, 80, 17},
         .caption = {"Outro", "Otro", "Other"}, .on = {{Click, "check_outroClick"}}});
    add({.is = Member(&T::DBLookupComboBox2), .name = "DBLookupComboBox2", .parent = "TbS_Local",
         .at = {8, 54, 400, 21}, .source = "DS_MainTable", .field = "SEQUENCIAL_LOCAL_ENTREGA",
         .on = {{Exit, "DBLookupComboBox2Exit"}},
         .set = Set<forms::TDBLookupComboBox>([](forms::TDBLookupComboBox& c) {
             // The list's key has the same column name as the order's field it is stored in, but
             // belongs to the list's dataset: the order keeps this number and the user sees the
             // address named by ListField. The list's own source is not set here and must be
             // assigned in code.
             c.KeyField = "SEQUENCIAL_LOCAL_ENTREGA";
             c.ListField = "ENDERECO_LOCAL_ENTREGA";
         })});
    add({.is = Member(&T::B_Local_Entrega), .name = "B_Local_Entrega", .parent = "TbS_Local", .at = {410, 54, 21, 21},
         .on = {{Click, "B_Local_EntregaClick"}}});
    // The district, city, postal code and state labels have neither caption nor source, so they
    // stay blank until code fills them. After a change of place the four must be refreshed
    // together, or parts of two addresses stand side by side.
    add({.is = Member(&T::lb_bairro_local_entrega), .name = "lb_bairro_local_entrega", .parent = "TbS_Local",
         .at = {8, 82, 300, 13}});
    add({.is = Member(&T::lb_cidade_local_entrega), .name = "lb_cidade_local_entrega", .parent = "TbS_Local",
         .at = {8, 98, 300, 13}});
    add({.is = Member(&T::lb_cep_local_entrega), .name = "lb_cep_local_entrega", .parent = "TbS_Local",
         .at = {320, 82, 150, 13}});
    add({.is = Member(&T::lb_uf_local_entrega), .name = "lb_uf_local_entrega", .parent = "TbS_Local",
         .at = {320, 98, 80, 13}});
    add({.is = Member(&T::TbS_HistoricoReentrega), .name = "TbS_HistoricoReentrega", .parent = "PgC_LocalEntrega",
         .at = {0, 0, kLarguraTela - 16, 160},
         .caption = {"Histórico Reentrega", "Historial Reentrega", "Redelivery History"}});
    // The history is for reading: the grid is read-only and also starts disabled, so it does not
    // take the focus until enabled.
    add({.is = Member(&T::grdHistoricoReentrega), .name = "grdHistoricoReentrega", .parent = "TbS_HistoricoReentrega",
         .align = forms::alClient, .enabled = false, .source = "DS_HistoricoReentrega",
         .set = Set<forms::TDBGrid>([](forms::TDBGrid& g) {
             g.ReadOnly = true;
             // Column headings are single strings, not the three-language texts used for captions,
             // so they read the same in the three languages. This holds for the commission grid
             // too.
             g.AddColumn("SEQUENCIAL_ROMANEIO", "Romaneio");
             g.AddColumn("ID_BOLETIM_OCORRENCIA_DEV", "Boletim Ocorrência");
             g.AddColumn("MOTIVO", "Motivo").Width = 200;
             g.AddColumn("OBSERVACAO", "Observação").Width = 200;
             g.AddColumn("USUARIO", "Usuário");
             g.AddColumn("DATA", "Data");
         })});

    // Fretes.
    add({.is = Member(&T::TabFretes), .name = "TabFretes", .parent = "PageControl1",
         .at = {0, 0, kLarguraTela - 8, 230},
         .caption = {"&Fretes", "&Fletes", "&Freight"}});
    add(Rotulo("lblModalidadeFrete", "TabFretes", 8, 12, {"Modalidade Frete", "Modalidad Flete", "Freight Mode"}));
    // The order stores CODIGO_MODALIDADE_FRETE and the list shows DESC_MODALIDADE. As with the
    // delivery place, these are column names of the list, whose source is assigned outside this
    // declaration.
    add({.is = Member(&T::dblkModalidadeFrete), .name = "dblkModalidadeFrete", .parent = "TabFretes",
         .at = {120, 8, 300, 21}, .tab = 0, .source = "DS_MainTable", .field = "CODIGO_MODALIDADE_FRETE",
         .set = Set<forms::TDBLookupComboBox>([](forms::TDBLookupComboBox& c) {
             c.KeyField = "CODIGO_MODALIDADE_FRETE";
             c.ListField = "DESC_MODALIDADE";
         })});
    // Starts hidden, as do the freight value's caption and field below. The click runs
    // cxDBCheckBox1PropertiesChange, a name that does not match the control; the handler table is
    // the place to follow it.
    add({.is = Member(&T::chkCobrarFrete), .name = "chkCobrarFrete", .parent = "TabFretes", .at = {120, 36, 200, 17},
         .tab = 1, .visible = false,
         .caption = {"Cobrar Frete do Cliente", "Cobrar Flete del Cliente", "Charge the Freight to the Customer"},
         .source = "DS_MainTable", .field = "COBRAR_FRETE_VENDA", .on = {{Click, "cxDBCheckBox1PropertiesChange"}},
         .set = Set<forms::TDBCheckBox>([](forms::TDBCheckBox& c) {
             // The column holds 1 or 0, not a true or false value, so both have to be spelled out
             // for the box to read and write it correctly.
             c.ValueChecked = "1";
             c.ValueUnchecked = "0";
         })});
    // The caption and the field are separate items, both hidden, so code that shows the freight
    // value must switch both.
    add({.is = Member(&T::lblValorFrete), .name = "lblValorFrete", .parent = "TabFretes", .at = {8, 64, 100, 13},
         .visible = false, .caption = {"Valor Frete", "Valor Flete", "Freight Value"}});
    add({.is = Member(&T::edtValorFrete), .name = "edtValorFrete", .parent = "TabFretes", .at = {120, 60, 100, 21},
         .tab = 2, .visible = false, .source = "DS_MainTable", .field = "VALOR_FRETE"});

    // Exportação.
    add({.is = Member(&T::Tab_Exp), .name = "Tab_Exp", .parent = "PageControl1",
         .at = {0, 0, kLarguraTela - 8, 230},
         .caption = {"E&xportação", "E&xportación", "E&xport"}});
    add(Rotulo("lblPortoOrigem", "Tab_Exp", 8, 12, {"Porto Origem", "Puerto Origen", "Port of Origin"}));
    // The port is stored by its sequence number. The search button beside it has no click here,
    // and b_porto does not occur in the handler table either.
    add({.is = Member(&T::DBEdit14), .name = "DBEdit14", .parent = "Tab_Exp", .at = {120, 8, 70, 21},
         .source = "DS_MainTable", .field = "SEQUENCIAL_PORTO"});
    add({.is = Member(&T::b_porto), .name = "b_porto", .parent = "Tab_Exp", .at = {192, 8, 21, 21}});

    // Remessa por Conta e Ordem.
    add({.is = Member(&T::tabRemessaContaOrdem), .name = "tabRemessaContaOrdem", .parent = "PageControl1",
         .at = {0, 0, kLarguraTela - 8, 230},
         .caption = {"Remessa por Conta e Ordem", "Remesa por Cuenta y Orden", "Shipment on Behalf"}});
    add(Rotulo("lblClienteRemessa", "tabRemessaContaOrdem", 8, 12, {"Cliente", "Cliente", "Customer"}));
    // The customer of the shipment on behalf is a column of its own, CODIGO_CLIENTE_REMESSA,
    // separate from the order's customer in the header.
    add({.is = Member(&T::DBEdit15), .name = "DBEdit15", .parent = "tabRemessaContaOrdem", .at = {120, 8, 70, 21},
         .source = "DS_MainTable", .field = "CODIGO_CLIENTE_REMESSA"});
    add({.is = Member(&T::SpeedButton4), .name = "SpeedButton4", .parent = "tabRemessaContaOrdem",
         .at = {192, 8, 21, 21}});
    // This note sits in the same DS_Observacoes as the four boxes at the bottom, though it is
    // shown on another tab, so it is loaded and saved along with them.
    add({.is = Member(&T::DBMemo6), .name = "DBMemo6", .parent = "tabRemessaContaOrdem", .at = {8, 36, 500, 80},
         .source = "DS_Observacoes", .field = "OBSERVACAO_NOTA_REMESSA"});

    // Distribuição Rede, Comissão.
    add({.is = Member(&T::tabDistribuicaoRede), .name = "tabDistribuicaoRede", .parent = "PageControl1",
         .at = {0, 0, kLarguraTela - 8, 230},
         .caption = {"Distribuição Rede", "Distribución Red", "Chain Distribution"}});
    add({.is = Member(&T::pnlDistribuicaoRede), .name = "pnlDistribuicaoRede", .parent = "tabDistribuicaoRede",
         .at = {0, 0, kLarguraTela, 32}, .align = forms::alTop});
    // The button sits in a strip of its own above the grid, at tab position 0, with the grid at 1:
    // the stores come before their quantities in the keyboard order too.
    add({.is = Member(&T::btnDestinos), .name = "btnDestinos", .parent = "pnlDistribuicaoRede", .at = {6, 3, 100, 25},
         .tab = 0, .caption = {"Destinos", "Destinos", "Destinations"},
         .hint = {"Lojas da rede que recebem a distribuição", "Tiendas de la red que reciben la distribución",
                  "Chain stores the order is distributed to"},
         .on = {{Click, "btnDestinosClick"}}});
    // The view and its columns are made by MontaGradeDistribuicao.
    add({.is = Member(&T::cxGridDistribuicaoRede), .name = "cxGridDistribuicaoRede", .parent = "tabDistribuicaoRede",
         .align = forms::alClient, .tab = 1, .on = {{Exit, "cxGridDistribuicaoRedeExit"}}});
    add({.is = Member(&T::tabComissao), .name = "tabComissao", .parent = "PageControl1",
         .at = {0, 0, kLarguraTela - 8, 230},
         .caption = {"Comissão", "Comisión", "Commission"}});
    // Unlike the item and distribution grids, this one is complete in the layout: source, columns
    // and headings are given here, and adding a column takes one line in the setter. NOME is the
    // column shown under the heading for the kind.
    add({.is = Member(&T::cxGridComissao), .name = "cxGridComissao", .parent = "tabComissao",
         .align = forms::alClient, .source = "DS_ItemComissao",
         .set = Set<forms::TDBGrid>([](forms::TDBGrid& g) {
             g.ReadOnly = true;
             g.AddColumn("DATA_CRIACAO", "Data Criação");
             g.AddColumn("DATA_LIBERACAO", "Data Liberação");
             g.AddColumn("NOME", "Espécie").Width = 150;
             g.AddColumn("OPERACAO", "Operação");
             g.AddColumn("DOCUMENTO", "Documento");
             g.AddColumn("SEQUENCIAL_TITULO_LIBERACAO", "Título Liberação");
             g.AddColumn("VALOR_BASE", "Valor Base");
             g.AddColumn("ALIQUOTA_COMISSAO", "Aliquota (%)");
             g.AddColumn("VALOR_COMISSAO", "Valor Comissão");
         })});

    // The items' popup: its entries are used by position.
    add({.is = Member(&T::cxHintStyleController1), .name = "cxHintStyleController1"});
    add({.is = Member(&T::PopupMenu5), .name = "PopupMenu5"});
    // Adds one menu entry. The calls below leave the event list empty, so the entries get a
    // caption and perhaps a shortcut here, but no click; that has to be assigned separately.
    const auto entrada = [&](auto membro, std::string nome, Texts texto, std::string atalho = {},
                             std::vector<On> on = {}) {
        add({.is = Member(membro), .name = std::move(nome), .parent = "PopupMenu5", .caption = std::move(texto),
             .shortcut = std::move(atalho), .on = std::move(on)});
    };
    entrada(&T::Adiciona2, "Adiciona2", {"&Adiciona", "&Añade", "&Adds"}, "Ins");
    entrada(&T::Modifica2, "Modifica2", {"&Modifica", "&Modifica", "&Changes"}, "Ctrl+Enter");
    entrada(&T::Exclui2, "Exclui2", {"Exclui", "Borra", "Deletes"}, "Ctrl+Del");
    // A caption of a single dash makes a separator line. It is a real entry and takes a position,
    // so removing it moves the list of cuts from 4 to 3.
    entrada(&T::N2, "N2", {"-"});
    // The list of cuts comes before the cut itself, the reverse of the buttons in Panel2. Do not
    // pair menu entries and buttons by their order.
    entrada(&T::ListadeCortesdeProdutos1, "ListadeCortesdeProdutos1",
            {"Lista de Cortes de Produtos", "Lista de Cortes de Productos", "Product Cuts"});
    entrada(&T::CortarProduto1, "CortarProduto1", {"Cortar Produto", "Cortar Producto", "Cut Product"});
    entrada(&T::N3, "N3", {"-"});
    entrada(&T::IncluirProdutodoBoletimOcorrncia1, "IncluirProdutodoBoletimOcorrncia1",
            {"Incluir Produto do Boletim Ocorrência", "Incluir Producto del Boletín Ocurrencia",
             "Add Product of the Return Bulletin"});
    entrada(&T::IncluirProdutoComposio1, "IncluirProdutoComposio1",
            {"Incluir Produto Composição", "Incluir Producto Composición", "Add Composition Product"});
    return itens;
}

}  // namespace

// The declaration is built on the first call, Itens included, and later calls return the same
// constant object. It describes the screen and holds nothing of an open form, so state belonging
// to one order must not be put here.
const Screen& DeclaracaoDigitacaoPedidoDetalhe() {
    // Of the form's height of 720, the header takes 262 and the notes 96, which leaves 362 for the
    // toolbar, the window frame and the tabs. A taller header comes straight out of the item grid.
    // The message is fetched by its key IDS_ESPECIE, so code using it must keep the same spelling.
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoDetalhe",
                 .caption = {"Detalhe Pedido", "Detalle Pedido", "Order Detail"},
                 .at = {0, 0, kLarguraTela, 720},
                 .on = {{Create, "FormCreate"},
                        {Show, "FormShow"},
                        {Activate, "FormActivate"},
                        {Close, "FormClose"},
                        {CloseQuery, "FormCloseQuery"},
                        {Destroy, "FormDestroy"}}},
        .items = Itens(),
        .translation = {.is = Member(&T::siLang_F_DigitacaoPedidoDetalhe),
                        .name = "siLang_F_DigitacaoPedidoDetalhe",
                        .messages = {{"IDS_ESPECIE", {"Essa Espécie Cobrança não é autorizada para este Cliente!",
                                                      "¡Esa Especie Cobranza no está autorizada para este Cliente!",
                                                      "This payment kind is not authorised for this customer!"}}}}};
    return tela;
}

// Ties the handler names written in the layout to the form's methods. A wrong method fails to
// compile, but a wrong name in the text does not, so a new event needs the same spelling in the
// item and here.
const Methods<TF_DigitacaoPedidoDetalhe>& MetodosDigitacaoPedidoDetalhe() {
    // The table also has btnSituacaoPagamentoClick, B_SolicitaCreditoClick and
    // btnAtualizaLimiteCreditoClick, which are not wired by the items spelled out in Itens.
    // ItensSituacaoCliente adds to the same list, so check there before removing one. Built once
    // and kept, like the screen, the table can be returned by reference.
    static const Methods<T> metodos{
        {"FormCreate", &T::FormCreate},
        {"FormShow", &T::FormShow},
        {"FormActivate", &T::FormActivate},
        {"FormClose", &T::FormClose},
        {"FormCloseQuery", &T::FormCloseQuery},
        {"FormDestroy", &T::FormDestroy},
        {"B_NovoClick", &T::B_NovoClick},
        {"B_GravaClick", &T::B_GravaClick},
        {"B_SairClick", &T::B_SairClick},
        {"B_FecharPedidoClick", &T::B_FecharPedidoClick},
        {"btnSituacaoPagamentoClick", &T::btnSituacaoPagamentoClick},
        {"B_SolicitaCreditoClick", &T::B_SolicitaCreditoClick},
        {"btnAtualizaLimiteCreditoClick", &T::btnAtualizaLimiteCreditoClick},
        {"btnLiberarPrecoVendaClick", &T::btnLiberarPrecoVendaClick},
        {"btnListaCortesProdutosClick", &T::btnListaCortesProdutosClick},
        {"btnCortarProdutoPedidoClick", &T::btnCortarProdutoPedidoClick},
        {"b_ComposicaoClick", &T::b_ComposicaoClick},
        {"B_AdicionaItensClick", &T::B_AdicionaItensClick},
        {"B_AdicionaClick", &T::B_AdicionaClick},
        {"B_AlteraClick", &T::B_AlteraClick},
        {"B_ExcluiClick", &T::B_ExcluiClick},
        {"edtQuantidadePrevistaExit", &T::edtQuantidadePrevistaExit},
        {"btnCalcularClick", &T::btnCalcularClick},
        {"DBEdit1KeyDown", &T::DBEdit1KeyDown},
        {"DBEdit3KeyDown", &T::DBEdit3KeyDown},
        {"DBEdit4KeyDown", &T::DBEdit4KeyDown},
        {"DBEdit5KeyDown", &T::DBEdit5KeyDown},
        {"DBEdit6KeyDown", &T::DBEdit6KeyDown},
        {"DBEdit11KeyDown", &T::DBEdit11KeyDown},
        {"DBEdit12Exit", &T::DBEdit12Exit},
        {"B_TabelaPrecoClick", &T::B_TabelaPrecoClick},
        {"DBEdit5Exit", &T::DBEdit5Exit},
        {"B_CondicaoPagamentoClick", &T::B_CondicaoPagamentoClick},
        {"DBEdit6Exit", &T::DBEdit6Exit},
        {"B_EspeciePagamentoClick", &T::B_EspeciePagamentoClick},
        {"DBEdit11Exit", &T::DBEdit11Exit},
        {"btnHabilitaPedidoClick", &T::btnHabilitaPedidoClick},
        {"b_EquipeVendaClick", &T::b_EquipeVendaClick},
        {"dbEquipeVendaExit", &T::dbEquipeVendaExit},
        {"dbEquipeVendaKeyDown", &T::dbEquipeVendaKeyDown},
        {"b_secaoClick", &T::b_secaoClick},
        {"DBEdit9Exit", &T::DBEdit9Exit},
        {"DBEdit9KeyDown", &T::DBEdit9KeyDown},
        {"CheckBox1Click", &T::CheckBox1Click},
        {"check_enderecoprincipalClick", &T::check_enderecoprincipalClick},
        {"check_outroClick", &T::check_outroClick},
        {"AdrockDBDateTimeEdit1Enter", &T::AdrockDBDateTimeEdit1Enter},
        {"AdrockDBDateTimeEdit1Exit", &T::AdrockDBDateTimeEdit1Exit},
        {"AdrockDBDateTimeEdit1PropertiesChange", &T::AdrockDBDateTimeEdit1PropertiesChange},
        {"DBLookupComboBox2Exit", &T::DBLookupComboBox2Exit},
        {"B_Local_EntregaClick", &T::B_Local_EntregaClick},
        {"cxDBCheckBox1PropertiesChange", &T::cxDBCheckBox1PropertiesChange},
        {"ckbDistribuicaoRedeClick", &T::ckbDistribuicaoRedeClick},
        {"btnDestinosClick", &T::btnDestinosClick},
        {"cxGridDistribuicaoRedeExit", &T::cxGridDistribuicaoRedeExit},
        {"PageControl1Change", &T::PageControl1Change},
    };
    return metodos;
}

}  // namespace pedidos
