#pragma once
// The data kit's own fixture: the hosted "Data_Base" and a few ways to read
// the test database back.
#include <string>
#include <vector>

#include "platform/data/query.hpp"
#include "tests/platform/data/hosted_database.hpp"

class DataTest : public datatest::HostedDatabaseTest {
protected:
    void exec(const std::string& sql) { testsupport::database().exec(sql); }
    std::vector<std::string> column(const std::string& sql) { return testsupport::database().column(sql); }
    // Runs sql on the kit's own connection (same session as the queries).
    std::string scalar(const std::string& sql) {
        data::TQuery q;
        q.SQL.Add(sql);
        q.Open();
        return q.Fields(0).AsString();
    }
};
