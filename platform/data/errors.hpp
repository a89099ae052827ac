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
    // The Oracle user-error number (-20000 .. -20999) for the SQLSTATEs
    // "Z0000".."Z0999" that server routines raise in its place; 0 otherwise.
    int OracleCode() const;

private:
    std::string sqlstate_;
    std::string detail_;
    std::string hint_;
    bool connection_lost_;
};

// SQLSTATE a server routine raises where Oracle code raised
// raise_application_error(code, ...): "Z0" + the last three digits.
std::string SqlStateForOracleCode(int code);

// Text of the error raised when the connection is gone.
inline constexpr const char* kConnectionLostMessage = "Conexão com o banco de dados perdida";

// Builds the error for a failed result (or a null one) on conn.
EDBEngineError ResultError(PGconn* conn, const PGresult* result);

}  // namespace data
