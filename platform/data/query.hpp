#pragma once
// A dataset over one SQL statement on a database reached by alias.
//
// The SQL is a list of lines; changing it closes the query and re-derives the
// parameters (:NAME), keeping the values of the names that survive. Values
// travel through libpq's parameter interface (see params.hpp).
#include <string>
#include <string_view>

#include "platform/data/data_source.hpp"
#include "platform/data/dataset.hpp"
#include "platform/data/params.hpp"
#include "platform/data/sql_lines.hpp"
#include "platform/data/sql_params.hpp"

namespace data {

class TQuery : public TDataSet {
public:
    TQuery();
    explicit TQuery(std::string_view database_name);
    explicit TQuery(TDatabase& database);
    ~TQuery() override;

    // Alias of the database ("Data_Base"); ignored when SetDatabase() gave one.
    std::string DatabaseName = "Data_Base";
    void SetDatabase(TDatabase* database) { database_ = database; }
    TDatabase& Database() const override;

    SqlLines SQL;
    TParams Params;
    int ParamCount() const { return Params.Count(); }
    TParam& ParamByName(std::string_view name) { return Params.ParamByName(name); }
    bool HasParam(std::string_view name) const { return Params.FindParam(name) != nullptr; }

    // Runs a statement that returns no rows; returns RowsAffected.
    long long ExecSQL();
    long long RowsAffected() const { return rows_affected_; }

    // Keeps the statement prepared on the server until the SQL changes.
    void Prepare();
    void Unprepare();
    bool Prepared() const { return prepared_; }
    void SetPrepared(bool value) { value ? Prepare() : Unprepare(); }

    // Master-detail: parameters not bound explicitly take the values of the
    // master's same-named fields, and an open query runs again whenever the
    // master moves to a record that gives them other values.
    TDataSource* DataSource() const { return master_; }
    void SetDataSource(TDataSource* master);

    // The statement as sent, with $n placeholders (for diagnostics).
    const std::string& ParsedText() const { return parsed_.text; }

protected:
    PgResultPtr OpenResult() override;
    std::unique_ptr<RowStream> OpenRowStream() override;

private:
    class MasterLink : public DataLink {
    public:
        explicit MasterLink(TQuery& owner) : owner_(owner) {}
        void RecordChanged(TDataSource&) override { owner_.master_changed(); }
        void DataSetChanged(TDataSource&) override { owner_.master_changed(); }
    private:
        TQuery& owner_;
    };
    void master_changed();
    bool params_from_master();  // true when a value changed
    void sql_changed();
    PgResultPtr run();
    PgParamValues bind() const;
    // Prepares again when the types of the values or the connection changed.
    void keep_prepared(TDatabase& db, const PgParamValues& values);

    TDatabase* database_ = nullptr;
    ParsedSql parsed_;
    bool prepared_ = false;
    std::string statement_name_;
    TDatabase* prepared_on_ = nullptr;
    std::vector<Oid> prepared_types_;
    long long rows_affected_ = -1;
    TDataSource* master_ = nullptr;
    MasterLink master_link_{*this};
};

}  // namespace data
