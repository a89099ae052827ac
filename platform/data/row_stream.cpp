/*
 * Runs one statement over libpq and pulls its rows in batches. Start sends it, read takes results
 * one at a time, and end_statement drains the connection once the last result or an error has
 * come. Fetch, Finish and the destructor share read: the first two keep rows, the destructor drops
 * them. Inside a transaction, savepoint, statement and release travel as one pipeline, and a
 * failure is rolled back to the savepoint so the transaction can go on. done_ stops further
 * reading.
 */
#include "platform/data/row_stream.hpp"

#include <new>
#include <string>

namespace data {

namespace {
constexpr const char* kSavepoint = "SAVEPOINT dovr_stmt";
constexpr const char* kRelease = "RELEASE SAVEPOINT dovr_stmt";
// Two commands in one string need PQexec's simple protocol, which pipeline mode refuses, so this
// is sent only after PQexitPipelineMode.
constexpr const char* kUndo = "ROLLBACK TO SAVEPOINT dovr_stmt; RELEASE SAVEPOINT dovr_stmt";

int send_plain(PGconn* conn, const char* sql) {
    return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
}

// Reads a pipeline up to its sync point; false when a statement in it
// failed or was skipped.
bool read_to_sync(PGconn* conn) {
    bool all_ok = true;
    int nulls = 0;
    while (true) {
        PGresult* r = PQgetResult(conn);
        if (!r) {
            // In a pipeline one null ends one statement's results and reading goes on; a second
            // null in a row means nothing is left and no sync point will come.
            if (PQstatus(conn) == CONNECTION_BAD || ++nulls > 1) return false;
            continue;
        }
        nulls = 0;
        const ExecStatusType st = PQresultStatus(r);
        PQclear(r);
        if (st == PGRES_PIPELINE_SYNC) return all_ok;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) all_ok = false;
    }
}
}  // namespace

PGconn* RowStream::conn() const { return db_ ? db_->conn_ : nullptr; }

RowStream::~RowStream() {
    if (!done_ && db_) {
        try {
            // With keep false, rows are freed as they come, neither stored nor reported to OnRows.
            read(0, false);
        } catch (...) {
            // a failure among rows nobody wants any more
        }
    }
    if (db_ && db_->stream_ == this) db_->stream_ = nullptr;
}

void RowStream::Abandon() {
    if (db_ && db_->stream_ == this) db_->stream_ = nullptr;
    db_ = nullptr;
    done_ = true;
}

void RowStream::Start(const std::function<int()>& send, bool in_transaction) {
    PGconn* c = conn();
    pipeline_ = in_transaction;
    if (!pipeline_) {
        if (send() != 1) {
            done_ = true;
            throw ResultError(c, nullptr);
        }
        PQsetSingleRowMode(c);
        return;
    }
    if (PQenterPipelineMode(c) != 1) {
        done_ = true;
        throw ResultError(c, nullptr);
    }
    const bool sent = send_plain(c, kSavepoint) == 1 && send() == 1 && send_plain(c, kRelease) == 1;
    if (!sent) {
        // The error is taken before the cleanup below, whose libpq calls can replace the
        // connection's message.
        EDBEngineError e = ResultError(c, nullptr);
        const bool synced = PQpipelineSync(c) == 1;
        if (synced) read_to_sync(c);
        PQexitPipelineMode(c);
        // whatever of it ran is undone
        if (synced && PQstatus(c) != CONNECTION_BAD) {
            PGresult* undo = PQexec(c, kUndo);
            if (undo) PQclear(undo);
        }
        done_ = true;
        throw e;
    }
    PQpipelineSync(c);
    // The savepoint's answer, then the statement's rows one by one.
    PGresult* r = PQgetResult(c);
    if (!r || PQresultStatus(r) != PGRES_COMMAND_OK) {
        EDBEngineError e = ResultError(c, r);
        if (r) PQclear(r);
        if (PQstatus(c) != CONNECTION_BAD) read_to_sync(c);
        PQexitPipelineMode(c);
        done_ = true;
        if (e.ConnectionLost()) db_->connection_lost();
        throw e;
    }
    PQclear(r);
    while (PGresult* end = PQgetResult(c)) PQclear(end);
    // Single-row mode applies to the statement whose results come next, so the savepoint's results
    // and their closing null have to be read first.
    PQsetSingleRowMode(c);
}

void RowStream::append(const PGresult* row) {
    // rows_ stays set after TakeResult has moved owned_ out, so the columns are copied once, from
    // the first row. PG_COPYRES_ATTRS copies no tuples; those go into compact_.
    if (!rows_) {
        rows_ = PQcopyResult(row, PG_COPYRES_ATTRS);
        if (!rows_) throw std::bad_alloc();
        owned_.reset(rows_);
        compact_ = std::make_shared<CompactRows>(PQnfields(row));
    }
    compact_->Append(row);
}

int RowStream::Fetch(int max_rows) { return read(max_rows, true); }

void RowStream::Finish() {
    try {
        read(0, true);
    } catch (const EDBEngineError& e) {
        // read looks at failure_ before its loop, so the owner's next Fetch throws this once even
        // though done_ is set.
        failure_.emplace(e);
    }
}

int RowStream::read(int max_rows, bool keep) {
    if (failure_) {
        EDBEngineError e = std::move(*failure_);
        failure_.reset();
        throw e;
    }
    int added = 0;
    auto tell = [&] {
        if (added > 0 && keep && OnRows) OnRows(added);
    };
    PGconn* c = conn();
    // The batch limit can be met before the end is seen: with 100 rows and max_rows 50, two calls
    // return 50 each and done_ stays false until a third returns 0.
    while (!done_ && (max_rows <= 0 || added < max_rows)) {
        PGresult* r = PQgetResult(c);
        const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (st == PGRES_SINGLE_TUPLE) {
            try {
                if (keep) append(r);
            } catch (...) {
                PQclear(r);
                throw;
            }
            PQclear(r);
            ++added;
        } else if (st == PGRES_TUPLES_OK || st == PGRES_COMMAND_OK) {
            // The end (a statement without rows gives its result as is).
            if (!rows_ && keep) {
                // No row came to copy the columns from, so the final result itself is kept for
                // them. After rows it is a mere terminator and is freed.
                rows_ = r;
                owned_.reset(r);
            } else {
                PQclear(r);
            }
            end_statement(false);
        } else {
            EDBEngineError e = ResultError(c, r);  // no result at all: the connection went
            if (r) PQclear(r);
            end_statement(true);
            // Rows that came before the failure are already stored, so the owner hears of them
            // before the throw.
            tell();
            throw e;
        }
    }
    tell();
    return added;
}

void RowStream::end_statement(bool failed) {
    PGconn* c = conn();
    if (PQstatus(c) != CONNECTION_BAD) {
        if (!pipeline_) {
            while (PGresult* r = PQgetResult(c)) PQclear(r);
        } else {
            while (PGresult* r = PQgetResult(c)) PQclear(r);  // the end of the statement's results
            const bool released = read_to_sync(c);
            PQexitPipelineMode(c);
            // After a failed statement the server skips the release as well, and refuses further
            // work in the transaction until the savepoint is rolled back. A release that fails by
            // itself takes the same path.
            if ((failed || !released) && PQstatus(c) != CONNECTION_BAD) {
                ++db_->round_trips_;
                PGresult* undo = PQexec(c, kUndo);
                if (undo) PQclear(undo);
            }
        }
    }
    if (PQstatus(c) == CONNECTION_BAD) db_->connection_lost();
    done_ = true;
    if (db_->stream_ == this) db_->stream_ = nullptr;
}

}  // namespace data
