// The order detail's item query events around an item's post: the checks
// and pricing chain before it, and after it the item stored at once, the
// figures that follow from the items read again, the stock note and the
// item's store-chain distribution row.
#include "core/shared/u_zavro.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dialogs.hpp"
#include "sales/order_detail/cadeia_item_pedido.hpp"
#include "sales/order_detail/campos_item_pedido.hpp"
#include "sales/order_detail/sql_validacao_item.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/order_detail/u_digitacao_pedido_item.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"

namespace pedidos {

namespace {

using campos_item::Numero;
using campos_item::Texto;

// What the stock offers the item: boxes for a unit item, weight otherwise.
double Disponivel(const TF_DigitacaoPedidoDetalheProduto& editor, const std::string& tipo_gravado) {
    const data::TQuery& estoque = editor.Q_Estoque_venda;
    if (!estoque.Active() || estoque.IsEmpty()) return 0;
    return Numero(estoque, tipo_gravado == "U" ? "DISPONIVEL_CAIXA" : "DISPONIVEL_PESO");
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(data::TDataSet& DataSet) {
    ItemEmValidacao item{.tela = *this, .item = DataSet, .editor = F_DigitacaoPedidoDetalheProduto};
    ValidacaoItemPedido().Run(item);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(data::TDataSet& DataSet) {
    // The quantity before this change, while the cache still holds it.
    const double anterior = campos_item::NumeroDe(DataSet.FieldByName("QUANTIDADE").OldValue());
    if (DataSet.UpdatesPending()) {
        DataSet.ApplyUpdates();
        // Applied once: the record editor's own apply finds nothing to repeat.
        DataSet.CommitUpdates();
    }
    Q_Peso.Close();
    Q_Peso.ParamByName("Sequencial_pedido").Value(campos_item::Valor(*MainTable, "SEQUENCIAL_PEDIDO"));
    Q_Peso.Open();
    vExecutouAtualizacaoLimiteCredCliente = false;
    HabilitaCondicaoPagamento();
    CarregaCreditoCliente();

    const TF_DigitacaoPedidoDetalheProduto* editor = F_DigitacaoPedidoDetalheProduto;
    if (Numero(Lista().Q_Parametros, "corte_automatico_pedido") == 1 && Texto(DataSet, "MODO_EMBARQUE") == "L" &&
        editor != nullptr) {
        const std::string tipo = regras_item::UnidadeGravada(Texto(DataSet, "TIPO_UNIDADE_MEDIDA"));
        double disponivel = Disponivel(*editor, tipo);
        if (modifica_item) disponivel += anterior;
        if (Numero(DataSet, "QUANTIDADE") > disponivel)
            forms::MessageDlg(
                "Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de "
                "pedidos!",
                forms::mtInformation, {forms::mbOK});
    }

    if (Numero(*MainTable, "DISTRIBUICAO_REDE") == 1) {
        data::TQuery linha(DataSet.Database());
        linha.SQL.SetText(sql_validacao_item::LinhaDistribuicaoDoItem());
        linha.ParamByName("SEQUENCIAL_ITEM_PEDIDO").Value(campos_item::Valor(DataSet, "SEQUENCIAL_ITEM_PEDIDO"));
        linha.ParamByName("SEQUENCIAL_PEDIDO").Value(campos_item::Valor(DataSet, "SEQUENCIAL_PEDIDO"));
        linha.Open();
    }
}

}  // namespace pedidos
