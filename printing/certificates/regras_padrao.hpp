#pragma once
// The named rules that fill the cells of the standard layouts: each gives
// one value of the item line or the footer from a ContextoPadrao. A
// layout's tables name the rule, and its variant, for each cell.
#include <string>

#include "printing/certificates/layout_padrao.hpp"
#include "printing/toolkit/regras_comuns.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados::padrao {

using Regra = impressao::Regra<ContextoPadrao>;

// The rules every family shares (the row's fields, the page totals with
// ",0.00" quantities, the date of the start for the place-and-date line, a
// text printed as it is), and the variants the family's rules take.
using impressao::comuns::Ano, impressao::comuns::Campo, impressao::comuns::Dia, impressao::comuns::Mes,
    impressao::comuns::Numero, impressao::comuns::PesoDaPagina, impressao::comuns::QuantidadeDaPagina,
    impressao::comuns::Texto;
using impressao::regras::Copias, impressao::regras::Desdobramento, impressao::regras::FormatoAno,
    impressao::regras::FormatoNumero, impressao::regras::HoraDoLacre;

// The usual item line at the layout's columns (its quantity and package
// fields: QUANTIDADE and NATUREZA_VOLUME unless it names others).
TabelaPadrao LinhaDeItem(const impressao::comuns::ColunasDoItem& colunas);

// ---- the items row

// NOTAS of the row; in the footer that closes an invoice, the invoice it
// closes in the general number format.
Regra Notas();

// ---- the certificate form

Regra Serie();
// edGrau1, one blank, edGrau2, always.
Regra Graus();
// The copies of edVias as the variant prints them ("00", 0 included, by
// default).
Regra Vias(impressao::regras::Copias variante = impressao::regras::Copias::Sempre);
// The seal time in the long time format as the variant prints it (midnight
// included, by default).
Regra HoraLacre(impressao::regras::HoraDoLacre variante = impressao::regras::HoraDoLacre::Sempre);
// The sender and the shipper of the start; with `desdobramento`, the split
// edits (edtRemetente, edtEmbarcador) when CheckBox2 is ticked, even empty.
enum class ComDesdobramento { Nao, Sim };
Regra Remetente(ComDesdobramento desdobramento);
Regra Embarcador(ComDesdobramento desdobramento);
// "DIVERSOS" when ImprimeDiversos is set, else the consignee of the start /
// the row's DESTINO.
Regra ConsignatarioOuDiversos();
Regra DestinoOuDiversos();
// edit_consignatario when not blank once trimmed (as typed), else the
// row's CONSIGNATARIO.
Regra ConsignatarioDigitadoOuDaLinha();
// NOME_EMPRESA of Q_Empresa.
Regra NomeEmpresa();

// ---- the loose-invoice form

// The text of one of its edits, as typed.
Regra Edit(forms::TEdit* TF_CertificadoInspecaoAvulsa::*edit);
// Edit10, one blank, Edit11.
Regra GrausAvulso();
// Edit6, " / ", Edit14.
Regra LacreAvulso();
// DESCRICAO_CIDADE of its Q_Empresa.
Regra CidadeAvulso();

}  // namespace certificados::padrao
