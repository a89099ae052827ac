#pragma once
// The Vesmira footer of the compact family: fixed rows 38 to 51 whatever row
// the items stopped on, no quantity total, the billing method deciding the
// origin, the date line in font [normal]. The Vesmira transit guide and the
// Vesmira sanitary certificate print the same table; only the guide closes
// and reopens Q_SIF before its shipper.
#include "printing/certificates/layout_compacto.hpp"

namespace certificados::compacto {

// The column base of the Vesmira pages: every column is printed this far
// from its position in the tables.
inline constexpr int kColunaBaseVesmira = -5;

// Its own column, for a column as it is printed on a Vesmira page.
constexpr int ColunaVesmira(int impressa) { return impressa - kColunaBaseVesmira; }

enum class SifNoRodapeVesmira {
    ReabreAntesDoEmbarcador,  // the guide
    NaoReabre,                // the certificate
};

// The footer's cells, rows of the page (RodapeCompacto::linhas_fixas),
// columns for the base kColunaBaseVesmira.
TabelaCompacta RodapeVesmira(SifNoRodapeVesmira sif);

}  // namespace certificados::compacto
