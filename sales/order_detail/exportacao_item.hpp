#pragma once
// The export-note dialog lives as long as the item editor: created when the
// editor is, released when it is destroyed.
namespace pedidos {

class TF_DigitacaoPedidoDetalheProduto;

void CriaDialogoExportacao(TF_DigitacaoPedidoDetalheProduto& editor);
void LiberaDialogoExportacao(TF_DigitacaoPedidoDetalheProduto& editor);

}  // namespace pedidos
