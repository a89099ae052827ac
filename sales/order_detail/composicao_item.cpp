// The order detail's "Incluir Produto Composição": the current item is
// replaced by the children of its product's composition, each a new item at
// quantity and price 0 for the user to complete. The deletion and the new
// items are one transaction: an item never goes without its children.
#include <string>

#include "platform/data/dataset_state.hpp"
#include "platform/data/field.hpp"
#include "platform/data/params.hpp"
#include "platform/data/transaction_scope.hpp"
#include "platform/forms/blocks/rule_chain.hpp"
#include "sales/order_detail/u_digitacao_pedido_detalhe.hpp"
#include "sales/orders/telas_boletim_ocorrencia.hpp"

namespace pedidos {

namespace {

const char* const kSemComposicao = "Este produto não possui composição!";

const char* const kFilhos = R"SQL(SELECT /*PRG# 8339*/ C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE
  FROM ZAVRO_VEN.COMPOSICAO C
 WHERE C.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
 ORDER BY C.SEQUENCIAL_PRODUTO_FILHO)SQL";

// A child item: quantity and price 0, shipped by hand, loadable from the
// day's production as its product says.
const char* const kInsereFilho = R"SQL(INSERT /*PRG# 8339*/ INTO ZAVRO_VEN.ITEM_PEDIDO
  (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA,
   MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)
SELECT nextval('zavro_ven.sq_item_pedido'), CAST(:SEQUENCIAL_PEDIDO AS numeric), P.SEQUENCIAL_PRODUTO, 0, 0,
       CAST(:TIPO_UNIDADE_MEDIDA AS varchar), 'B', P.PERMITE_CARREGAR_PRODUCAO_DIA
  FROM ZAVRO_VEN.PRODUTO P
 WHERE P.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS numeric))SQL";

// The unit of the new items: the bulletin item's under work when the
// bulletin's items are open, else the replaced item's own ("P" for a weight
// item, which the item query shows as "KG").
std::string UnidadeDosFilhos(TF_DigitacaoPedidoDetalhe& tela) {
    data::TQuery& boletim = tela.Q_boletim_ocorrencia_dev_item;
    if (boletim.Active() && !boletim.IsEmpty() && boletim.FindField("TIPO_UNIDADE_MEDIDA") != nullptr &&
        !boletim.FieldByName("TIPO_UNIDADE_MEDIDA").IsNull())
        return boletim.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    const std::string tipo = tela.Q_Item_Pedido.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    return tipo == "KG" || tipo == "P" ? "P" : "U";
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick(forms::TObject*) {
    if (!b_Composicao->Enabled()) return;
    if (!Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty() || Q_Item_Pedido.State() == data::DataSetState::Insert)
        return;
    if (data::IsEditing(MainTable->State())) {
        Grava();
        if (F_BoletimOcorrenciaDetalhe != nullptr) F_BoletimOcorrenciaDetalhe->PedidoRefaturamento = MainTable;
        MainTable->Edit();
    }
    const rtl::Variant pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
    Q_Composicao.Close();
    Q_Composicao.SQL.SetText(kFilhos);
    Q_Composicao.ParamByName("SEQUENCIAL_PRODUTO").Value(Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value());
    Q_Composicao.Open();
    if (Q_Composicao.IsEmpty())
        forms::rules::Enforce(forms::rules::Information(kSemComposicao), "b_ComposicaoClick", "composição");

    const std::string unidade = UnidadeDosFilhos(*this);
    const auto rele = [this, &pedido] {
        Q_Composicao.Close();
        Q_Item_Pedido.Close();
        Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
        Q_Item_Pedido.Open();
        Q_Peso.Close();
        Q_Peso.ParamByName("Sequencial_pedido").Value(pedido);
        Q_Peso.Open();
    };
    try {
        data::TransactionScope transacao(Q_Item_Pedido.Database());
        Q_Item_Pedido.Delete();
        if (Q_Item_Pedido.UpdatesPending()) {
            Q_Item_Pedido.ApplyUpdates();
            Q_Item_Pedido.CommitUpdates();
        }
        data::TQuery insere;
        insere.SQL.SetText(kInsereFilho);
        for (Q_Composicao.First(); !Q_Composicao.Eof(); Q_Composicao.Next()) {
            insere.ParamByName("SEQUENCIAL_PEDIDO").Value(pedido);
            insere.ParamByName("TIPO_UNIDADE_MEDIDA").AsString(unidade);
            insere.ParamByName("SEQUENCIAL_PRODUTO")
                .Value(Q_Composicao.FieldByName("SEQUENCIAL_PRODUTO_FILHO").Value());
            insere.ExecSQL();
        }
        transacao.Commit();
    } catch (...) {
        // The replacement was undone whole: the cache, which already let the
        // item go, is read again so that the screen lists what the order kept.
        rele();
        throw;
    }
    rele();
}

}  // namespace pedidos
