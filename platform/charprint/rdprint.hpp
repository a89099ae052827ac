#pragma once
// A character-printer component of a host form (RDprint1, RDprint2 ...): the
// calls the layouts make, a page geometry and a default font of its own, and
// the job it prints into.
#include "platform/charprint/accents.hpp"
#include "platform/charprint/fonts.hpp"
#include "platform/charprint/job.hpp"
#include "platform/charprint/page.hpp"

#include <string>
#include <string_view>

namespace charprint {

class TRDprint {
public:
    // The job must outlive the component.
    TRDprint(Trabalho& trabalho, std::string nome, Geometria geometria = {},
             Acentuacao acentuacao = Acentuacao::transliterar);

    const std::string& nome() const { return nome_; }

    // Text at a 1-based row and column of the current page, in a font set /
    // in the default font. False when the start lies outside the page and
    // nothing was printed. Throws ErroImpressao when no job is open.
    bool ImpF(int Linha, int Coluna, std::string_view texto, TFonte Fonte, TColor Cor = TColor::clNone);
    bool Imp(int Linha, int Coluna, std::string_view texto, TColor Cor = TColor::clNone);
    // Text right-aligned so that it ends in ColunaFinal.
    bool ImpDireita(int Linha, int ColunaFinal, std::string_view texto, TFonte Fonte = {});
    // A horizontal rule over columns ColunaInicial..ColunaFinal of a row.
    bool LinhaHorizontal(int Linha, int ColunaInicial, int ColunaFinal);
    // Ends the current page, even an empty one; returns the new page number.
    int Novapagina();

    // Page geometry and default font. A change applies to the current page
    // while nothing is printed on it and to every later page; it stays on the
    // component after the job.
    int TamanhoQteLinhas() const { return geometria_.linhas; }
    void TamanhoQteLinhas(int linhas);
    int TamanhoQteColunas() const { return geometria_.colunas; }
    void TamanhoQteColunas(int colunas);
    TTamanhoQteLPP TamanhoQteLPP() const { return geometria_.lpp; }
    void TamanhoQteLPP(TTamanhoQteLPP lpp);
    TFonteTamanhoPadrao FonteTamanhoPadrao() const { return geometria_.pitch; }
    void FonteTamanhoPadrao(TFonteTamanhoPadrao pitch);

    // How accents reach the printer; carried by the documents it prints.
    Acentuacao acentuacao() const { return acentuacao_; }
    void acentuacao(Acentuacao a) { acentuacao_ = a; }

    // What this component printed so far in the open job (pages, text,
    // fonts). Throws ErroImpressao when no job is open.
    const Documento& documento() const;

private:
    bool colocar(const char* operacao, int linha, int coluna, std::string_view texto, TFonte pedida);
    void mudar(Geometria nova);
    // One setting of the geometry changed, the rest kept.
    template <class T>
    void mudar_um(T Geometria::*campo, T valor) {
        Geometria nova = geometria_;
        nova.*campo = valor;
        mudar(nova);
    }
    Documento& documento_aberto(const char* operacao);

    Trabalho& trabalho_;
    std::string nome_;
    Geometria geometria_;
    Acentuacao acentuacao_;
};

}  // namespace charprint
