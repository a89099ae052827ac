#pragma once
// The named rules of the standard transit guides' cells, besides those they
// share with the standard certificates (certificates/regras_padrao.hpp and
// certificates/regras_trenvik_ravelost.hpp): the company's inspection
// number in front of the parties, the plants' registration marks, the
// origin, seal, city and "DIVERSOS" cells as the guides print them.
#include <string>

#include "printing/certificates/regras_trenvik_ravelost.hpp"

namespace guias_transito::regras {

using certificados::TF_CertificadoInspecao;
using Regra = certificados::padrao::Regra;

// The row's origin establishment when not empty, else "S.I.F " and the row's SIF.
Regra OrigemOuSif();
// NUMERO_LACRE, " / S.I.F " and SIF of the row.
Regra LacreComSif();
// The same, nothing when NUMERO_LACRE is empty.
Regra LacreComSifSeHouver();
// SIF_EMPRESA of the row, " - " and the value of `parte`.
Regra ComSifDaEmpresa(Regra parte);
// `prefixo` and the plant's registration number kept in the column of
// ZAVRO.CONFIG_ZAVRO that `coluna` names (empty when it has none).
Regra RegistroDaPlanta(std::string prefixo, std::string coluna);
// CIDADE of Q_Empresa.
Regra CidadeDaEmpresa();

// The row's DESTINO, nothing when ImprimeDiversos is set / "DIVERSOS" only
// when it is set: a pair of cells that put "DIVERSOS" at another column.
Regra DestinoSemDiversos();
Regra DiversosSeMarcado();
// "DIVERSOS" when ImprimeDiversos is set, else the row's CONSIGNATARIO.
Regra ConsignatarioDaLinhaOuDiversos();

}  // namespace guias_transito::regras
