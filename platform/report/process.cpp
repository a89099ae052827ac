/*
 * Finds a program on the search path and runs it to its end, collecting what it writes. Standard
 * output and standard error share one pipe, so both come back in one string, and the caller blocks
 * until the program has finished.
 */
#include "platform/report/process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/rtl/exceptions.hpp"

extern char** environ;

namespace report {

std::optional<std::string> findProgram(const std::string& name) {
    if (name.empty()) return std::nullopt;
    // A name with a slash is a path and is tested as it stands, without searching PATH.
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0 ? std::optional<std::string>(name) : std::nullopt;
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;  // an empty entry would mean the working directory: never trusted
        std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

ProcessResult runProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) throw rtl::Exception("Nenhum programa para executar");
    std::optional<std::string> program = findProgram(argv[0]);
    if (!program) throw rtl::Exception("Programa não encontrado: " + argv[0]);

    int pipeFds[2];
    // Close-on-exec keeps the pipe's original ends out of the child; the copies made by dup2 lose
    // the flag and stay open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw rtl::Exception(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that asks for input gets end of file instead of waiting.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int status = ::posix_spawn(&pid, program->c_str(), &actions, nullptr, args.data(), environ);
    // Once the child is started the parent must close its own write end too, or the read loop
    // would never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawn returns the error number instead of setting errno.
    if (status != 0) {
        ::close(pipeFds[0]);
        throw rtl::Exception("Não foi possível executar " + argv[0] + ": " + std::strerror(status));
    }
    ProcessResult result;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    ::close(pipeFds[0]);
    // Waiting comes after reading: a child with more output than the pipe holds blocks until it is
    // read, so waiting first could hang both.
    int waitStatus = 0;
    while (::waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    return result;
}

}  // namespace report
