// A database's "SERVER NAME" as libpq connection keywords.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/database.hpp"

namespace {

// Each case pairs a server text with the keywords and values it must add, and the test appends
// them to lists that already hold a user entry. The two lists are parallel, as libpq takes them:
// keys[i] names values[i], so both must grow by the same number of entries.
struct ServerCase {
    std::string server;
    std::vector<std::string> keys, values;
};

class ServerKeywords : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ServerKeywords, AreTakenApartOrPassedWhole) {
    std::vector<std::string> keys{"user"}, values{"ZAVRO"};  // what came before stays
    data::AppendServerKeywords(GetParam().server, keys, values);
    std::vector<std::string> want_keys{"user"}, want_values{"ZAVRO"};
    want_keys.insert(want_keys.end(), GetParam().keys.begin(), GetParam().keys.end());
    want_values.insert(want_values.end(), GetParam().values.begin(), GetParam().values.end());
    // Vector equality also fixes the order, so port must come before host.
    EXPECT_EQ(keys, want_keys);
    EXPECT_EQ(values, want_values);
}

// 'srv-erp:5433/zavro' is split into port 5433, host srv-erp and dbname zavro. A text with '=' or
// a URI goes whole into dbname, though it may hold colons and slashes too, because libpq can
// expand a connection string given there.
INSTANTIATE_TEST_SUITE_P(
    Forms, ServerKeywords,
    ::testing::Values(ServerCase{"", {}, {}},
                      ServerCase{"srv-erp", {"host"}, {"srv-erp"}},
                      ServerCase{"srv-erp:5433", {"port", "host"}, {"5433", "srv-erp"}},
                      ServerCase{"srv-erp:5433/zavro", {"port", "host", "dbname"}, {"5433", "srv-erp", "zavro"}},
                      ServerCase{"srv-erp/zavro", {"host", "dbname"}, {"srv-erp", "zavro"}},
                      ServerCase{"/zavro", {"dbname"}, {"zavro"}},
                      ServerCase{"host=srv-erp port=5433", {"dbname"}, {"host=srv-erp port=5433"}},
                      ServerCase{"postgresql://srv-erp/zavro", {"dbname"}, {"postgresql://srv-erp/zavro"}}));

}  // namespace
