#pragma once
// Every layout routine the print exports hand their argument to: the built
// layouts of their subsystems and, for the rest, the pending ones.
#include "printing/certificates/host_form/certificado_inspecao.hpp"
#include "printing/certificates/host_form/certificado_inspecao_avulsa.hpp"
#include "printing/pending/layouts_pendentes.hpp"
#include "printing/certificates/calbrio.hpp"
#include "printing/certificates/avulsa.hpp"
#include "printing/certificates/pellardo.hpp"
#include "printing/certificates/pellardo_norte.hpp"
#include "printing/certificates/sandrovel.hpp"
#include "printing/certificates/quessan.hpp"
#include "printing/certificates/trenvik.hpp"
#include "printing/certificates/ravelost.hpp"
#include "printing/transit_guides/guias_por_pedido.hpp"
#include "printing/transit_guides/guias_compactas.hpp"
#include "printing/transit_guides/guias_contador.hpp"
