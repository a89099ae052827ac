/*
 * Takes a cancellation reason from the user and cancels the order held in pedido inside one
 * database transaction. btnConfirmarClick runs the server function first and CancelaLinkPagamento
 * second; the boolean of the second decides whether the scope is committed, and an exception from
 * either step passes the commit by. The screen comes from two static tables, one of controls and
 * one of handlers, which MontaTela applies to the form in the constructor. FormShow reloads the
 * reasons each time the dialog is shown.
 */
#include "sales/orders/u_digitacao_pedido_cancelamento.hpp"

#include <exception>
#include <memory>

#include "core/forms/tela_declarada.hpp"
#include "core/shared/u_zavro.hpp"
#include "integration/payment_links/link_pagamento.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "sales/orders/apoio_dialogos_pedido.hpp"

namespace pedidos {

TF_DigitacaoPedidoCancelamento* F_DigitacaoPedidoCancelamento = nullptr;

namespace {

// Key 0 is the row that FormShow selects and that btnConfirmarClick takes as no reason chosen.
// ORDER BY 1 sorts by key, so it comes before the positive ones.
constexpr const char* kMotivos = R"SQL(SELECT /*PRG# 0263*/ 0 AS SEQUENCIAL_MOTIVO_CANCELAMENTO, CAST(' ' AS varchar) AS DESCRICAO
UNION ALL
SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO
  FROM ZAVRO_VEN.MOTIVO_CANCELAMENTO
 WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1
 ORDER BY 1)SQL";

// The LEFT JOIN keeps the order's row when no ESPECIE_COBRANCA matches it; TIPO and
// TIPO_INTEGRACAO_API are then null.
constexpr const char* kPedido = R"SQL(SELECT /*PRG# 0263*/ P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, E.TIPO_INTEGRACAO_API
  FROM ZAVRO_VEN.PEDIDO P
  LEFT JOIN ZAVRO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)SQL";

constexpr const char* kCancela =
    "SELECT /*PRG# 0263*/ zavro_ven.pkg_pedido__cancelar(:sequencial_pedido, :data, :sequencial_motivo)";

constexpr const char* kSemMotivo = "É Necessário Informar o Motivo de Cancelamento!";
constexpr const char* kCartaoSemIntegracao =
    "O pedido é pago com cartão por uma espécie de cobrança sem integração com o Checkout Cielo. "
    "O pedido não foi cancelado.";

// The handler names given here have to match the keys in Metodos, since those strings tie an event
// to its method. The static local is built on the first call and reused by later dialogs.
const forms::layout::Screen& Declaracao() {
    using namespace forms::layout;
    using enum Event;
    using T = TF_DigitacaoPedidoCancelamento;
    static const Screen tela{
        .form = {.name = "F_DigitacaoPedidoCancelamento",
                 .caption = {"Motivo Cancelamento Pedido"},
                 .at = {0, 0, 440, 140},
                 .on = {{Show, "FormShow"}}},
        .items = {
            {.is = Member(&T::btnConfirmar), .name = "btnConfirmar", .parent = "ToolBar1",
             .caption = {"&Confirmar"}, .hint = {"Confirmar o Cancelamento"}, .on = {{Click, "btnConfirmarClick"}}},
            {.is = Inherited(), .name = "B_Sair", .hint = {"Fechar tela"}},
            {.is = Member(&T::lbMotivo), .name = "lbMotivo", .at = {12, 52, 40, 13}, .caption = {"Motivo"}},
            {.is = Member(&T::cmbMotivo), .name = "cmbMotivo", .at = {12, 68, 410, 21}, .tab = 0,
             .set = Set<forms::TDBLookupComboBox>([](forms::TDBLookupComboBox& c) {
                 // KeyValue() therefore yields the number of the reason, while the list shows its
                 // description.
                 c.KeyField = "SEQUENCIAL_MOTIVO_CANCELAMENTO";
                 c.ListField = "DESCRICAO";
             })},
        }};
    return tela;
}

const forms::layout::Methods<TF_DigitacaoPedidoCancelamento>& Metodos() {
    using T = TF_DigitacaoPedidoCancelamento;
    static const forms::layout::Methods<T> metodos{
        {"FormShow", &T::FormShow},
        {"btnConfirmarClick", &T::btnConfirmarClick},
    };
    return metodos;
}

// The pointer form of dynamic_cast gives null for an exception of another type, so the answer is
// then false instead of a second exception.
bool ConexaoPerdida(const std::exception& erro) {
    const auto* banco = dynamic_cast<const data::EDBEngineError*>(&erro);
    return banco != nullptr && banco->ConnectionLost();
}

// One operation of a client made for it alone. What it raises becomes the
// operation's own error, followed by a carriage return and the message; a
// lost connection stays what it is.
template <class Operacao>
std::string ExecutaOperacao(const char* prefixo, Operacao&& operacao) {
    try {
        return operacao();
    } catch (const std::exception& erro) {
        // The bare throw passes on the same exception object with its real type; throwing erro by
        // name would copy it as a plain std::exception.
        if (ConexaoPerdida(erro)) throw;
        throw ECancelamentoLinkPagamento(std::string(prefixo) + "\r" + erro.what());
    }
}

}  // namespace

// cmbMotivo is null until MontaTela has run, so its list source can be set only after that call.
// Both queries get their text here but stay closed.
TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(forms::TComponent* owner)
    : formularios::TF_Single_Form5(owner) {
    Q_Motivo.Name = "Q_Motivo";
    Q_Motivo.SQL.SetText(kMotivos);
    dsMotivo.SetDataSet(&Q_Motivo);
    Q_Pedido.Name = "Q_Pedido";
    Q_Pedido.SQL.SetText(kPedido);
    formularios::MontaTela(*this, Declaracao(), Metodos());
    cmbMotivo->SetListSource(&dsMotivo);
}

void TF_DigitacaoPedidoCancelamento::FormShow(forms::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    OrdenaBarra(*ToolBar1, {btnConfirmar, B_Sair});
    // Closing first makes a repeated show read the reasons again. The key is set after opening, so
    // that the blank row it refers to exists.
    Q_Motivo.Close();
    Q_Motivo.Open();
    cmbMotivo->SetKeyValue(rtl::Variant(0));
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick(forms::TObject*) {
    const rtl::Variant motivo = cmbMotivo->KeyValue();
    // A cleared combo and the blank row both count as no reason. Abort leaves the handler here,
    // before any database work and before Close, so the user can still choose.
    if (motivo.is_clear() || motivo.as_float() == 0) {
        forms::MessageDlg(kSemMotivo, forms::mtWarning, {forms::mbOK});
        rtl::Abort();
    }

    // Declared outside the block because the message below is shown after the scope has ended,
    // with no transaction waiting on the user.
    bool cancelado = false;
    {
        data::TDatabase& banco = data::DatabaseByName("Data_Base");
        data::TransactionScope transacao(banco);
        data::TQuery cancela(banco);
        cancela.SQL.SetText(kCancela);
        cancela.ParamByName("sequencial_pedido").AsFloat(pedido);
        cancela.ParamByName("data").AsDateTime(U_ZAVRO::DataHoraServidor());
        cancela.ParamByName("sequencial_motivo").AsFloat(motivo.as_float());
        cancela.ExecSQL();
        // The key goes on as text, 1234.0 becoming "1234". An exception here skips both Commit and
        // Close, so the dialog stays open.
        cancelado = CancelaLinkPagamento(rtl::FloatToStr(pedido));
        if (cancelado) transacao.Commit();
    }
    // Not cancelled: the scope undid the cancellation (and let the order go)
    // before the user is told why.
    if (!cancelado) forms::MessageDlg(kCartaoSemIntegracao, forms::mtWarning, {forms::mbOK});
    Close();
}

// Decides in a fixed order: not a card, true; card without integration, false; card without a
// link, true; otherwise the provider is called. With TIPO "CT", integration 1 and a blank ID_LINK
// it returns true without creating a client.
bool TF_DigitacaoPedidoCancelamento::CancelaLinkPagamento(const std::string& AIdPedido) {
    Q_Pedido.Close();
    Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").AsString(AIdPedido);
    Q_Pedido.Open();
    if (Q_Pedido.FieldByName("TIPO").AsString() != "CT") return true;
    // Tested before ID_LINK, so a card payment without integration refuses the cancellation even
    // when the order has no link.
    if (Q_Pedido.FieldByName("TIPO_INTEGRACAO_API").AsFloat() != 1) return false;
    if (rtl::Trim(Q_Pedido.FieldByName("ID_LINK").AsString()).empty()) return true;

    std::string orderNumber = Q_Pedido.FieldByName("ORDER_NUMBER_LINK").AsString();
    std::string json;
    // Without a stored order number the provider is asked for it through the link. An answer other
    // than "OK" leaves orderNumber empty, which skips CancelarTransacao but not the deletion of
    // the link.
    if (orderNumber.empty()) {
        const std::unique_ptr<links_pagamento::ILinkPagamento> cliente = links_pagamento::CriaLinkPagamento();
        const std::string resposta = ExecutaOperacao("Erro cancelamento Cielo (ConsultarPagamentoIDLink) ",
                                                     [&] { return cliente->ConsultarPagamentoIDLink(AIdPedido, json); });
        if (resposta == "OK") orderNumber = cliente->getCamposJsonString(json, "orderNumber");
    }
    if (!orderNumber.empty()) {
        const std::unique_ptr<links_pagamento::ILinkPagamento> cliente = links_pagamento::CriaLinkPagamento();
        ExecutaOperacao("Erro cancelamento Cielo (CancelarTransacao) ",
                        [&] { return cliente->CancelarTransacao(AIdPedido, json); });
    }
    // Reached with or without an order number, and after the void, which may still need the link's
    // data.
    const std::unique_ptr<links_pagamento::ILinkPagamento> cliente = links_pagamento::CriaLinkPagamento();
    ExecutaOperacao("Erro cancelamento Cielo(ExcluirLinkPagamento) ",
                    [&] { return cliente->ExcluirLinkPagamento(AIdPedido, json); });
    return true;
}

}  // namespace pedidos
