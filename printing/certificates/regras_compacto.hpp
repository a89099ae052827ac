#pragma once
// The named rules that fill the cells of the compact layouts: each gives one
// value of the item line or the footer from a ContextoCompacto. A layout's
// tables name the rule, and its variant, for each cell.
#include <string>

#include "printing/certificates/layout_compacto.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados::compacto {

using Regra = impressao::Regra<ContextoCompacto>;

// The row's field as text.
Regra Campo(std::string nome);
// The row's number field formatted (",0.000" weights, ",0.00" quantities).
Regra Numero(std::string nome, impressao::regras::FormatoNumero formato);
Regra PesoDaPagina();
Regra QuantidadeDaPagina(impressao::regras::FormatoNumero formato);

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
// The footers' date: day "dd", month name, year.
Regra Dia();
Regra Mes();
Regra Ano(impressao::regras::FormatoAno formato);

}  // namespace certificados::compacto
