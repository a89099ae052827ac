#include "platform/data/errors.hpp"

#include <array>
#include <cstdio>
#include <mutex>
#include <type_traits>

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

namespace {

// Losses seen, by connection: every error of one loss carries one number.
// A fixed table without a destructor: it needs no heap, so a library that
// is unloaded leaves nothing behind, and errors raised by destructors at exit
// still find it. A connection is forgotten when it is closed; past the
// table's size the oldest loss gives its place.
struct Loss {
    const PGconn* conn = nullptr;
    unsigned long id = 0;
};
struct Losses {
    std::mutex mutex;
    std::array<Loss, 64> seen{};
    std::size_t next = 0;
    unsigned long last = 0;
};
static_assert(std::is_trivially_destructible_v<Losses>);
Losses& losses() {
    static Losses l;
    return l;
}
unsigned long LossOf(const PGconn* conn) {
    Losses& l = losses();
    std::lock_guard lock(l.mutex);
    if (!conn) return ++l.last;
    for (const Loss& loss : l.seen)
        if (loss.conn == conn) return loss.id;
    Loss& slot = l.seen[l.next];
    l.next = (l.next + 1) % l.seen.size();
    slot = {conn, ++l.last};
    return slot.id;
}

// The server ends the session with these: whatever was asked is unknown and
// nothing more can be asked on the connection.
bool EndsSession(const PGresult* result) {
    const std::string severity = field(result, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity == "FATAL" || severity == "PANIC") return true;
    const std::string state = field(result, PG_DIAG_SQLSTATE);
    return state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02" || state == "57P03";
}

}  // namespace

EDBEngineError ResultError(PGconn* conn, const PGresult* result) {
    if (!conn || PQstatus(conn) == CONNECTION_BAD || EndsSession(result)) {
        std::string why = trimmed(conn ? PQerrorMessage(conn) : "");
        if (why.empty() && result) why = trimmed(PQresultErrorMessage(result));
        std::string message = kConnectionLostMessage;
        if (!why.empty()) message += ": " + why;
        EDBEngineError error(message, "08006", why, {}, true);
        error.loss_id_ = LossOf(conn);
        return error;
    }
    std::string primary = field(result, PG_DIAG_MESSAGE_PRIMARY);
    std::string state = field(result, PG_DIAG_SQLSTATE);
    if (primary.empty()) primary = trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(conn));
    if (primary.empty()) primary = "Erro desconhecido do banco de dados";
    return EDBEngineError(primary, state, field(result, PG_DIAG_MESSAGE_DETAIL),
                          field(result, PG_DIAG_MESSAGE_HINT), false);
}

void ForgetConnectionLoss(const PGconn* conn) {
    if (!conn) return;
    Losses& l = losses();
    std::lock_guard lock(l.mutex);
    for (Loss& loss : l.seen)
        if (loss.conn == conn) loss = {};
}

const EDBEngineError* LostConnectionError(const std::exception& e) {
    const auto* engine = dynamic_cast<const EDBEngineError*>(&e);
    return engine != nullptr && engine->ConnectionLost() ? engine : nullptr;
}

bool PermissionDenied(const std::exception& e) {
    const auto* engine = dynamic_cast<const EDBEngineError*>(&e);
    return engine != nullptr && engine->SqlState() == "42501";
}

}  // namespace data
