#pragma once
// The rows of one statement as they arrive (libpq's single-row mode), so a
// screen can show the first ones before the last has come.
//
// The rows go into compact storage that grows (CompactRows), beside a
// result that holds the columns. Until the last row has arrived the connection is busy with the
// statement: the database reads whatever is left into the stream before it
// runs anything else. Inside a transaction the statement runs under the
// savepoint of every statement (sent with it in one pipeline).
#include <functional>
#include <memory>
#include <optional>

#include "platform/data/compact_rows.hpp"
#include "platform/data/database.hpp"
#include "platform/data/errors.hpp"

namespace data {

class RowStream {
public:
    // What has not arrived yet is read and dropped.
    ~RowStream();
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    // The columns (and, for a statement that returned no row, its result).
    // The first Fetch makes it; the owner takes it and keeps it while the
    // stream lives.
    PgResultPtr TakeResult() { return std::move(owned_); }
    // The rows so far, which grow as they arrive (nullptr while none came).
    std::shared_ptr<const CompactRows> Rows() const { return compact_; }
    // Returns a result taken only to look at it.
    void GiveBack(PgResultPtr result) { owned_ = std::move(result); }
    bool Done() const { return done_; }

    // Reads up to max_rows more rows (every one left when max_rows <= 0)
    // and returns how many came. A failure of the statement (or of the
    // connection) throws EDBEngineError; the rows before it stay.
    int Fetch(int max_rows);

    // Called with the number of rows added, whoever read them: the owner's
    // Fetch, or the database making room for another statement.
    std::function<void(int rows)> OnRows;

    // The database is going: forget it without touching its connection.
    void Abandon();

private:
    friend class TDatabase;
    explicit RowStream(TDatabase& db) : db_(&db) {}
    // Sends the statement; inside a transaction with its savepoint and
    // release, reading the savepoint's answer.
    void Start(const std::function<int()>& send, bool in_transaction);
    // Reads the rest for the database (an error is kept for the owner).
    void Finish();
    int read(int max_rows, bool keep);
    void append(const PGresult* row);
    // After the statement's last result: the rest of the pipeline, the
    // savepoint undone after a failure, the connection idle again.
    void end_statement(bool failed);
    PGconn* conn() const;

    TDatabase* db_;
    PGresult* rows_ = nullptr;  // the columns' result (owned_ until taken)
    PgResultPtr owned_;
    std::shared_ptr<CompactRows> compact_;
    bool pipeline_ = false;
    bool done_ = false;
    std::optional<EDBEngineError> failure_;  // met while the database read the rest
};

}  // namespace data
