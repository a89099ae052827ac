#pragma once
// A connection of an ERP login role for the tests of core/. Roles are
// cluster-wide: test processes running side by side may set up the same one
// at once; the server then refuses one of them ("tuple concurrently
// updated", or the role "already exists" when two create it), and that one
// simply tries again.
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/pg_test_env.hpp"

namespace testcore {

// Runs f, again after a lost race over a role (up to 20 tries).
template <class F>
auto RepeteNaCorridaDePapeis(F&& f) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            return f();
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            const bool corrida =
                what.find("concurrently") != std::string::npos || what.find("already exists") != std::string::npos;
            if (tentativa == 20 || !corrida) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * tentativa));
        }
    }
}

// A connection of the login role papel (made, or its password reset, first).
inline testsupport::PgConnPtr ConectaPapel(const std::string& papel) {
    auto& env = testsupport::database();
    return RepeteNaCorridaDePapeis([&] { return env.connect_as(papel, env.login_role(papel)); });
}

}  // namespace testcore
