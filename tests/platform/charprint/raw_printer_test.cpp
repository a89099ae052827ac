/*
 * Sends raw bytes through a temporary file to a shell command posing as the spooler, then checks
 * what arrived and that the temporary file is gone. Refused sends are expected as exceptions.
 */
#include "platform/charprint/raw_printer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace charprint;

namespace {

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(ImpressoraRaw, BytesReachTheSpoolerUntouchedAndTheFileIsRemoved) {
    const std::string out = CHARPRINT_TEST_OUTPUT_DIR "/raw_printer_out.bin";
    std::filesystem::remove(out);
    // The explicit length keeps the zero byte in the string; built from a plain C string it would
    // end after two bytes.
    const std::string bytes("\x1B@\x00\x80\r\n\f$(rm -rf /)'\"", 17);
    // the spooler stand-in copies its last argument and notes the path
    enviar_por_arquivo(bytes, {"sh", "-c", "cp \"$1\" \"$0\" && printf %s \"$1\" > \"$0.path\"", out});
    EXPECT_EQ(read(out), bytes);
    // Here $0 is out and $1 the file path appended as last argument, so out.path holds the
    // temporary file's name.
    const std::string temp = read(out + ".path");
    EXPECT_FALSE(temp.empty());
    EXPECT_FALSE(std::filesystem::exists(temp));
    std::filesystem::remove(out + ".path");
}

TEST(ImpressoraRaw, RefusalsAreErrors) {
    EXPECT_THROW(enviar_por_arquivo("x", {"false"}), std::runtime_error);
    EXPECT_THROW(enviar_por_arquivo("x", {"/nonexistent/lp"}), std::runtime_error);
    EXPECT_THROW(enviar_por_arquivo("x", {}), std::invalid_argument);
    for (const char* bad : {"epson 1", "a;b\n", "../x", "fila#2"})
        EXPECT_THROW(enviar_lp("x", bad), std::invalid_argument) << bad;
}
