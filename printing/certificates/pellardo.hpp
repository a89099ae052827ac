#pragma once
// The standard certificate of Pellardo, and the page its per-invoice
// sisters (Pellardo Norte, Sandrovel) print on: item lines from row 11,
// twelve per page, the footer inline at rows 24 to 34 of RDprint2.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/layout_padrao.hpp"
#include "printing/certificates/regras_padrao.hpp"

namespace certificados {

// One certificate of every row of the form's items query, on RDprint2.
void ImprimeCertificadoSanitarioPellardo(TF_CertificadoInspecao** form);

namespace pellardo {

inline constexpr impressao::AreaDeItens kArea{11, 12};

// Description at 9, weight at 76 (right-aligned in 15), quantity at 97 (in
// 10), package kind at 110.
TabelaPadrao LinhaDeItem();

// The cells in which the footers of the three layouts differ.
struct Partes {
    int coluna_quantidade;  // the page quantity, right-aligned in 10
    padrao::Regra remetente;      // row 26
    padrao::Regra consignatario;  // row 27
    padrao::Regra embarcador;     // row 28
    padrao::Regra destino;        // row 29, column 86
};
TabelaPadrao Rodape(Partes partes);

// "CONTINUA..." at column 124 of the given row.
impressao::MarcaContinua Continua(impressao::LinhaDaMarca linha);

}  // namespace pellardo
}  // namespace certificados
