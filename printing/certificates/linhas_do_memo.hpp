#pragma once
// The body memo printed line by line, as the memo lays it out: the memo
// padded and cut to the lines the preprinted form has room for, and the
// text each of its lines prints.
#include <optional>
#include <string>

#include "platform/forms/stdctrls.hpp"
#include "printing/certificates/layout_padrao.hpp"

namespace certificados {

// The memo's text set to its trimmed text and `completa.vezes` times
// `completa.texto` (a memo without text too, unless `so_com_texto`), then
// its last line deleted while it has more than `completa.linhas`.
void CompletaMemo(forms::TMemo& memo, const MemoCompletado& completa);

// What line `indice` (from 0) of the memo prints in the observation; nothing
// for a window past the first `maximo`. `texto_do_memo` is the memo's whole
// text, from which the windows are cut.
std::optional<std::string> TextoDaLinhaDoMemo(const ObservacaoPadrao& observacao, const std::string& linha,
                                              const std::string& texto_do_memo, int indice);

}  // namespace certificados
