/*
 * Runs SQL over one libpq connection, either opened here or adopted from a host, and keeps a
 * registry of databases by name. Statements first finish the active row stream, since the
 * connection handles one conversation at a time, then pass their result to checked, which turns
 * failures into exceptions. Inside a transaction begun by StartTransaction, run_statement wraps
 * the work in a savepoint, so a failed statement does not cost the earlier ones. Close shuts the
 * attached datasets and the stream before letting go of the connection.
 */
#include "platform/data/database.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>

#include "platform/data/dataset.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/params.hpp"
#include "platform/data/row_stream.hpp"
#include "platform/data/sql_params.hpp"

namespace data {

namespace {
// A function-local static is built on first use, so a database object with static lifetime can
// register during program start. The pointers are not owned; SetDatabaseName and the destructor
// remove them.
std::map<std::string, TDatabase*>& registry() {
    static std::map<std::string, TDatabase*> map;
    return map;
}
// Shared by all database objects, so no two Prepare calls in this library get the same number.
std::atomic<unsigned> statement_counter{0};
constexpr const char* kSavepoint = "dovr_stmt";
}  // namespace

TDatabase* TDatabase::Find(std::string_view alias) {
    auto it = registry().find(NameKey(alias));
    return it == registry().end() ? nullptr : it->second;
}

TDatabase& DatabaseByName(std::string_view alias) {
    if (TDatabase* db = TDatabase::Find(alias)) return *db;
    throw EDatabaseError("Banco de dados '" + std::string(alias) + "' não encontrado");
}

// The duplicate test comes before any change, so a throw leaves the old name registered. An empty
// name just takes the object out of the registry.
void TDatabase::SetDatabaseName(std::string_view name) {
    std::string key = NameKey(name);
    if (!key.empty()) {
        TDatabase* other = Find(name);
        if (other && other != this)
            throw EDatabaseError("Nome de banco de dados duplicado: '" + std::string(name) + "'");
    }
    if (!name_.empty()) {
        auto it = registry().find(NameKey(name_));
        if (it != registry().end() && it->second == this) registry().erase(it);
    }
    name_ = std::string(name);
    if (!key.empty()) registry()[key] = this;
}

// Exceptions from Close stop here, because one leaving a destructor would terminate the program.
TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {
    }
    // The copy keeps the loop valid if a dataset detaches itself while being told.
    for (TDataSet* ds : std::vector<TDataSet*>(datasets_)) ds->DatabaseDestroyed(this);
    if (!name_.empty()) {
        auto it = registry().find(NameKey(name_));
        if (it != registry().end() && it->second == this) registry().erase(it);
    }
}

// Adopts a connection opened elsewhere. With owns_ false, Close drops the pointer without calling
// PQfinish, so the host keeps its session; a null handle leaves this object unconnected.
void TDatabase::SetHandle(PGconn* handle) {
    if (handle == conn_ && !owns_) return;
    Close();
    ForgetConnectionLoss(handle);
    conn_ = handle;
    owns_ = false;
    in_transaction_ = false;
    if (conn_) ensure_iso_dates();
}

// Dates are read in the ISO text form; only the output style is set, the
// input order of the session (DMY for the application's texts) stays.
void TDatabase::ensure_iso_dates() {
    // libpq remembers the last value the server reported, so this test costs no round trip. A
    // prefix match is enough: "ISO, DMY" passes.
    const char* style = PQparameterStatus(conn_, "DateStyle");
    if (style && std::string_view(style).rfind("ISO", 0) == 0) return;
    ExecuteDirect("SET DateStyle = 'ISO'");
}

// Splits a short server name into libpq keywords, adding to both lists in step. "srv:5433/loja"
// gives port 5433, host srv and dbname loja; "/loja" gives only the dbname. An empty name adds
// nothing, which leaves libpq's defaults in force.
void AppendServerKeywords(std::string_view server, std::vector<std::string>& keys,
                          std::vector<std::string>& values) {
    if (server.empty()) return;
    if (server.find('=') != std::string_view::npos || server.rfind("postgres", 0) == 0) {
        keys.emplace_back("dbname");  // expanded by libpq as a connection string
        values.emplace_back(server);
        return;
    }
    std::string_view host = server, db;
    // The database is cut off first, so the colon search below sees only host and port.
    if (auto slash = host.find('/'); slash != std::string_view::npos) {
        db = host.substr(slash + 1);
        host = host.substr(0, slash);
    }
    if (auto colon = host.rfind(':'); colon != std::string_view::npos) {
        keys.emplace_back("port");
        values.emplace_back(host.substr(colon + 1));
        host = host.substr(0, colon);
    }
    if (!host.empty()) { keys.emplace_back("host"); values.emplace_back(host); }
    if (!db.empty()) { keys.emplace_back("dbname"); values.emplace_back(db); }
}

std::string TDatabase::conninfo_keywords(std::vector<std::string>& keys,
                                         std::vector<std::string>& values) const {
    std::string server = Params.Values("SERVER NAME");
    // Order matters: libpq lets later keywords win, so the user, password and options added below
    // override the same settings inside a full connection string.
    AppendServerKeywords(server, keys, values);
    std::string user = Params.Values("USER NAME");
    if (!user.empty()) { keys.push_back("user"); values.push_back(user); }
    std::string password = Params.Values("PASSWORD");
    if (!password.empty()) { keys.push_back("password"); values.push_back(password); }
    keys.push_back("application_name");
    values.push_back("Dovrantis");
    // Dates typed by users reach the server as text in day/month/year order.
    keys.push_back("options");
    values.push_back("-c DateStyle=ISO,DMY");
    return server;
}

void TDatabase::Open() {
    if (conn_) return;
    std::vector<std::string> keys, values;
    conninfo_keywords(keys, values);
    // These arrays point into the strings of keys and values, which must stay unchanged until the
    // connect call returns. The null entry marks the end for libpq.
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].c_str());
        v.push_back(values[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // The final 1 makes libpq expand a connection string found in dbname.
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // libpq's text names the cause (bad password, unknown host ...); it never
        // echoes the password.
        std::string why = conn ? PQerrorMessage(conn) : "sem memória";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        // The message belongs to conn, so it was copied into why before this call frees it.
        if (conn) PQfinish(conn);
        throw EDBEngineError("Não foi possível conectar ao banco de dados: " + why, "08001", why);
    }
    ForgetConnectionLoss(conn);
    conn_ = conn;
    owns_ = true;
    in_transaction_ = false;
    ensure_iso_dates();
    // Called last, when conn_ and the date style are set, so the handler can already run
    // statements.
    if (AfterConnect) AfterConnect(*this);
}

// The order keeps the connection usable for as long as it is needed: datasets and stream end
// first, the BeforeDisconnect handler still sees conn_, and only then is an owned connection
// finished. Calling it again does nothing.
void TDatabase::Close() {
    if (!conn_) return;
    CloseDataSets();
    if (stream_) stream_->Abandon();
    if (BeforeDisconnect) BeforeDisconnect(*this);
    if (owns_) PQfinish(conn_);
    ForgetConnectionLoss(conn_);
    conn_ = nullptr;
    owns_ = false;
    in_transaction_ = false;
}

void TDatabase::CloseDataSets() {
    // Works on a copy, since a dataset that detaches while closing would change datasets_ under
    // the loop.
    for (TDataSet* ds : std::vector<TDataSet*>(datasets_)) ds->Close();
}

void TDatabase::AttachDataSet(TDataSet* dataset) {
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void TDatabase::DetachDataSet(TDataSet* dataset) {
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

// A transaction dies with its session, so the flag goes too. conn_ stays set, and Open returns at
// once until Close has cleared it.
void TDatabase::connection_lost() { in_transaction_ = false; }

// Takes ownership of raw, so the result is freed on the throwing path as well. A null result
// counts as a fatal error, which is how the callers below report a send that failed.
PgResultPtr TDatabase::checked(PGresult* raw) {
    PgResultPtr result(raw);
    ExecStatusType st = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return result;
    EDBEngineError error = ResultError(conn_, result.get());
    if (error.ConnectionLost()) connection_lost();
    throw error;
}

void TDatabase::finish_stream() {
    if (stream_) stream_->Finish();
}

// Uses no savepoint, unlike Execute: an error inside a transaction leaves the whole transaction
// aborted on the server.
void TDatabase::ExecuteDirect(const std::string& sql) {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    // PQexec discards results still waiting on the connection, so the stream must take its
    // remaining rows first.
    finish_stream();
    ++round_trips_;
    checked(PQexec(conn_, sql.c_str()));
}

namespace {
// Pipeline mode works with the extended query protocol, which this call uses even without
// parameters.
int send_plain(PGconn* conn, const char* sql) {
    return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
}
}  // namespace

// The savepoint, the statement and the release go to the server in one
// pipeline and come back in one round trip. A statement that fails aborts
// the rest of the pipeline; the savepoint is then rolled back (one more
// round trip), so the failure undoes only the statement.
PGresult* TDatabase::run_in_savepoint(const std::function<int()>& send) {
    // Entering fails unless the connection is idle, which is why run_statement finishes the stream
    // beforehand.
    if (PQenterPipelineMode(conn_) != 1) return nullptr;
    const std::string savepoint = std::string("SAVEPOINT ") + kSavepoint;
    const std::string release = std::string("RELEASE SAVEPOINT ") + kSavepoint;
    // The && chain stops at the first refused send, so nothing is queued after a gap.
    const bool sent = send_plain(conn_, savepoint.c_str()) == 1 && send() == 1 &&
                      send_plain(conn_, release.c_str()) == 1;
    // What was queued is synced and read back whatever happened, so the
    // connection leaves pipeline mode idle.
    std::vector<PgResultPtr> results;  // savepoint, statement, release
    if (PQpipelineSync(conn_) == 1) {
        // A normal read goes savepoint, null, statement, null, release, null, sync. Each result
        // resets the count, so only two nulls in a row, or a dead connection, end the loop without
        // the sync.
        int nulls = 0;
        while (true) {
            PGresult* r = PQgetResult(conn_);
            if (!r) {
                // one null ends each statement's results; two in a row: nothing more comes
                if (PQstatus(conn_) == CONNECTION_BAD || ++nulls > 1) break;
                continue;
            }
            nulls = 0;
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            results.emplace_back(r);
        }
    }
    PQexitPipelineMode(conn_);
    // A missing result counts as a failure, so a shortened reply cannot pass for success.
    auto ok = [&](size_t i) {
        if (i >= results.size()) return false;
        const ExecStatusType st = PQresultStatus(results[i].get());
        return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    };
    if (PQstatus(conn_) == CONNECTION_BAD) return nullptr;  // reported as the lost connection
    if (!ok(0)) return results.empty() ? nullptr : results[0].release();  // no savepoint: nothing to undo
    // release() hands the statement's result to the caller; the other two are freed with the
    // vector.
    if (sent && ok(1) && ok(2)) return results[1].release();
    // The statement's own error is the one worth reporting.
    ++round_trips_;
    // PQexec is not allowed in pipeline mode, so this has to follow PQexitPipelineMode. Rolling
    // back to the savepoint makes the aborted transaction usable again, and the release then
    // removes the savepoint.
    PGresult* undo = PQexec(conn_, ("ROLLBACK TO SAVEPOINT " + std::string(kSavepoint) + "; RELEASE SAVEPOINT " +
                                    kSavepoint).c_str());
    if (undo) PQclear(undo);
    if (!sent) return nullptr;  // libpq refused to send it: its own message says why
    // If the statement itself succeeded, the release is what failed, so its result carries the
    // error.
    return ok(1) ? results[2].release() : results[1].release();
}

template <class Exec>
PgResultPtr TDatabase::run_statement(Exec&& exec, const std::function<int()>& send) {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    finish_stream();
    ++round_trips_;
    if (!in_transaction_) return checked(exec());
    return checked(run_in_savepoint(send));
}

// Without parameters the arrays are passed as null with a count of 0. The last argument, 0, asks
// for results in text format.
PgResultPtr TDatabase::Execute(const std::string& sql, const PgParamValues* p) {
    const int n = p ? p->Count() : 0;
    const Oid* types = n ? p->Types() : nullptr;
    const char* const* values = n ? p->Values() : nullptr;
    const int* lengths = n ? p->Lengths() : nullptr;
    const int* formats = n ? p->Formats() : nullptr;
    return run_statement([&] { return PQexecParams(conn_, sql.c_str(), n, types, values, lengths, formats, 0); },
                         [&] { return PQsendQueryParams(conn_, sql.c_str(), n, types, values, lengths, formats, 0); });
}

PgResultPtr TDatabase::ExecutePrepared(const std::string& name, const PgParamValues* p) {
    const int n = p ? p->Count() : 0;
    const char* const* values = n ? p->Values() : nullptr;
    const int* lengths = n ? p->Lengths() : nullptr;
    const int* formats = n ? p->Formats() : nullptr;
    return run_statement([&] { return PQexecPrepared(conn_, name.c_str(), n, values, lengths, formats, 0); },
                         [&] { return PQsendQueryPrepared(conn_, name.c_str(), n, values, lengths, formats, 0); });
}

std::unique_ptr<RowStream> TDatabase::open_stream(const std::function<int()>& send) {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    finish_stream();
    ++round_trips_;
    // The caller owns the stream and stream_ only watches it. stream_ is assigned after Start
    // returns, so a throw there does not leave it pointing at the destroyed object.
    std::unique_ptr<RowStream> stream(new RowStream(*this));
    stream->Start(send, in_transaction_);
    stream_ = stream.get();
    return stream;
}

std::unique_ptr<RowStream> TDatabase::OpenStream(const std::string& sql, const PgParamValues* p) {
    const int n = p ? p->Count() : 0;
    // The lambda refers to locals of this call, so it has to run before OpenStream returns and
    // must not be kept by the stream.
    return open_stream([&] {
        return PQsendQueryParams(conn_, sql.c_str(), n, n ? p->Types() : nullptr, n ? p->Values() : nullptr,
                                 n ? p->Lengths() : nullptr, n ? p->Formats() : nullptr, 0);
    });
}

std::unique_ptr<RowStream> TDatabase::OpenPreparedStream(const std::string& name, const PgParamValues* p) {
    const int n = p ? p->Count() : 0;
    return open_stream([&] {
        return PQsendQueryPrepared(conn_, name.c_str(), n, n ? p->Values() : nullptr, n ? p->Lengths() : nullptr,
                                   n ? p->Formats() : nullptr, 0);
    });
}

std::string TDatabase::Prepare(const std::string& sql, const PgParamValues* p) {
    // Several database objects (one per loaded library) may adopt the same
    // host connection, where prepared names are shared: the object's address
    // keeps their names apart.
    char owner[24];
    // A 64-bit address takes at most 16 hex digits, which fits the buffer. Address 7f10 with
    // counter 3 gives dovr_prep_7f10_3.
    std::snprintf(owner, sizeof owner, "%zx", reinterpret_cast<std::size_t>(this));
    std::string name = std::string("dovr_prep_") + owner + "_" + std::to_string(++statement_counter);
    const int n = p ? p->Count() : 0;
    const Oid* types = p ? p->Types() : nullptr;
    run_statement([&] { return PQprepare(conn_, name.c_str(), sql.c_str(), n, types); },
                  [&] { return PQsendPrepare(conn_, name.c_str(), sql.c_str(), n, types); });
    return name;
}

// Best effort, as it is noexcept: without a healthy connection it returns, and the server's answer
// to DEALLOCATE is dropped unchecked.
void TDatabase::Unprepare(const std::string& name) noexcept {
    if (!conn_ || name.empty() || PQstatus(conn_) != CONNECTION_OK) return;
    // Done before the transaction status is read, because libpq reports a running query as active
    // and would hide a failed transaction.
    if (stream_) stream_->Finish();
    // A failed transaction refuses DEALLOCATE; the statement then dies with the session.
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) return;
    ++round_trips_;
    PGresult* r = PQexec(conn_, ("DEALLOCATE " + name).c_str());
    if (r) PQclear(r);
}

void TDatabase::StartTransaction() {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    if (in_transaction_) throw EDatabaseError("Já existe uma transação ativa");
    finish_stream();
    ++round_trips_;
    checked(PQexec(conn_, "BEGIN"));
    // Set only once BEGIN has succeeded; from here on statements run inside savepoints.
    in_transaction_ = true;
}

void TDatabase::Commit() {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    if (!in_transaction_) throw EDatabaseError("Nenhuma transação ativa");
    finish_stream();
    // COMMIT of a failed transaction answers ROLLBACK without an error: report it.
    bool failed = PQtransactionStatus(conn_) == PQTRANS_INERROR;
    // Cleared before sending, because a COMMIT the server rejects ends the transaction too. If
    // checked throws, a new StartTransaction is still possible.
    in_transaction_ = false;
    ++round_trips_;
    PgResultPtr r = checked(PQexec(conn_, "COMMIT"));
    // Two signs of the same outcome: the status read before COMMIT, and the command tag the server
    // answered with.
    if (failed || std::string_view(PQcmdStatus(r.get())) == "ROLLBACK")
        throw EDBEngineError("A transação foi desfeita pelo servidor", "40000");
}

void TDatabase::Rollback() {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    if (!in_transaction_) throw EDatabaseError("Nenhuma transação ativa");
    finish_stream();
    // Cleared first, as in Commit, so an error here does not leave the object believing a
    // transaction is open.
    in_transaction_ = false;
    ++round_trips_;
    checked(PQexec(conn_, "ROLLBACK"));
}

}  // namespace data
