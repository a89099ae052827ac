// The order detail hands its current item to the price-release list: the
// release already granted for the item opens for a change of its price,
// else a new release opens filled from the order and the item.
#include <string>

#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/datetime.hpp"
#include "sales/order_detail/liberacao_preco_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"

namespace pedidos {

namespace {

// The cedilla and accents belong to the text the user sees. It is shown when RESTANTE_MIX_PRODUTO
// is above 0, before any query or list is touched.
const char* const kRestanteMix =
    "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero";

// The release the lookup found is not among the list's rows for the order's
// company: changing the list's current row instead would change another
// release's price.
const char* const kLiberacaoForaDaLista = "A liberação de preço deste item não está na lista de liberações da empresa.";

// Chooses the minimum by the header's negotiation type, compared as exact text. With "P" and a
// predicted quantity of 500 the release starts at 500 whatever the item holds; an empty or
// different type gives 0.
double PesoMinimoLiberacao(const data::TDataSet& cabecalho, const data::TDataSet& item) {
    const std::string tipo = cabecalho.FieldByName("TIPO_QTDE_NEGOCIADA").AsString();
    if (tipo == "P") return cabecalho.FieldByName("QUANTIDADE_PREVISTA").AsFloat();
    if (tipo == "I") return item.FieldByName("QUANTIDADE_ITEM_FATOR").AsFloat();
    return 0;
}

}  // namespace

// Takes a snapshot by value, so later moves or a reopening of either dataset do not reach the
// record. Both datasets must be open on the wanted row. Fields not assigned here, such as
// PRECO_ANTERIOR and COMISSAO, keep their zero default.
TLiberacaoTelaPedido RegistroNovaLiberacao(const data::TDataSet& cabecalho, const data::TDataSet& item) {
    const auto numero = [&cabecalho](const char* campo) { return cabecalho.FieldByName(campo).AsFloat(); };
    TLiberacaoTelaPedido r;
    r.CODIGO_CLIENTE = numero("CODIGO_ENTIDADE_CLIENTE");
    r.CODIGO_EMPRESA = numero("CODIGO_EMPRESA");
    r.CODIGO_REPRESENTANTE = numero("CODIGO_ENTIDADE_REPRESENTANTE");
    r.SEQUENCIAL_TABELA_PRECO = numero("SEQUENCIAL_TABELA_PRECO");
    r.NUMERO_TABELA = numero("NUMERO_TABELA");
    r.CODIGO_PRODUTO = item.FieldByName("CODIGO_PRODUTO").AsFloat();
    r.PRECO_LIBERADO = item.FieldByName("VALOR_UNITARIO").AsFloat();
    r.DATA = cabecalho.FieldByName("DATA_EMISSAO").AsDateTime();
    r.PESO_MINIMO_LIBERACAO = PesoMinimoLiberacao(cabecalho, item);
    r.SEQUENCIAL_CONDICAO_PAGAMENTO = numero("SEQUENCIAL_CONDICAO_PAGAMENTO");
    r.CODIGO_CONDICAO_PAGAMENTO = cabecalho.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString();
    r.SEQUENCIAL_ITEM_PEDIDO = item.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
    return r;
}

// Looks for a release that already fits the item with Q_LiberacaoPreco, then drives the list
// through company, empty record, reload and finally B_Altera or B_Novo. Once the two early returns
// are passed, both the normal and the failing path end in reabreItens.
void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick(forms::TObject* Sender) {
    if (Q_Item_Pedido.IsEmpty()) return;
    data::TDataSet& cabecalho = *MainTable;
    if (cabecalho.FieldByName("RESTANTE_MIX_PRODUTO").AsFloat() > 0) {
        forms::MessageDlg(kRestanteMix, forms::mtError, {forms::mbOK});
        return;
    }
    ListaLiberacaoPreco& lista = *liberacao_preco_;
    // Whatever the list did, the items are read again: a saved release
    // reaches them through the price rule.
    const auto reabreItens = [&] {
        // Cleared before the query is touched, so the hand-off record is gone even if reopening
        // the items fails.
        lista.vLiberacaoTelaPedido().clear();
        Q_Item_Pedido.Close();
        // The key comes from the header, because the item query is closed at this point.
        Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").Value(cabecalho.FieldByName("SEQUENCIAL_PEDIDO").Value());
        Q_Item_Pedido.Open();
    };
    try {
        Q_LiberacaoPreco.Close();
        // These four parameters share their names with header fields, so one loop binds them; the
        // product and item keys come from the current item row instead.
        for (const char* campo : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO", "CODIGO_EMPRESA"})
            Q_LiberacaoPreco.ParamByName(campo).Value(cabecalho.FieldByName(campo).Value());
        Q_LiberacaoPreco.ParamByName("SEQUENCIAL_PRODUTO").Value(Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value());
        const data::TField& emissao = cabecalho.FieldByName("DATA_EMISSAO");
        // A missing date is passed as null instead of being turned into day 0. Otherwise DateOf
        // drops the time, so an order issued at 14:30 is looked up with midnight of the same day.
        if (emissao.IsNull())
            Q_LiberacaoPreco.ParamByName("DATA_VENCIMENTO").Clear();
        else
            Q_LiberacaoPreco.ParamByName("DATA_VENCIMENTO").AsDateTime(rtl::DateOf(emissao.AsDateTime()));
        Q_LiberacaoPreco.ParamByName("QUANTIDADE").Value(cabecalho.FieldByName("QUANTIDADE_PREVISTA").Value());
        Q_LiberacaoPreco.ParamByName("SEQUENCIAL_ITEM_PEDIDO")
            .Value(Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
        Q_LiberacaoPreco.Open();

        lista.SelecionaEmpresa(cabecalho.FieldByName("CODIGO_EMPRESA").AsFloat());
        // Gives the list exactly one zeroed record; the front() calls below depend on it. The
        // company is selected earlier because B_LocalizaClick reloads the releases of the selected
        // company.
        lista.vLiberacaoTelaPedido().assign(1, TLiberacaoTelaPedido{});
        lista.B_LocalizaClick(Sender);
        if (!Q_LiberacaoPreco.IsEmpty()) {
            Q_LiberacaoPreco.First();
            // B_Altera changes the list's current release, so it may be pressed only after the
            // list has really moved to the id found by the query.
            if (!lista.LocalizaLiberacao(Q_LiberacaoPreco.FieldByName("ID_LIBERACAO_PRECO").AsFloat())) {
                forms::MessageDlg(kLiberacaoForaDaLista, forms::mtError, {forms::mbOK});
            } else {
                // A change carries just the item's unit price: at 12.50, PRECO_LIBERADO is 12.50
                // and the rest of the record stays zero.
                lista.vLiberacaoTelaPedido().front().PRECO_LIBERADO = Q_Item_Pedido.FieldByName("VALOR_UNITARIO").AsFloat();
                lista.B_NovoClick(BotaoLiberacaoPreco::B_Altera);
            }
        } else {
            // The record must be complete before B_NovoClick, which is modal and returns only when
            // the release detail has closed.
            lista.vLiberacaoTelaPedido().front() = RegistroNovaLiberacao(cabecalho, Q_Item_Pedido);
            lista.B_NovoClick(BotaoLiberacaoPreco::B_Novo);
        }
    } catch (...) {
        // The items are read again before the exception goes on, so the caller's error handling
        // already finds them reopened.
        reabreItens();
        throw;
    }
    reabreItens();
}

}  // namespace pedidos
