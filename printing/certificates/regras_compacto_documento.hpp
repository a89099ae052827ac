#pragma once
// More named rules of the compact layouts, over the same ContextoCompacto:
// the document's sender and shipper (split or not), a typed consignee cut
// to a width, the transfer split on its own, the origin the billing method
// allows, the items row's city, and the reopening of Q_SIF that a footer
// makes between two of its cells.
#include <string>

#include "printing/certificates/regras_compacto.hpp"

namespace certificados::compacto {

// CIDADE of the items row, `depois` appended.
Regra CidadeDaLinha(std::string depois = {});
// The document's sender and shipper (typed or the first row's, as the
// layout's start takes them).
Regra RemetenteDoDocumento();
Regra EmbarcadorDoDocumento();
// The split edit whenever CheckBox2 is ticked, else the value.
Regra DesdobradoOu(forms::TEdit* TF_CertificadoInspecao::*edit, Regra senao);
// The split sender and shipper, else the document's.
Regra RemetenteDesdobradoOuDoDocumento();
Regra EmbarcadorDesdobradoOuDoDocumento();
// As Consignatario, a typed text cut to its first `largura` characters.
Regra ConsignatarioCortado(int largura);
// The split edit; else, only when the billing method is not "METODO_C",
// the row's establishment, else its brand, " - S.I.F " and its inspection
// number; under "METODO_C" nothing.
Regra OrigemForaDoMetodoC();
// Closes and reopens Q_SIF where the footer's table says; prints nothing.
Regra ReabreSif();
// Only when CheckBox2 is ticked: the split edit. Only when it is not: the value.
Regra SoDesdobrado(forms::TEdit* TF_CertificadoInspecao::*edit);
Regra SoSemDesdobramento(Regra valor);

}  // namespace certificados::compacto
