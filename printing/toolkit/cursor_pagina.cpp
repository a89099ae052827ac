/*
 * Walks the item area row by row and closes pages in a fixed order. Callers take rows through
 * avanca_item or avanca, keep the page totals themselves and ask for breaks; encerra prints the
 * last footer without opening a page. Taking a row does not check for a full area, so without a
 * break the rows run on below it.
 */
#include "printing/toolkit/cursor_pagina.hpp"

#include <utility>

namespace impressao {

CursorPagina::CursorPagina(charprint::TRDprint& impressora, Definicao definicao)
    : impressora_(impressora), d_(std::move(definicao)), linha_(d_.area.primeira_linha) {}

int CursorPagina::avanca() {
    ultima_usada_ = linha_;
    return linha_++;
}

int CursorPagina::avanca_item() {
    ++itens_;
    ++itens_pagina_;
    ultima_item_ = linha_;
    return avanca();
}

bool CursorPagina::quebra_se_cheia(Ocasiao ocasiao) {
    if (!cheia()) return false;
    quebra(ocasiao);
    return true;
}

void CursorPagina::quebra(Ocasiao ocasiao) {
    // The footer goes first: it may print the totals that are cleared below, and it may move
    // linha_, which the mark's row is then taken from under Atual.
    rodape(ocasiao);
    if (d_.continua && PaginaCheia(ocasiao)) {
        const MarcaContinua& m = *d_.continua;
        int linha = linha_;
        const LinhaDaMarca regra =
            ocasiao == Ocasiao::Continuacao && m.linha_na_continuacao ? *m.linha_na_continuacao : m.linha;
        switch (regra) {
            case LinhaDaMarca::UltimoItem: linha = ultima_item_; break;
            case LinhaDaMarca::AposUltimoItem: linha = ultima_item_ + 1; break;
            case LinhaDaMarca::Atual: break;
            case LinhaDaMarca::UltimaUsada: linha = ultima_usada_; break;
        }
        if (m.linha_sem_itens && itens_pagina_ == 0) linha = *m.linha_sem_itens;
        // With the last item on row 20 and observation lines down to row 22, a mark due on row 21
        // would land on one of them, so it takes linha_ocupada instead.
        if (m.linha_ocupada && itens_pagina_ > 0 && linha > ultima_item_ && linha <= ultima_usada_)
            linha = *m.linha_ocupada;
        Escreve(impressora_, linha, m.coluna, m.texto, m.fonte);
    }
    impressora_.Novapagina();
    ++pagina_;
    itens_pagina_ = 0;
    linha_ = d_.area.primeira_linha;
    totais = {};
    if (d_.cabecalho) d_.cabecalho(*this);
}

void CursorPagina::encerra() {
    if (d_.rodapes.ultima_pagina) d_.rodapes.ultima_pagina(*this, Ocasiao::Final);
    else if (d_.rodapes.toda_pagina) d_.rodapes.toda_pagina(*this, Ocasiao::Final);
}

void CursorPagina::rodape(Ocasiao ocasiao) {
    const Rodape& r = ocasiao == Ocasiao::FimDocumento && d_.rodapes.por_documento ? d_.rodapes.por_documento
                                                                                    : d_.rodapes.toda_pagina;
    if (r) r(*this, ocasiao);
}

void CursorPagina::preenche_ate(int ultima, int coluna, const std::string& texto, const Fonte& fonte) {
    while (linha_ <= ultima && !cheia()) Escreve(impressora_, avanca(), coluna, texto, fonte);
}

bool CursorPagina::no_bloco(int linhas, BlocoAoPe onde) const {
    // For an area of 10 rows and a block of 3 this is 7: PrimeiraPagina compares it with the items
    // of the whole document, TodaPagina with the rows used on this page.
    const int antes_do_bloco = d_.area.linhas - linhas;
    return onde == BlocoAoPe::PrimeiraPagina ? itens_ == antes_do_bloco : usadas() == antes_do_bloco;
}

}  // namespace impressao
