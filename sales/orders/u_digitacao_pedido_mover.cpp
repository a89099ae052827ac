/*
 * Fills a modal form from the order list's current row and, once the user says yes, has the server
 * move that order inside one transaction. The screen is data: Declaracao describes the controls,
 * Metodos resolves the handler names used there, and the constructor hands both to MontaTela,
 * which sets the control pointers. FormShow reads the list and reloads the destination companies,
 * so it must run before B_ConfirmarClick can find a company in the combo. The order's key and
 * number are read from the list's MainTable again at the click, not from the text boxes.
 */
#include "sales/orders/u_digitacao_pedido_mover.hpp"

#include "core/forms/tela_declarada.hpp"
#include "platform/data/database.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/dialogs.hpp"
#include "sales/orders/apoio_dialogos_pedido.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

// The mask pads the code to at least two digits and FM drops the leading blanks: company 7 gives
// "(07) ..." and 123 gives "(123) ...". ORDER BY 2 sorts that text and not the number, so (100)
// comes before (20).
constexpr const char* kEmpresas = R"SQL(SELECT E.CODIGO_EMPRESA,
       CAST(concat('(', to_char(E.CODIGO_EMPRESA, 'FM999999999900'), ') ', E.RAZAO_SOCIAL) AS varchar) AS RAZAO_SOCIAL
  FROM ZAVRO.EMPRESAS_PERMITIDAS E
 WHERE E.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM
 ORDER BY 2)SQL";

// The move is a function called through a SELECT; it is run for its effect and its result is not
// read.
constexpr const char* kMove =
    "SELECT zavro_ven.pkg_pedido__mover_pedido_empresa(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO)";

using forms::layout::Item;

// A caption and the read-only box beside it, one row of the origin group.
template <class Membro>
std::vector<Item> Linha(Membro membro, const char* nome, const char* caption, int topo) {
    using namespace forms::layout;
    // nome + 3 skips the "txt" prefix, so "txtPedido" gets the label "lbPedido"; a box name must
    // therefore start with three letters to drop. The label is 13 high and the box 21, so topo + 4
    // centres one on the other.
    return {
        {.is = Of<forms::TLabel>(), .name = std::string("lb") + (nome + 3), .parent = "gbPedidoOrigem",
         .at = {12, topo + 4, 80, 13}, .caption = {caption}},
        {.is = Member(membro), .name = nome, .parent = "gbPedidoOrigem", .at = {96, topo, 370, 21},
         .color = forms::clBtnFace, .set = Set<forms::TEdit>([](forms::TEdit& e) {
             e.ReadOnly = true;
             e.TabStop = false;
         })},
    };
}

// Built on the first call and kept for the life of the program, so later dialogs share one
// description; nothing that depends on a particular dialog may go into it.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DigitacaoPedidoMover;
    static const Screen tela = [] {
        Screen s{.form = {.name = "F_DigitacaoPedidoMover",
                          .caption = {"Mover Pedido"},
                          .at = {0, 0, 500, 300},
                          .on = {{Show, "FormShow"}}},
                 .items = {
                     {.is = Member(&T::ToolButton1), .name = "ToolButton1", .parent = "ToolBar1", .at = {0, 0, 8, 26}},
                     {.is = Member(&T::B_Confirmar), .name = "B_Confirmar", .parent = "ToolBar1",
                      .caption = {"&Confirmar"}, .hint = {"Confirmar a movimentação do pedido"},
                      .on = {{Click, "B_ConfirmarClick"}}},
                     {.is = Member(&T::gbPedidoOrigem), .name = "gbPedidoOrigem", .at = {8, 44, 478, 176},
                      .caption = {"Pedido Origem"}},
                 }};
        // The rows are 25 apart; the last box ends at 145 + 21 = 166, inside the group's height of
        // 176. A seventh row needs a taller group and the destination controls moved down.
        const std::vector<std::vector<Item>> linhas = {
            Linha(&T::txtEmpresa, "txtEmpresa", "Empresa", 20),
            Linha(&T::txtPedido, "txtPedido", "Pedido", 45),
            Linha(&T::txtAgente, "txtAgente", "Agente", 70),
            Linha(&T::txtCliente, "txtCliente", "Cliente", 95),
            Linha(&T::txtCategoria, "txtCategoria", "Categoria", 120),
            Linha(&T::txtTotalPedido, "txtTotalPedido", "Total Pedido", 145),
        };
        for (const auto& linha : linhas) s.items.insert(s.items.end(), linha.begin(), linha.end());
        s.items.push_back({.is = Member(&T::lbEmpresaDestino), .name = "lbEmpresaDestino", .at = {20, 234, 90, 13},
                           .caption = {"Empresa Destino"}});
        // Both field names are columns of kEmpresas: the user sees RAZAO_SOCIAL, while KeyValue
        // gives the CODIGO_EMPRESA sent to the server.
        s.items.push_back({.is = Member(&T::ComboEmpresa), .name = "ComboEmpresa", .at = {116, 230, 370, 21}, .tab = 0,
                           .set = Set<forms::TDBLookupComboBox>([](forms::TDBLookupComboBox& c) {
                               c.KeyField = "CODIGO_EMPRESA";
                               c.ListField = "RAZAO_SOCIAL";
                           })});
        return s;
    }();
    return tela;
}

// The declaration names its handlers as text, so a renamed handler has to change both here and in
// Declaracao.
const forms::layout::Methods<TF_DigitacaoPedidoMover>& Metodos() {
    using T = TF_DigitacaoPedidoMover;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"B_ConfirmarClick", &T::B_ConfirmarClick},
    };
    return metodos;
}

std::string Texto(const data::TDataSet& dados, const char* campo) { return dados.FieldByName(campo).AsString(); }

}  // namespace

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(forms::TComponent* owner) : formularios::TF_Single_Form5(owner) {
    Q_Empresa.Name = "Q_Empresa";
    Q_Empresa.SQL.SetText(kEmpresas);
    DsQ_Empresa.SetDataSet(&Q_Empresa);
    // ComboEmpresa is null until this call has built the screen, so its list source can only be
    // set afterwards.
    formularios::MontaTela(*this, Declaracao(), Metodos());
    ComboEmpresa->SetListSource(&DsQ_Empresa);
}

void TF_DigitacaoPedidoMover::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    OrdenaBarra(*ToolBar1, {ToolButton1, B_Confirmar, B_Sair});
    PreencheDadosOrigem();
    // Closed first so that Open runs the statement again for the company of the order now current
    // in the list.
    Q_Empresa.Close();
    Q_Empresa.ParamByName("CODIGO_EMPRESA_ORIGEM").Value(ListaDePedidos().MainTable.FieldByName("CODIGO_EMPRESA").Value());
    Q_Empresa.Open();
    Q_Empresa.First();
    // The first company in the list is preselected; with no other company to offer, the key is
    // Null and the combo starts without a choice.
    ComboEmpresa->SetKeyValue(Q_Empresa.IsEmpty() ? rtl::Variant::Null() : Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
}

// The company comes from the list's Q_Empresa and everything else from its current MainTable row.
// Code and name are joined as "code - name", and the text is for display only.
void TF_DigitacaoPedidoMover::PreencheDadosOrigem() {
    TF_DigitacaoPedido& lista = ListaDePedidos();
    const data::TDataSet& pedido = lista.MainTable;
    txtEmpresa->SetText(Texto(lista.Q_Empresa, "CODIGO_EMPRESA") + " - " + Texto(lista.Q_Empresa, "RAZAO_SOCIAL"));
    txtPedido->SetText(Texto(pedido, "NUMERO_PEDIDO"));
    txtAgente->SetText(Texto(pedido, "CODIGO_ENTIDADE_REPRESENTANTE") + " - " +
                       Texto(pedido, "NOME_FANTASIA_REPRESENTANTE"));
    txtCliente->SetText(Texto(pedido, "CODIGO_ENTIDADE_CLIENTE") + " - " + Texto(pedido, "NOME_FANTASIA_CLIENTE"));
    txtCategoria->SetText(Texto(pedido, "SEQUENCIAL_CATEGORIA_PEDIDO") + " - " + Texto(pedido, "DESCRICAO_CATEGORIA"));
    txtTotalPedido->SetText(Texto(pedido, "VALOR_TOTAL_GRID"));
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick(forms::TObject*) {
    const data::TDataSet& pedido = ListaDePedidos().MainTable;
    const rtl::Variant destino = ComboEmpresa->KeyValue();
    const std::string pergunta = "O Pedido " + Texto(pedido, "NUMERO_PEDIDO") + " será cancelado na Empresa " +
                                 Texto(pedido, "CODIGO_EMPRESA") + " e será movido para a Empresa " +
                                 rtl::VarToStr(destino) + ". Confirma a operação?";
    // Any answer but yes leaves the dialog open with nothing sent to the server.
    if (forms::MessageDlg(pergunta, forms::mtConfirmation, forms::mbYesNo) != forms::mrYes) return;

    data::TDatabase& banco = data::DatabaseByName("Data_Base");
    // Opened only after the question is answered, so no transaction waits on the user. If ExecSQL
    // throws, neither Commit nor Close is reached and the dialog stays on screen.
    data::TransactionScope transacao(banco);
    data::TQuery move(banco);
    move.SQL.SetText(kMove);
    move.ParamByName("SEQUENCIAL_PEDIDO_ORIGEM").AsFloat(pedido.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    move.ParamByName("CODIGO_EMPRESA_DESTINO").Value(destino);
    move.ExecSQL();
    transacao.Commit();
    Close();
}

}  // namespace pedidos
