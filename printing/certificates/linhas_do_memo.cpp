/*
 * Fits a memo's text to a fixed number of lines and works out what each line prints. The caller
 * supplies the line, the whole text and its index, since the window mode ignores the memo's own
 * line breaks.
 */
#include "printing/certificates/linhas_do_memo.hpp"

#include "core/shared/rotinas.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/toolkit/fatias.hpp"

namespace certificados {

void CompletaMemo(forms::TMemo& memo, const MemoCompletado& completa) {
    if (!completa.so_com_texto || !memo.Text().empty())
        memo.SetText(rtl::Trim(memo.Text()) + Rotinas::ReplicaTexto(completa.texto, completa.vezes));
    // Deleting from the end keeps the remaining indexes valid; a shorter memo is left as it is.
    for (int n = memo.LineCount(); n > completa.linhas; --n) memo.DeleteLine(n - 1);
}

std::optional<std::string> TextoDaLinhaDoMemo(const ObservacaoPadrao& observacao, const std::string& linha,
                                              const std::string& texto_do_memo, int indice) {
    switch (observacao.texto_da_linha) {
        case TextoDaLinha::PrimeirosCaracteres: return " " + rtl::Copy(linha, 1, observacao.largura);
        case TextoDaLinha::Justificada: return " " + Rotinas::JustificaTexto(linha, observacao.largura);
        case TextoDaLinha::JanelaDoTexto: {
            if (indice >= observacao.maximo) return std::nullopt;
            // Copy counts from 1: with a width of 100, index 2 starts at character 201.
            std::string janela = rtl::Copy(texto_do_memo, 1 + indice * observacao.largura, observacao.largura);
            return impressao::ProximaFatia(janela, observacao.largura, impressao::Fatiamento::Aparada);
        }
    }
    return std::nullopt;
}

}  // namespace certificados
