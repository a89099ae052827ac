#include "platform/data/database.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>

#include "platform/data/dataset.hpp"
#include "platform/data/errors.hpp"
#include "platform/data/params.hpp"
#include "platform/data/sql_params.hpp"

namespace data {

namespace {
std::map<std::string, TDatabase*>& registry() {
    static std::map<std::string, TDatabase*> map;
    return map;
}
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

TDatabase::~TDatabase() {
    try {
        Close();
    } catch (...) {
    }
    for (TDataSet* ds : std::vector<TDataSet*>(datasets_)) ds->DatabaseDestroyed(this);
    if (!name_.empty()) {
        auto it = registry().find(NameKey(name_));
        if (it != registry().end() && it->second == this) registry().erase(it);
    }
}

void TDatabase::SetHandle(PGconn* handle) {
    if (handle == conn_ && !owns_) return;
    Close();
    conn_ = handle;
    owns_ = false;
    in_transaction_ = false;
    if (conn_) ensure_iso_dates();
}

// Dates are read in the ISO text form; only the output style is set, the
// input order of the session (DMY for the application's texts) stays.
void TDatabase::ensure_iso_dates() {
    const char* style = PQparameterStatus(conn_, "DateStyle");
    if (style && std::string_view(style).rfind("ISO", 0) == 0) return;
    ExecuteDirect("SET DateStyle = 'ISO'");
}

void AppendServerKeywords(std::string_view server, std::vector<std::string>& keys,
                          std::vector<std::string>& values) {
    if (server.empty()) return;
    if (server.find('=') != std::string_view::npos || server.rfind("postgres", 0) == 0) {
        keys.emplace_back("dbname");  // expanded by libpq as a connection string
        values.emplace_back(server);
        return;
    }
    std::string_view host = server, db;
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
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].c_str());
        v.push_back(values[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // libpq's text names the cause (bad password, unknown host ...); it never
        // echoes the password.
        std::string why = conn ? PQerrorMessage(conn) : "sem memória";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        if (conn) PQfinish(conn);
        throw EDBEngineError("Não foi possível conectar ao banco de dados: " + why, "08001", why);
    }
    conn_ = conn;
    owns_ = true;
    in_transaction_ = false;
    ensure_iso_dates();
    if (AfterConnect) AfterConnect(*this);
}

void TDatabase::Close() {
    if (!conn_) return;
    CloseDataSets();
    if (BeforeDisconnect) BeforeDisconnect(*this);
    if (owns_) PQfinish(conn_);
    conn_ = nullptr;
    owns_ = false;
    in_transaction_ = false;
}

void TDatabase::CloseDataSets() {
    for (TDataSet* ds : std::vector<TDataSet*>(datasets_)) ds->Close();
}

void TDatabase::AttachDataSet(TDataSet* dataset) {
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void TDatabase::DetachDataSet(TDataSet* dataset) {
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

void TDatabase::connection_lost() { in_transaction_ = false; }

PgResultPtr TDatabase::checked(PGresult* raw) {
    PgResultPtr result(raw);
    ExecStatusType st = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return result;
    EDBEngineError error = ResultError(conn_, result.get());
    if (error.ConnectionLost()) connection_lost();
    throw error;
}

void TDatabase::ExecuteDirect(const std::string& sql) {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    checked(PQexec(conn_, sql.c_str()));
}

template <class Run>
PgResultPtr TDatabase::run_statement(Run&& run) {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    if (!in_transaction_) return checked(run());
    ExecuteDirect(std::string("SAVEPOINT ") + kSavepoint);
    try {
        PgResultPtr result = checked(run());
        ExecuteDirect(std::string("RELEASE SAVEPOINT ") + kSavepoint);
        return result;
    } catch (const EDBEngineError& e) {
        if (!e.ConnectionLost()) {
            try {
                ExecuteDirect(std::string("ROLLBACK TO SAVEPOINT ") + kSavepoint);
                ExecuteDirect(std::string("RELEASE SAVEPOINT ") + kSavepoint);
            } catch (...) {
                // the statement's own error is the one worth reporting
            }
        }
        throw;
    }
}

PgResultPtr TDatabase::Execute(const std::string& sql, const PgParamValues* p) {
    return run_statement([&] {
        if (!p || p->Count() == 0)
            return PQexecParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        return PQexecParams(conn_, sql.c_str(), p->Count(), p->Types(), p->Values(), p->Lengths(),
                            p->Formats(), 0);
    });
}

PgResultPtr TDatabase::ExecutePrepared(const std::string& name, const PgParamValues* p) {
    return run_statement([&] {
        if (!p || p->Count() == 0)
            return PQexecPrepared(conn_, name.c_str(), 0, nullptr, nullptr, nullptr, 0);
        return PQexecPrepared(conn_, name.c_str(), p->Count(), p->Values(), p->Lengths(),
                              p->Formats(), 0);
    });
}

std::string TDatabase::Prepare(const std::string& sql, const PgParamValues* p) {
    // Several database objects (one per loaded library) may adopt the same
    // host connection, where prepared names are shared: the object's address
    // keeps their names apart.
    char owner[24];
    std::snprintf(owner, sizeof owner, "%zx", reinterpret_cast<std::size_t>(this));
    std::string name = std::string("dovr_prep_") + owner + "_" + std::to_string(++statement_counter);
    run_statement([&] {
        return PQprepare(conn_, name.c_str(), sql.c_str(), p ? p->Count() : 0, p ? p->Types() : nullptr);
    });
    return name;
}

void TDatabase::Unprepare(const std::string& name) noexcept {
    if (!conn_ || name.empty() || PQstatus(conn_) != CONNECTION_OK) return;
    // A failed transaction refuses DEALLOCATE; the statement then dies with the session.
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) return;
    PGresult* r = PQexec(conn_, ("DEALLOCATE " + name).c_str());
    if (r) PQclear(r);
}

void TDatabase::StartTransaction() {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    if (in_transaction_) throw EDatabaseError("Já existe uma transação ativa");
    checked(PQexec(conn_, "BEGIN"));
    in_transaction_ = true;
}

void TDatabase::Commit() {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    if (!in_transaction_) throw EDatabaseError("Nenhuma transação ativa");
    // COMMIT of a failed transaction answers ROLLBACK without an error: report it.
    bool failed = PQtransactionStatus(conn_) == PQTRANS_INERROR;
    in_transaction_ = false;
    PgResultPtr r = checked(PQexec(conn_, "COMMIT"));
    if (failed || std::string_view(PQcmdStatus(r.get())) == "ROLLBACK")
        throw EDBEngineError("A transação foi desfeita pelo servidor", "40000");
}

void TDatabase::Rollback() {
    if (!conn_) throw EDatabaseError("Banco de dados não conectado");
    if (!in_transaction_) throw EDatabaseError("Nenhuma transação ativa");
    in_transaction_ = false;
    checked(PQexec(conn_, "ROLLBACK"));
}

}  // namespace data
