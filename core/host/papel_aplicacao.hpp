#pragma once
// The application role's barrier on a connection the library opens itself (the
// data module's own connection, the payment-link layer's). An ERP login holds
// no privilege of its own: the connection proves the deployment's secret, and
// the server then runs it as the application role zavro_user while its
// session user stays the ERP login (db/schema/003_application_role_gate.sql).
#include <string>

#include "platform/data/database.hpp"

namespace biblioteca {

// Names the file whose first line is the application's secret. Read at every
// connection, so a new secret needs no rebuild nor restart.
inline constexpr const char* kVariavelSegredoAplicacao = "DOVR_APP_SECRET_FILE";

// The secret; EDatabaseError when the setting is missing, unreadable or empty.
std::string SegredoAplicacao();

// Proves the secret on the connection (a bound value: it never reaches the
// statement's text, the journal or a message). A login that is not an ERP
// user, or a wrong secret, is refused by the server (EDBEngineError).
void HabilitaPapelAplicacao(data::TDatabase& database);

}  // namespace biblioteca
