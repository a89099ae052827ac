#pragma once
// The demo story of db/demo in a test's own database.
//
// The test template holds the schema and the routines only. A test that walks
// the demo applies db/demo/*.sql, in name order, into its process's database
// as scripts/db does for the demo cluster (psql, the demo users' password in
// the psql variable demo_password): the demo users are the run's login roles
// with the run's role password, so a test connects as GERENTE, ANA ... like
// any other login role.
#include <string>

namespace testsupport {

// Applies the demo into database() once per process; throws
// std::runtime_error with psql's own output when a file fails.
void load_demo_data();

// The folder the demo scripts are read from (db/demo of the source tree).
std::string demo_dir();

}  // namespace testsupport
