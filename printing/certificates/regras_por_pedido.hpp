#pragma once
// The named rules that fill the cells of the per-order layouts: each gives
// one value of the item line or the footer from a ContextoPorPedido. A
// layout's tables name the rule, and its variant, for each cell.
#include <string>

#include "printing/certificates/layout_por_pedido.hpp"
#include "printing/toolkit/regras_comuns.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados::por_pedido {

using Regra = impressao::Regra<ContextoPorPedido>;

// The rules every family shares (the row's fields, the page totals with
// ",0.00" quantities, the issue date of the start: day, month name, year),
// and the variants the family's rules take.
using impressao::comuns::Ano, impressao::comuns::Campo, impressao::comuns::Dia, impressao::comuns::Mes,
    impressao::comuns::Numero, impressao::comuns::PesoDaPagina, impressao::comuns::QuantidadeDaPagina;
using impressao::regras::FormatoAno, impressao::regras::FormatoNumero, impressao::regras::HoraDoLacre,
    impressao::regras::OrdemDasPartes, impressao::regras::OrigemSemEstabelecimento, impressao::regras::Posicao;

// The family's item line: description at 8, weight right-aligned in 15,
// quantity in 10, package kind.
TabelaPorPedido LinhaItem(int peso, int quantidade, int natureza);

// The typed invoices, else the row's NOTAS.
Regra Notas();
Regra Serie();
// Degrees, only when edGrau1 is not "0".
Regra Graus();
// The split edit when CheckBox2 is ticked, else the row's field.
Regra PontoEmbarque();
Regra Marca();
// Split: edtRemetente at S, edtEmbarcador at H; otherwise the sender and the
// shipper taken at the start, in the layout's order.
Regra Parte(impressao::regras::Posicao posicao, impressao::regras::OrdemDasPartes ordem);
// Typed (blanks count), else "DIVERSOS", else the consignee of the start.
Regra Consignatario();
// Typed (blanks count), else "DIVERSOS", else the row's DESTINO.
Regra Destino();
// Split edit, else the row's establishment, else "SIF - " and the typed or
// the row's inspection number.
Regra Origem();
// "ROD: " and the row's plate field.
Regra Placa(std::string campo);
Regra HoraLacre(impressao::regras::HoraDoLacre variante);
// Copies as "00", only above 0.
Regra Vias();
// CIDADE of Q_Empresa.
Regra Cidade();

// For moves that apply only while the company's IMPRIME_DADOS_CERTIFICADO
// (Q_Verifica_Imprime_Dados, read when the footer prints) is 1.
bool ImprimeDadosDoCertificado(const ContextoPorPedido& c);

// For moves that apply only to a value not typed on the form.
bool SemConsignatarioDigitado(const ContextoPorPedido& c);
bool SemDestinoDigitado(const ContextoPorPedido& c);

}  // namespace certificados::por_pedido
