#include "platform/data/errors.hpp"

#include <cstdio>

namespace data {

EDBEngineError::EDBEngineError(std::string message, std::string sqlstate, std::string detail,
                               std::string hint, bool connection_lost)
    : EDatabaseError(message),
      sqlstate_(std::move(sqlstate)),
      detail_(std::move(detail)),
      hint_(std::move(hint)),
      connection_lost_(connection_lost) {}

int EDBEngineError::OracleCode() const {
    if (sqlstate_.size() != 5 || sqlstate_[0] != 'Z' || sqlstate_[1] != '0') return 0;
    int n = 0;
    for (size_t i = 2; i < 5; ++i) {
        if (sqlstate_[i] < '0' || sqlstate_[i] > '9') return 0;
        n = n * 10 + (sqlstate_[i] - '0');
    }
    return -20000 - n;
}

std::string SqlStateForOracleCode(int code) {
    int n = code < 0 ? -code : code;
    char buf[8];
    std::snprintf(buf, sizeof buf, "Z0%03d", (n - 20000) % 1000);
    return buf;
}

namespace {
std::string field(const PGresult* r, int code) {
    const char* s = r ? PQresultErrorField(r, code) : nullptr;
    return s ? s : "";
}
std::string trimmed(const char* s) {
    std::string out = s ? s : "";
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}
}  // namespace

EDBEngineError ResultError(PGconn* conn, const PGresult* result) {
    if (!conn || PQstatus(conn) == CONNECTION_BAD) {
        std::string why = trimmed(conn ? PQerrorMessage(conn) : "");
        std::string message = kConnectionLostMessage;
        if (!why.empty()) message += ": " + why;
        return EDBEngineError(message, "08006", why, {}, true);
    }
    std::string primary = field(result, PG_DIAG_MESSAGE_PRIMARY);
    std::string state = field(result, PG_DIAG_SQLSTATE);
    if (primary.empty()) primary = trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    if (primary.empty()) primary = "Erro desconhecido do banco de dados";
    return EDBEngineError(primary, state, field(result, PG_DIAG_MESSAGE_DETAIL),
                          field(result, PG_DIAG_MESSAGE_HINT), false);
}

}  // namespace data
