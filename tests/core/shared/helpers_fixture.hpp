#pragma once
// "Data_Base" adopting a connection of an ERP login role, as the host hands
// its session over; rows the tests need are written as superuser.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "platform/data/database.hpp"
#include "platform/data/query.hpp"
#include "support/pg_test_env.hpp"

class HelpersDbTest : public ::testing::Test {
protected:
    static constexpr const char* kUser = "HELPERS_USER";

    void SetUp() override {
        session_ = connect_role(kUser);
        ASSERT_TRUE(session_);
        db_ = std::make_unique<data::TDatabase>("Data_Base");
        db_->SetHandle(session_.get());
    }
    void TearDown() override { db_.reset(); }

    // A connection of an ERP login role. Test processes running side by side
    // may set up the same role at once; the server then refuses one of them
    // ("tuple concurrently updated", or the role "already exists" when two
    // create it), and that one simply tries again.
    static testsupport::PgConnPtr connect_role(const std::string& role) {
        auto& env = testsupport::database();
        for (int attempt = 1;; ++attempt) {
            try {
                return env.connect_as(role, env.login_role(role));
            } catch (const std::runtime_error& e) {
                const std::string what = e.what();
                const bool race = what.find("concurrently") != std::string::npos ||
                                  what.find("already exists") != std::string::npos;
                if (attempt == 20 || !race) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
            }
        }
    }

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
