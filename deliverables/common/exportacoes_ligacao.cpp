// The binding and shutdown entry points, the same in both libraries.
#include <libpq-fe.h>

#include "core/host/ligacao_host.hpp"
#include "deliverables/common_exports.hpp"

DOVR_EXPORTA void DBSync(void* /*ignorado1*/, void* handle, void* /*ignorado2*/) {
    biblioteca::DBSync(static_cast<PGconn*>(handle));
}

DOVR_EXPORTA void LibExit() { biblioteca::LibExit(); }
