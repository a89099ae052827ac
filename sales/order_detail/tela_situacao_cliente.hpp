#pragma once
// The order detail's customer situation group: the credit figures (the
// customer's own column and the chain's), the refresh, the outside analysis
// logo or the refresh note, the card payment state and the due dates with
// the credit request button.
#include <string>
#include <vector>

#include "platform/forms/blocks/layout.hpp"

namespace pedidos {

// Adds the group, width wide, to parent.
void ItensSituacaoCliente(std::vector<forms::layout::Item>& itens, const std::string& pai, int largura);

}  // namespace pedidos
