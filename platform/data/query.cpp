/*
 * Runs one SQL statement and hands its rows to the dataset, whole through OpenResult or in
 * portions through OpenRowStream. A change to SQL drops the prepared statement and rebuilds
 * Params; each run then binds Params in placeholder order and sends them with the text or with the
 * name of the prepared statement. When a master is linked, its moves copy field values into the
 * unbound parameters and reopen an open query if a value changed.
 */
#include "platform/data/query.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/data/errors.hpp"
#include "platform/data/row_stream.hpp"

namespace data {

TQuery::TQuery() : SQL([this] { sql_changed(); }) {}
TQuery::TQuery(std::string_view database_name) : TQuery() { DatabaseName = std::string(database_name); }
TQuery::TQuery(TDatabase& database) : TQuery() { database_ = &database; }

// The link goes first, so that nothing set off by closing comes back through master_changed.
// Errors from Close are swallowed because an exception leaving a destructor ends the program. A
// linked master must still exist at this point.
TQuery::~TQuery() {
    if (master_) master_->RemoveLink(&master_link_);
    try {
        Close();
    } catch (...) {
    }
    Unprepare();
}

TDatabase& TQuery::Database() const {
    if (database_) return *database_;
    return DatabaseByName(DatabaseName);
}

void TQuery::sql_changed() {
    Close();
    Unprepare();
    parsed_ = ParseSqlParams(SQL.Text());
    // Values survive by name: going from :A, :B to :B, :C keeps the value of B, drops A and
    // creates C without one.
    TParams fresh;
    for (const std::string& name : parsed_.names) fresh.CreateParam(name);
    fresh.AssignValues(Params);
    Params = fresh;
}

PgParamValues TQuery::bind() const {
    PgParamValues values;
    // Follows parsed_.names rather than Params, because the order here decides which value goes to
    // $1, $2 and so on. Every parsed name must still exist in Params.
    for (const std::string& name : parsed_.names) values.Add(*Params.FindParam(name));
    values.Finish();
    return values;
}

void TQuery::Prepare() {
    if (prepared_) return;
    TDatabase& db = Database();
    PgParamValues values = bind();
    try {
        statement_name_ = db.Prepare(parsed_.text, &values);
    } catch (const EDBEngineError& e) {
        if (e.SqlState() != "42P18") throw;
        values.TypeUnknownAsText();
        statement_name_ = db.Prepare(parsed_.text, &values);
    }
    // Recorded only after success, so a failed Prepare leaves the query unprepared. The types kept
    // are those after the text fallback, which keep_prepared relies on.
    prepared_on_ = &db;
    prepared_types_.assign(values.Types(), values.Types() + values.Count());
    prepared_ = true;
}

void TQuery::Unprepare() {
    if (!prepared_) return;
    // A prepared statement ends with its server session, so after a lost connection only the local
    // state is reset.
    if (prepared_on_ && prepared_on_->Connected()) prepared_on_->Unprepare(statement_name_);
    prepared_ = false;
    statement_name_.clear();
    prepared_on_ = nullptr;
}

void TQuery::keep_prepared(TDatabase& db, const PgParamValues& values) {
    // Text at Prepare against untyped now counts as equal: the fallback in Prepare made it text,
    // and bind() yields untyped again. Without this, such a statement would be prepared anew at
    // every run.
    bool same = prepared_on_ == &db && db.Connected() &&
                std::equal(prepared_types_.begin(), prepared_types_.end(), values.Types(),
                           values.Types() + values.Count(),
                           [](Oid prepared, Oid now) { return prepared == now || (prepared == 25 && now == 0); });
    if (!same) {
        // Prepare returns at once while prepared_ is set, so Unprepare has to come first.
        Unprepare();
        Prepare();
    }
}

PgResultPtr TQuery::run() {
    if (IsOnlyComments(parsed_.text)) throw EDatabaseError((Name.empty() ? std::string("Consulta") : Name) + ": texto SQL vazio");
    TDatabase& db = Database();
    PgParamValues values = bind();
    if (prepared_) {
        keep_prepared(db, values);
        return db.ExecutePrepared(statement_name_, &values);
    }
    try {
        return db.Execute(parsed_.text, &values);
    } catch (const EDBEngineError& e) {
        // A text or NULL with nothing around it to give it a type (":A IS
        // NULL", "SELECT :A"): Oracle takes it as text, so do we.
        if (e.SqlState() != "42P18") throw;
        PgParamValues as_text = bind();
        as_text.TypeUnknownAsText();
        return db.Execute(parsed_.text, &as_text);
    }
}

std::unique_ptr<RowStream> TQuery::OpenRowStream() {
    params_from_master();
    if (IsOnlyComments(parsed_.text)) throw EDatabaseError((Name.empty() ? std::string("Consulta") : Name) + ": texto SQL vazio");
    TDatabase& db = Database();
    auto first_rows = [&](std::unique_ptr<RowStream> stream) {
        // Fetching here, inside the try below, lets a type error that shows up only with the first
        // rows still reach the text retry.
        stream->Fetch(FirstFetchRows);
        return stream;
    };
    PgParamValues values = bind();
    std::unique_ptr<RowStream> stream;
    if (prepared_) {
        keep_prepared(db, values);
        stream = first_rows(db.OpenPreparedStream(statement_name_, &values));
    } else {
        try {
            stream = first_rows(db.OpenStream(parsed_.text, &values));
        } catch (const EDBEngineError& e) {
            if (e.SqlState() != "42P18") throw;  // as in run()
            PgParamValues as_text = bind();
            as_text.TypeUnknownAsText();
            stream = first_rows(db.OpenStream(parsed_.text, &as_text));
        }
    }
    // Taken out only to check its status; it has to be given back, or the stream would lose its
    // first rows.
    PgResultPtr peek = stream->TakeResult();
    const bool rows = PQresultStatus(peek.get()) == PGRES_TUPLES_OK;
    if (!rows) throw EDatabaseError((Name.empty() ? std::string("Consulta") : Name) + ": o comando não retorna registros");
    rows_affected_ = -1;  // not known before the last row
    stream->GiveBack(std::move(peek));
    return stream;
}

void TQuery::SetDataSource(TDataSource* master) {
    if (master == master_) return;
    if (master_) master_->RemoveLink(&master_link_);
    master_ = master;
    if (master_) master_->AddLink(&master_link_);
}

bool TQuery::params_from_master() {
    if (!master_ || !master_->DataSet() || !master_->DataSet()->Active()) return false;
    TDataSet& m = *master_->DataSet();
    bool changed = false;
    for (int i = 0; i < Params.Count(); ++i) {
        TParam& p = Params[i];
        if (p.Bound) continue;
        TField* f = m.FindField(p.Name);
        if (!f) continue;
        rtl::Variant v = f->Value();
        // A master moving from value 7 to 9 counts as a change; moving on to another record that
        // also holds 9 does not, and the query is not run again.
        if (!(v == p.Value()) || v.type() != p.Value().type()) {
            changed = true;
            FieldType type = f->DataType();
            p.Value(v);
            p.DataType = v.is_clear() ? type : p.DataType;
        }
        // Setting a value marks the parameter as bound; undoing that keeps it following the
        // master.
        p.Bound = false;
    }
    return changed;
}

void TQuery::master_changed() {
    if (!Active() || IsEditing(State())) return;
    if (!params_from_master()) return;
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

PgResultPtr TQuery::OpenResult() {
    params_from_master();
    PgResultPtr r = run();
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw EDatabaseError((Name.empty() ? std::string("Consulta") : Name) + ": o comando não retorna registros");
    rows_affected_ = PQntuples(r.get());
    return r;
}

long long TQuery::ExecSQL() {
    Close();
    PgResultPtr r = run();
    const char* n = PQcmdTuples(r.get());
    // PQcmdTuples gives "3" after an UPDATE of three rows, and an empty string for a command
    // without a count, such as CREATE TABLE.
    rows_affected_ = n && *n ? std::atoll(n) : 0;
    return rows_affected_;
}

}  // namespace data
