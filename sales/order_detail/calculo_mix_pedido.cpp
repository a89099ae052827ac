// The mix recalculation of the order detail: with a price table that prices
// by a negotiated total quantity, every item takes the minimum price the
// rule gives for the items' total, written straight into the stored items,
// and the items are read again.
#include <cmath>

#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dialogs.hpp"
#include "platform/rtl/datetime.hpp"
#include "platform/rtl/exceptions.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

using campos_item::Numero;

constexpr const char* kPrevistaNaoAtingida =
    "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e "
    "prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista).";

// VALOR_UNITARIO and VALOR_UNITARIO_MINIMO take the same PRECO_MINIMO parameter, so a recalculated
// item is stored exactly at its minimum and any higher price it had is overwritten.
constexpr const char* kPrecoDoItem =
    "UPDATE /*PRG#270*/ ZAVRO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :PRECO_MINIMO, "
    "PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA, "
    "VALOR_UNITARIO_MINIMO = :PRECO_MINIMO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO";

bool Editando(const data::TDataSet& d) { return data::IsEditing(d.State()); }

// The header is saved while it may still be, else its changes are dropped;
// it is left in edit either way.
void GravaOuDescarta(TF_DigitacaoPedidoDetalhe& t) {
    if (t.alterarPedido())
        t.Grava();
    else
        t.MainTable->Cancel();
    // Needed on both paths, because btnCalcularClick goes on to write QUANTIDADE_PREVISTA and a
    // field can only be written while its dataset is in edit.
    t.MainTable->Edit();
}

// The grid shows nothing of the walk over the items, and shows again
// whatever ends it.
struct ControlesDesligados {
    explicit ControlesDesligados(data::TDataSet& d) : itens(d) { itens.DisableControls(); }
    ~ControlesDesligados() { itens.EnableControls(); }
    // Not copyable: a second guard on the same dataset would call EnableControls once more than
    // DisableControls was called.
    ControlesDesligados(const ControlesDesligados&) = delete;
    ControlesDesligados& operator=(const ControlesDesligados&) = delete;
    data::TDataSet& itens;
};

}  // namespace

// Settles the header first, then walks the stored items, asks the price rule for each one and
// updates it by key, and at last reopens the items. Answering anything but yes to the question
// aborts before the header or an item is touched.
void TF_DigitacaoPedidoDetalhe::btnCalcularClick(forms::TObject*) {
    if (!btnCalcular->Enabled() || MainTable == nullptr) return;
    data::TDataSet& cab = *MainTable;
    if (Numero(cab, "RESTANTE_MIX_PRODUTO") > 0) {
        if (forms::MessageDlg(kPrevistaNaoAtingida, forms::mtConfirmation, {forms::mbYes, forms::mbNo}) !=
            forms::mrYes)
            rtl::Abort();
        if (Editando(cab)) {
            modifica_item = true;
            GravaOuDescarta(*this);
            // The items' total becomes the new expected quantity, rounded to a whole number; in
            // the default rounding mode halves go to the even neighbour, so 1250.5 gives 1250 and
            // 1251.5 gives 1252.
            cab.FieldByName("QUANTIDADE_PREVISTA")
                .AsFloat(std::nearbyint(Numero(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM")));
            if (data::TField* restante = cab.FindField("RESTANTE_MIX_PRODUTO")) restante->AsFloat(0);
        }
    }
    // After a confirmed question the header is in edit again, so this second pass is what saves
    // the new expected quantity, or drops it when alterarPedido() refuses.
    if (Editando(cab)) {
        modifica_item = false;
        GravaOuDescarta(*this);
    }
    if (cxGridItens->CanFocus()) cxGridItens->SetFocus();
    // Pending edits of the items are dropped before the walk, so they do not mix with the prices
    // written by the separate UPDATE.
    Q_Item_Pedido.CancelUpdates();
    {
        ControlesDesligados desligados(Q_Item_Pedido);
        const auto c = [&cab](const char* campo) { return Numero(cab, campo); };
        const data::TField* emissao = cab.FindField("DATA_EMISSAO");
        const rtl::TDateTime data = emissao == nullptr || emissao->IsNull() ? 0 : emissao->AsDateTime();
        const double empresa = Numero(Lista().Q_Empresa, "CODIGO_EMPRESA");
        for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
            const auto item = [this](const char* campo) { return Numero(Q_Item_Pedido, campo); };
            // Every item asks with TOTAL_QUANTIDADE_ITEM, not with its own quantity: items of 100,
            // 200 and 300 are each priced as for 600. The answer is read from Q_PPL_TABELA_PRECO,
            // which the next item's call replaces.
            AbreRegraPreco(c("SEQUENCIAL_TABELA_PRECO"), item("SEQUENCIAL_PRODUTO"), empresa, c("CODIGO_CLIENTE"),
                           c("SEQUENCIAL_CONDICAO_PAGAMENTO"), sequencial_linha, c("SEQUENCIAL_REGIAO_VENDA"),
                           c("CODIGO_REPRESENTANTE"), c("ID_ESPECIE_COBRANCA"), c("ID_SECAO_COMERCIAL"), 0,
                           item("TOTAL_QUANTIDADE_ITEM"), item("SEQUENCIAL_ITEM_PEDIDO"), item("ID_CAMPANHA_FIFO"),
                           data);
            const auto regra = [this](const char* campo) { return Numero(Q_PPL_TABELA_PRECO, campo); };
            // Without a positive minimum the item keeps its stored price instead of being set to
            // zero.
            if (regra("PRECO_MINIMO") > 0) {
                data::TQuery q;
                q.SQL.SetText(kPrecoDoItem);
                q.ParamByName("PRECO_MINIMO").AsFloat(regra("PRECO_MINIMO"));
                q.ParamByName("PESO_MINIMO_NEGOCIADO").AsFloat(regra("PESO_MINIMO_NEGOCIADO"));
                q.ParamByName("PRECO_MINIMO_TABELA").AsFloat(regra("PRECO_MINIMO_TABELA"));
                q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(item("SEQUENCIAL_ITEM_PEDIDO"));
                q.ExecSQL();
            }
            Q_Item_Pedido.CancelUpdates();
        }
    }
    // The UPDATE bypasses Q_Item_Pedido, so its rows still hold the old prices until they are read
    // again.
    ReabreItens();
}

}  // namespace pedidos
