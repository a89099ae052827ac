/*
 * Writes the bytes to a temporary file, runs a program with that path as its last argument and
 * waits for it to end. enviar_lp checks the queue name, builds the lp command and hands over to
 * enviar_por_arquivo. TempFile removes the file on return and on an exception alike, so the
 * program must be done with the path when it exits.
 */
#include "platform/charprint/raw_printer.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace charprint {
namespace {

struct TempFile {
    std::string path;
    int fd = -1;
    TempFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "charprint-XXXXXX").string();
        // mkstemp replaces the X's in place, so it needs a writable buffer, and `pattern` holds
        // the real path afterwards.
        fd = mkstemp(pattern.data());  // created 0600: print data stays private
        if (fd < 0) throw std::runtime_error(std::string("Arquivo temporário de impressão: ") + std::strerror(errno));
        path = pattern;
    }
    ~TempFile() {
        if (fd >= 0) close(fd);
        unlink(path.c_str());
    }
    void write_all(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw std::runtime_error(std::string("Gravando impressão: ") + std::strerror(errno));
            // A write may take fewer bytes than offered: if 4096 of 10000 go, the loop continues
            // with 5904.
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        // Closed before the program starts, so it does not inherit the descriptor; -1 keeps the
        // destructor from closing it again.
        close(fd);
        fd = -1;
    }
};

}  // namespace

void enviar_por_arquivo(std::string_view bytes, std::vector<std::string> argv) {
    if (argv.empty()) throw std::invalid_argument("Nenhum programa para enviar a impressão");
    TempFile file;
    file.write_all(bytes);
    argv.push_back(file.path);
    std::vector<char*> args;
    // The pointers are taken after the last push_back on argv, since growing the vector could move
    // the strings they point into.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number, so the message uses rc and not errno.
    if (rc != 0) throw std::runtime_error("Não foi possível executar " + argv[0] + ": " + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("Aguardando " + argv[0] + ": " + std::strerror(errno));
    }
    // A program ended by a signal has no exit code and is reported as -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " recusou a impressão (situação " +
                                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
}

void enviar_lp(std::string_view bytes, const std::string& fila) {
    std::vector<std::string> argv{"lp", "-s", "-o", "raw"};
    if (!fila.empty()) {
        // Read as unsigned, or bytes of accented UTF-8 letters could be negative and fail the `<=
        // ' '` test.
        for (unsigned char c : fila) {
            if (c <= ' ' || c == 0x7F || c == '/' || c == '#')
                throw std::invalid_argument("Nome de fila de impressão inválido: \"" + fila + "\"");
        }
        argv.push_back("-d" + fila);  // one argument: the name can never read as an option
    }
    enviar_por_arquivo(bytes, std::move(argv));
}

}  // namespace charprint
