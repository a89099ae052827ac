#pragma once
// Cell rules of the standard family that the Trenvik, Trenvik Para and
// Ravelost certificates added to those of regras_padrao.hpp, the standard
// transit guides use them too: the split edits over any row value, the
// brand with the plant's inspection number, a fixed text in front of a
// value, the temperature line.
#include <string>

#include "printing/certificates/regras_padrao.hpp"

namespace certificados::padrao {

// The split edit's text when CheckBox2 is ticked (by default even empty;
// MarcadoComTexto: only when the edit is not empty), else the rule's value.
Regra DesdobradoOu(forms::TEdit* TF_CertificadoInspecao::*edit, Regra valor,
                   impressao::regras::Desdobramento variante = impressao::regras::Desdobramento::Marcado);
// NOME_FANTASIA + " - S.I.F.: " + SIF_EMPRESA of the row.
Regra FantasiaESif();
// `prefixo` in front of the rule's value; nothing when it gives nothing.
Regra ComPrefixo(std::string prefixo, Regra valor);
// "Temp.: ", edGrau1, one blank, edGrau2.
Regra Temperatura();

}  // namespace certificados::padrao
