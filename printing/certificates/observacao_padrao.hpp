#pragma once
// The observation texts of the standard layouts: the fixed slices of the
// body memo, and the block of the per-invoice certificates.
#include <string>
#include <vector>

namespace certificados {

// The slices of `largura` characters that print of a memo: the first
// `maximo` of a memo longer than one character once trimmed, cut from the
// text as typed (leading line breaks included), each trimmed and with its
// line breaks as blanks. With 126 and 3, a memo of 253 characters prints
// three slices; what lies past character 378 is not printed.
std::vector<std::string> FatiasDoMemo(const std::string& memo, int largura, int maximo);

// The block printed under an invoice's items: a line of `largura` "*",
// "Obs:" and the observation; empty when the observation is empty.
std::string BlocoDeObservacao(const std::string& observacao, int largura);

// Lines of `largura` characters the block takes (0 for an empty block).
int LinhasDoBloco(const std::string& bloco, int largura);

}  // namespace certificados
