#pragma once
// A "Data_Base" database adopting a superuser connection to this process's
// test database, the way the host hands its connection over. The base of
// every fixture that runs the kits against the test cluster.
#include <gtest/gtest.h>

#include <memory>

#include "platform/data/database.hpp"
#include "support/pg_test_env.hpp"

namespace datatest {

class HostedDatabaseTest : public ::testing::Test {
protected:
    // A fixture of its own calls this first: ASSERT_NO_FATAL_FAILURE(HostedDatabaseTest::SetUp()).
    void SetUp() override {
        host_ = testsupport::database().connect_superuser();
        ASSERT_TRUE(host_);
        db_ = std::make_unique<data::TDatabase>("Data_Base");
        db_->SetHandle(host_.get());
    }
    // The database goes before the host's connection, as at the host's shutdown.
    void TearDown() override { db_.reset(); }

    testsupport::PgConnPtr host_;
    std::unique_ptr<data::TDatabase> db_;
};

}  // namespace datatest
