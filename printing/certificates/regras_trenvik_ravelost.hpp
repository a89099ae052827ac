#pragma once
// Cell rules of the standard family that the Trenvik, Trenvik Para and
// Ravelost certificates add to those of regras_padrao.hpp: the split edits
// over any row value, the brand with the plant's inspection number, copies
// and seal time printed only when set, a fixed text in front of a value.
#include <string>

#include "printing/certificates/regras_padrao.hpp"

namespace certificados::padrao {

// The split edit's text when CheckBox2 is ticked (even empty), else the
// rule's value.
Regra DesdobradoOu(forms::TEdit* TF_CertificadoInspecao::*edit, Regra valor);
// NOME_FANTASIA + " - S.I.F.: " + SIF_EMPRESA of the row.
Regra FantasiaESif();
// The copies of edVias as "00", only above 0 (123 prints 123).
Regra ViasAcimaDeZero();
// The text of edVias as typed, only when its value is above 0.
Regra TextoDasVias();
// The seal time in the long time format, nothing for a time of 0.
Regra HoraLacreDefinida();
// `prefixo` in front of the rule's value; nothing when it gives nothing.
Regra ComPrefixo(std::string prefixo, Regra valor);

}  // namespace certificados::padrao
