/*
 * Fills the test database by handing the demo's .sql scripts, in sorted order, to a single psql
 * process run as the superuser. load_demo_data needs a running cluster and holds the role lock
 * while run_psql works. psql's exit status decides the outcome: zero returns normally, anything
 * else throws with the captured output.
 */
#include "support/demo_data.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/pg_test_env.hpp"

extern char** environ;

namespace testsupport {
namespace {

std::vector<std::string> demo_files() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(demo_dir()))
        if (entry.is_regular_file() && entry.path().extension() == ".sql") files.push_back(entry.path().string());
    // Directory iteration has no defined order, so the sort fixes the order the scripts run in. It
    // compares text, not numbers: "10_a.sql" would run before "2_a.sql".
    std::sort(files.begin(), files.end());
    if (files.empty()) throw std::runtime_error("no demo script in " + demo_dir());
    return files;
}

// psql over the files, its output into a file read back on failure. The
// passwords travel in the child's environment only, never on its command
// line.
void run_psql(const PgServer& s, const std::string& db, const std::vector<std::string>& files) {
    // Without ON_ERROR_STOP psql would go on after a failed statement and still exit with 0. The
    // -c comes before every -f, so demo_password is set in the session before the first script
    // reads it.
    std::vector<std::string> args = {"psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", s.host, "-p", s.port,
                                     "-U", s.superuser, "-d", db, "-c", "\\getenv demo_password DOVR_DEMO_PASSWORD"};
    for (const std::string& f : files) {
        args.push_back("-f");
        args.push_back(f);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string var = *e;
        // Inherited copies are dropped because with a name present twice, which value the child
        // sees is not defined.
        if (var.rfind("PGPASSWORD=", 0) != 0 && var.rfind("DOVR_DEMO_PASSWORD=", 0) != 0 &&
            var.rfind("PGOPTIONS=", 0) != 0)
            env.push_back(var);
    }
    env.push_back("PGPASSWORD=" + s.superuser_password);
    env.push_back("DOVR_DEMO_PASSWORD=" + s.role_password);
    // the scripts carry the demo users' password: keep their statements out of the server's log
    env.push_back("PGOPTIONS=-c log_statement=none -c log_min_error_statement=panic -c log_min_duration_statement=-1");

    // These arrays point into the strings of args and env, so neither vector may change until the
    // spawn is done.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    char log_name[] = "/tmp/dovr-demo-psql.XXXXXX";
    const int log = ::mkstemp(log_name);
    if (log < 0) throw std::runtime_error("cannot make a file for psql's output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log, STDOUT_FILENO);
    // Both streams share one file offset, so errors and normal output follow each other instead of
    // overwriting.
    posix_spawn_file_actions_adddup2(&actions, log, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "psql", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(log);
    int status = 0;
    // Waiting first makes the output complete before it is read; without a spawned child there is
    // no pid to wait for.
    if (spawned == 0) ::waitpid(pid, &status, 0);
    std::ifstream in(log_name);
    std::stringstream out;
    out << in.rdbuf();
    ::unlink(log_name);
    if (spawned != 0) throw std::runtime_error("psql could not be started (postgresql-client missing?)");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("applying the demo failed:\n" + out.str());
}

}  // namespace

std::string demo_dir() { return std::string(DOVR_SOURCE_DIR) + "/db/demo"; }

void load_demo_data() {
    static bool loaded = false;
    if (loaded) return;
    TestDatabase& db = database();
    const PgServer* s = PgServer::get();
    if (s == nullptr) throw std::runtime_error("no test database cluster");
    // The demo users are cluster-wide roles: processes that load the demo at
    // the same time take turns.
    const RoleChangeLock lock;
    run_psql(*s, db.name(), demo_files());
    // Set only after success, so a call that threw can be repeated.
    loaded = true;
}

}  // namespace testsupport
