#pragma once
// "Data_Base" adopting a connection of an ERP login role, as the host hands
// its session over; rows the tests need are written as superuser.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "support/pg_test_env.hpp"
#include "tests/core/conexao_papel.hpp"

class HelpersDbTest : public ::testing::Test {
protected:
    static constexpr const char* kUser = "HELPERS_USER";

    void SetUp() override {
        session_ = testcore::ConectaPapel(kUser);
        ASSERT_TRUE(session_);
        db_ = std::make_unique<data::TDatabase>("Data_Base");
        db_->SetHandle(session_.get());
    }
    void TearDown() override { db_.reset(); }

    void exec(const std::string& sql) { testsupport::database().exec(sql); }
    std::vector<std::string> column(const std::string& sql) { return testsupport::database().column(sql); }
    // A value read on the session's own connection.
    std::string scalar(const std::string& sql) {
        data::TQuery q;
        q.SQL.Add(sql);
        q.Open();
        return q.IsEmpty() ? std::string("<no row>") : q.Fields(0).AsString();
    }
    void run(const std::string& sql) {
        data::TQuery q;
        q.SQL.Add(sql);
        q.Open();
    }

    testsupport::PgConnPtr session_;
    std::unique_ptr<data::TDatabase> db_;
};
