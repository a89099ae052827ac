#pragma once
// What the transit-guide footers of the host's form share beyond the
// host-form footer kit: the date line of the workstation's today in font
// [normal], quantities right-aligned in 9, the origin and seal texts that
// name the inspection number.
#include <string>

#include "printing/certificates/rodape_formulario.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace guias_transito::rodape_guia {

using certificados::rodape_formulario::Contexto;
using certificados::rodape_formulario::Regra;
using certificados::rodape_formulario::Tabela;
using Celula = impressao::Celula<Contexto>;

// A position at DeslocamentoColuna + coluna.
struct Posicao {
    int linha;
    int coluna;
};

// A cell in font [comp17]; `largura` right-aligns.
Celula Em(Posicao p, Regra valor, int largura = 0);
// A cell of the date line, in font [normal].
Celula NaLinhaDaData(Posicao p, Regra valor, int largura = 0);

// PesoRodape right-aligned in 15, QuantidadeRodape in 9.
Celula Peso(Posicao p);
Celula Quantidade(Posicao p);

// Today's date of the workstation: day "dd", the month's name, the year.
Regra DiaDeHoje();
Regra MesDeHoje();
Regra AnoDeHoje(impressao::regras::FormatoAno formato);
// The date line: CIDADE of the items row right-aligned in 24, day, month,
// year.
struct LinhaDaData {
    Posicao local, dia, mes, ano;
};
Tabela DataDeHoje(const LinhaDaData& linha, impressao::regras::FormatoAno formato);

// ESTABELECIMENTO_ORIGEM when not empty, else the brand, " - S.I.F " and SIF.
Regra OrigemOuMarcaESif(Regra marca);
// NUMERO_LACRE + " / S.I.F " + SIF.
Regra LacreComSif();

}  // namespace guias_transito::rodape_guia
