#pragma once
// A "Data_Base" database adopting a superuser connection to this process's
// test database, the way the host hands its connection over.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "support/pg_test_env.hpp"

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = testsupport::database().connect_superuser();
        ASSERT_TRUE(host_);
        db_ = std::make_unique<data::TDatabase>("Data_Base");
        db_->SetHandle(host_.get());
    }
    void TearDown() override { db_.reset(); }

    void exec(const std::string& sql) { testsupport::database().exec(sql); }
    std::vector<std::string> column(const std::string& sql) { return testsupport::database().column(sql); }
    // Runs sql on the kit's own connection (same session as the queries).
    std::string scalar(const std::string& sql) {
        data::TQuery q;
        q.SQL.Add(sql);
        q.Open();
        return q.Fields(0).AsString();
    }

    testsupport::PgConnPtr host_;
    std::unique_ptr<data::TDatabase> db_;
};
