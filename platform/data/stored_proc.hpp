#pragma once
// Calls a server function or procedure with in, out and in-out parameters.
//
// Params are declared by the caller in the routine's argument order
// (CreateParam with ParamType Input, Output, InputOutput or Result). A
// function is called as SELECT * FROM routine(inputs...), a procedure as
// CALL routine(all arguments, NULL for pure outputs); out values are read
// back by parameter name from the row the server returns (a Result parameter
// without a matching column takes the first column).
#include <string>
#include <string_view>

#include "platform/data/database.hpp"
#include "platform/data/params.hpp"

namespace data {

class TStoredProc {
public:
    TStoredProc() = default;
    explicit TStoredProc(TDatabase& database) : database_(&database) {}

    std::string DatabaseName = "Data_Base";
    void SetDatabase(TDatabase* database) { database_ = database; }
    TDatabase& Database() const;

    // "schema.routine" (Oracle package routines become schema.pkg_x__r).
    std::string StoredProcName;
    TParams Params;
    TParam& ParamByName(std::string_view name) { return Params.ParamByName(name); }

    void ExecProc();
    void Prepare() {}

private:
    TDatabase* database_ = nullptr;
};

}  // namespace data
