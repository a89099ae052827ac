#pragma once
// Errors of the data kit.
//
// EDatabaseError: misuse of the kit (field not found, dataset not open,
// wrong state) and failures without a server answer.
// EDBEngineError: the server refused a statement, or the connection is gone.
// Its message is the server's primary message exactly as the server wrote it,
// so the server-side error translation can match it; SQLSTATE and detail ride
// along.
#include <libpq-fe.h>

#include <string>

#include "platform/rtl/exceptions.hpp"

namespace data {

class EDatabaseError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(std::string message, std::string sqlstate, std::string detail = {},
                   std::string hint = {}, bool connection_lost = false);

    const std::string& SqlState() const { return sqlstate_; }
    const std::string& Detail() const { return detail_; }
    const std::string& Hint() const { return hint_; }
    bool ConnectionLost() const { return connection_lost_; }
    // For a lost connection found on a connection: the same number for every
    // error of one loss of it, so the loss can be told once (0 otherwise).
    unsigned long LossId() const { return loss_id_; }
    // The Oracle user-error number (-20000 .. -20999) for the SQLSTATEs
    // "Z0000".."Z0999" that server routines raise in its place; 0 otherwise.
    int OracleCode() const;

private:
    std::string sqlstate_;
    std::string detail_;
    std::string hint_;
    bool connection_lost_;
    unsigned long loss_id_ = 0;
    friend EDBEngineError ResultError(PGconn* conn, const PGresult* result);
};

// SQLSTATE a server routine raises where Oracle code raised
// raise_application_error(code, ...): "Z0" + the last three digits.
std::string SqlStateForOracleCode(int code);

// Text of the error raised when the connection is gone.
inline constexpr const char* kConnectionLostMessage = "Conexão com o banco de dados perdida";
// What the user reads for it; the error's own text (the server's and the
// driver's words) is technical information.
inline constexpr const char* kConnectionLostUserMessage =
    "A conexão com o banco de dados foi perdida: o que estava sendo feito não foi gravado. Feche a tela e entre no "
    "sistema novamente.";
// What the user reads when the server refuses a right (SQLSTATE 42501).
inline constexpr const char* kPermissionDeniedUserMessage = "Usuário sem permissão para esta operação.";

// Builds the error for a failed result (or a null one) on conn. The
// connection counts as lost when libpq found it gone or the server ended the
// session (a FATAL or PANIC error, SQLSTATE class 08, 57P01 to 57P03).
EDBEngineError ResultError(PGconn* conn, const PGresult* result);
// A new connection at conn's address starts without a loss (called when a
// database adopts, opens or drops a connection).
void ForgetConnectionLoss(const PGconn* conn);

// The lost connection behind e, or nullptr.
const EDBEngineError* LostConnectionError(const std::exception& e);
// The server refused a right (permission denied).
bool PermissionDenied(const std::exception& e);

}  // namespace data
