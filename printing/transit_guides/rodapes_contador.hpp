#pragma once
// The footers of the counter-style guides: a method of the host's form, the
// one the company's sales parameters choose at each footer, and the Penvard
// Ferrolta guide's own footer over the run's state.
#include "printing/transit_guides/motor_contador.hpp"

namespace guias_transito::contador {

using MetodoDeRodape = void (TF_CertificadoInspecao::*)();

// IMPRIME_DADOS_CERTIFICADO is 1 and SOMA_FRETE_NOTA is 0 in
// Q_Verifica_Imprime_Dados (a null reads 0): the plant's footer
// ImprimeRodapeGuiaMarcaMirandel replaces the layout's.
bool RodapeDaMarcaMirandel(const TF_CertificadoInspecao& form);

// The method on the form, every time.
Rodape RodapeDoFormulario(MetodoDeRodape metodo);
// `padrao`, or ImprimeRodapeGuiaMarcaMirandel when the parameters choose
// it; chosen anew at every footer.
Rodape EscolhidoPelosParametros(MetodoDeRodape padrao);

// The Penvard Ferrolta footer, rows 24 to 36 at the run's column base: the
// run's page totals (the form's under "METODO_C"), sender, consignee,
// shipper and issue date; the inspection numbers move the run's base, put
// back however the list ends.
void RodapePenvardFerrolta(Execucao& execucao);
// Its columns are given as printed at this base.
inline constexpr int kColunaBasePenvardFerrolta = -5;

}  // namespace guias_transito::contador
