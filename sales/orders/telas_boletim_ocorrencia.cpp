/*
 * Defines the two bulletin screen pointers, both null until set elsewhere.
 */
#include "sales/orders/telas_boletim_ocorrencia.hpp"

namespace pedidos {

TelaBoletimOcorrencia* F_BoletimOcorrencia = nullptr;
TelaBoletimOcorrenciaDetalhe* F_BoletimOcorrenciaDetalhe = nullptr;

}  // namespace pedidos
