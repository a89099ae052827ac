/*
 * Turns the layouts' calls into writes on the current page, which is the last page of the
 * component's document in the shared job. The text calls end in colocar, which fetches the
 * document through documento_aberto, resolves the font, writes the cells and records the call with
 * its outcome. The geometry setters go through mudar, which updates the component and, if it is
 * still blank, the current page.
 */
#include "platform/charprint/rdprint.hpp"

#include "platform/rtl/utf8.hpp"

#include <algorithm>

namespace charprint {

TRDprint::TRDprint(Trabalho& trabalho, std::string nome, Geometria geometria, Acentuacao acentuacao)
    : trabalho_(trabalho), nome_(std::move(nome)), geometria_(geometria), acentuacao_(acentuacao) {
    // Built and discarded at once; its constructor throws for fewer than one line or column.
    Pagina{geometria_};  // rejects an impossible geometry up front
}

Documento& TRDprint::documento_aberto(const char* operacao) {
    // Checked first, so a call on a closed job throws before a document is created.
    trabalho_.exigir_aberto(nome_ + "." + operacao);
    Documento& doc = trabalho_.documento_criado(*this);
    // Guarantees at least one page, which the calls to back() here and in mudar depend on.
    if (doc.paginas.empty()) doc.paginas.emplace_back(geometria_);
    return doc;
}

bool TRDprint::colocar(const char* operacao, int linha, int coluna, std::string_view texto, TFonte pedida) {
    Documento& doc = documento_aberto(operacao);
    Pagina& pagina = doc.paginas.back();
    const Colocacao resultado = pagina.escrever(linha, coluna, texto, resolver(pedida, geometria_.pitch));
    // Dropped calls are recorded too, with the font as requested and not as resolved.
    trabalho_.registrar(
        {nome_, operacao, doc.page_count(), linha, coluna, std::string(texto), pedida, resultado});
    return resultado != Colocacao::descartada;
}

bool TRDprint::ImpF(int Linha, int Coluna, std::string_view texto, TFonte Fonte, TColor) {
    return colocar("ImpF", Linha, Coluna, texto, Fonte);
}

bool TRDprint::Imp(int Linha, int Coluna, std::string_view texto, TColor) {
    return colocar("Imp", Linha, Coluna, texto, {});
}

bool TRDprint::ImpDireita(int Linha, int ColunaFinal, std::string_view texto, TFonte Fonte) {
    // Counted in characters, not bytes, because each character fills one cell whatever its UTF-8
    // length.
    const int largura = static_cast<int>(rtl::utf8::length(texto));
    // "1250" ending in column 80 starts at 80 - 4 + 1 = 77. Empty text counts as one wide, so it
    // starts in ColunaFinal and not one past it. Ten characters ending in column 5 would start at
    // -4, so the whole call is dropped.
    return colocar("ImpDireita", Linha, ColunaFinal - std::max(largura, 1) + 1, texto, Fonte);
}

bool TRDprint::LinhaHorizontal(int Linha, int ColunaInicial, int ColunaFinal) {
    // Equal columns are allowed and draw a single character.
    if (ColunaFinal < ColunaInicial)
        throw std::invalid_argument("Linha horizontal da coluna " + std::to_string(ColunaInicial) + " à " +
                                    std::to_string(ColunaFinal) + ": a coluna final vem antes da inicial");
    std::string regua;
    for (int c = ColunaInicial; c <= ColunaFinal; ++c) regua += "─";
    return colocar("LinhaHorizontal", Linha, ColunaInicial, regua, {});
}

int TRDprint::Novapagina() {
    Documento& doc = documento_aberto("Novapagina");
    // As a first call this returns 2, since documento_aberto has just made page 1, which stays
    // blank. Growing the vector may move the pages, so references to a Pagina must not be kept
    // across this call.
    doc.paginas.emplace_back(geometria_);
    trabalho_.registrar({nome_, "Novapagina", doc.page_count(), 0, 0, {}, {}, Colocacao::colocada});
    return doc.page_count();
}

void TRDprint::mudar(Geometria nova) {
    Pagina{nova};  // validates before anything changes
    geometria_ = nova;
    if (!trabalho_.aberto()) return;
    // A page with text keeps its size and spacing; the new ones start with the next page.
    if (Documento* doc = trabalho_.documento_de(*this); doc && doc->paginas.back().vazia())
        doc->paginas.back().mudar_geometria(geometria_);
}

void TRDprint::TamanhoQteLinhas(int linhas) { mudar_um(&Geometria::linhas, linhas); }

void TRDprint::TamanhoQteColunas(int colunas) { mudar_um(&Geometria::colunas, colunas); }

void TRDprint::TamanhoQteLPP(TTamanhoQteLPP lpp) { mudar_um(&Geometria::lpp, lpp); }

void TRDprint::FonteTamanhoPadrao(TFonteTamanhoPadrao pitch) { mudar_um(&Geometria::pitch, pitch); }

const Documento& TRDprint::documento() const {
    trabalho_.exigir_aberto(nome_);
    if (const Documento* doc = trabalho_.documento_de(*this)) return *doc;
    // Lets a component that has not printed be read without adding a document to the job.
    static const Documento vazio;
    return vazio;
}

}  // namespace charprint
