#pragma once
// The named rules that fill the cells of the compact layouts: each gives one
// value of the item line or the footer from a ContextoCompacto. A layout's
// tables name the rule, and its variant, for each cell.
#include <string>

#include "printing/certificates/layout_compacto.hpp"
#include "printing/toolkit/regras_comuns.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados::compacto {

using Regra = impressao::Regra<ContextoCompacto>;

// The rules every family shares (the row's fields, the page totals, the
// footers' date: day "dd", month name, year; a fixed text), and the
// variants the family's rules take.
using impressao::comuns::Ano, impressao::comuns::Campo, impressao::comuns::Dia, impressao::comuns::Mes,
    impressao::comuns::Numero, impressao::comuns::PesoDaPagina, impressao::comuns::QuantidadeDaPagina,
    impressao::comuns::Texto;
using impressao::regras::Copias, impressao::regras::FormatoAno, impressao::regras::FormatoNumero,
    impressao::regras::FormatoPlaca;

// The family's item line: description, weight ",0.000" in 15, quantity
// ",0.00" in `largura_quantidade`, package kind.
TabelaCompacta LinhaItem(int descricao, int peso, int quantidade, int natureza, int largura_quantidade = 9);
// A cell of the place-and-date line, in [normal]; `largura` right-aligns.
impressao::Celula<ContextoCompacto> NaLinhaDaData(int linha, int coluna, Regra valor, int largura = 0);

// The typed invoices (blanks count), else the row's NOTAS.
Regra Notas();
Regra Serie();
// edGrau1, one blank, edGrau2.
Regra Graus();
// The split edit whenever CheckBox2 is ticked, else the row's field.
Regra PontoEmbarque();
Regra Marca();
Regra Remetente();
Regra Embarcador();
// The split edit, else the row's establishment, else its brand, " - S.I.F "
// and its inspection number.
Regra Origem();
// The row's plate field in the variant's form ("RODOVIARIO - " ...).
Regra Placa(std::string campo, impressao::regras::FormatoPlaca formato);
// The seal time, only when one is set.
Regra HoraLacre();
// Typed (blanks count), else "DIVERSOS", else the first row's consignee.
Regra Consignatario();
// Typed (blanks count), else "DIVERSOS", else the row's DESTINO.
Regra Destino();
Regra Vias(impressao::regras::Copias variante);
// CIDADE of Q_Empresa, `depois` appended.
Regra Cidade(std::string depois = {});

}  // namespace certificados::compacto
