#pragma once
// One database connection, reached by queries through its alias.
//
// Two ways to be connected: adopt a connection somebody else opened (the
// host's PGconn*) with SetHandle(), which runs no connect handler and is only
// released, never closed, by the kit; or Open() a connection of its own from
// Params, after which AfterConnect runs and Close() finishes it.
//
// Outside StartTransaction every statement commits on its own. Inside one,
// each statement runs under a savepoint that is rolled back when it fails, so
// a failed statement undoes only itself and the transaction goes on, as the
// application expects from Oracle. The savepoint, the statement and its
// release travel in one libpq pipeline: one round trip per statement, one
// more to roll back a failed one.
#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/string_list.hpp"

namespace data {

class TDataSet;
class PgParamValues;
class RowStream;

struct PgResultDeleter {
    void operator()(PGresult* r) const noexcept { if (r) PQclear(r); }
};
using PgResultPtr = std::unique_ptr<PGresult, PgResultDeleter>;

class TDatabase {
public:
    TDatabase() = default;
    explicit TDatabase(std::string_view database_name) { SetDatabaseName(database_name); }
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // The alias queries use ("Data_Base"); matched without regard to case.
    // Registering a name another live database holds throws EDatabaseError.
    const std::string& DatabaseName() const { return name_; }
    void SetDatabaseName(std::string_view name);
    // The live database registered under alias, or nullptr.
    static TDatabase* Find(std::string_view alias);

    // Connection parameters as name=value lines, replaced wholesale or read by
    // name. Open() reads "SERVER NAME" (a libpq connection string or URI, or
    // host[:port][/dbname]), "USER NAME" and "PASSWORD"; other lines are the
    // application's own (LANGUAGE, DEFAULT COMPANY ...).
    rtl::TStringList Params;

    // Runs after Open() connected (not after SetHandle()). An exception from
    // it leaves the database connected and propagates.
    std::function<void(TDatabase&)> AfterConnect;
    std::function<void(TDatabase&)> BeforeDisconnect;

    // Adopts an open connection (nullptr releases it). Closes this database's
    // datasets and drops any connection of its own first.
    void SetHandle(PGconn* handle);
    PGconn* Handle() const { return conn_; }
    // True when the connection was adopted rather than opened here.
    bool HandleShared() const { return conn_ && !owns_; }

    bool Connected() const { return conn_ != nullptr; }
    void SetConnected(bool value) { value ? Open() : Close(); }
    void Open();
    // Closes the datasets; finishes an own connection, releases an adopted one.
    // An open transaction of an own connection is rolled back by the server.
    void Close();

    void StartTransaction();  // EDatabaseError when one is already running
    void Commit();
    void Rollback();
    bool InTransaction() const { return in_transaction_; }

    void CloseDataSets();
    int DataSetCount() const { return static_cast<int>(datasets_.size()); }
    TDataSet* DataSets(int index) const { return datasets_.at(static_cast<size_t>(index)); }

    // Runs a statement with $n placeholders. Throws EDBEngineError on a
    // server error or a lost connection; returns the successful result.
    PgResultPtr Execute(const std::string& sql, const PgParamValues* params = nullptr);
    // Runs a statement prepared with Prepare().
    PgResultPtr ExecutePrepared(const std::string& statement_name, const PgParamValues* params);
    // Prepares sql on the server under a new name, returned.
    std::string Prepare(const std::string& sql, const PgParamValues* params);
    void Unprepare(const std::string& statement_name) noexcept;
    // Plain text without parameters (SET, savepoints ...).
    void ExecuteDirect(const std::string& sql);

    // Starts a statement whose rows are read as they arrive (see
    // RowStream); nothing is read yet.
    std::unique_ptr<RowStream> OpenStream(const std::string& sql, const PgParamValues* params);
    std::unique_ptr<RowStream> OpenPreparedStream(const std::string& statement_name, const PgParamValues* params);

    // Round trips to the server so far (each time the kit waited for an
    // answer): what a statement costs, for tests and benchmarks.
    long long RoundTrips() const { return round_trips_; }

    // Datasets register while they are bound to this database.
    void AttachDataSet(TDataSet* dataset);
    void DetachDataSet(TDataSet* dataset);

private:
    friend class RowStream;
    std::unique_ptr<RowStream> open_stream(const std::function<int()>& send);
    // A stream still receiving rows holds the connection: its rows are read
    // (into it) before anything else is sent.
    void finish_stream();
    // exec runs the statement alone; send queues it in a pipeline (inside
    // a transaction).
    template <class Exec> PgResultPtr run_statement(Exec&& exec, const std::function<int()>& send);
    PGresult* run_in_savepoint(const std::function<int()>& send);
    PgResultPtr checked(PGresult* result);
    void connection_lost();
    void ensure_iso_dates();
    std::string conninfo_keywords(std::vector<std::string>& keys, std::vector<std::string>& values) const;

    std::string name_;
    PGconn* conn_ = nullptr;
    bool owns_ = false;
    bool in_transaction_ = false;
    long long round_trips_ = 0;
    RowStream* stream_ = nullptr;
    std::vector<TDataSet*> datasets_;
};

// The database behind an alias; throws EDatabaseError when none is registered.
TDatabase& DatabaseByName(std::string_view alias);

// Appends the libpq connection keywords of a server name: a connection
// string or URI goes whole (as dbname, which libpq expands), anything else
// is read as host[:port][/dbname]. Empty parts add nothing.
void AppendServerKeywords(std::string_view server, std::vector<std::string>& keys,
                          std::vector<std::string>& values);

}  // namespace data
