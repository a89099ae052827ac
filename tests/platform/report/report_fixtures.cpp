/*
 * Encodes one-colour pictures in memory, runs command lines and reads files back, handing every
 * result over as a byte string. The JPEG encoder copies its bytes out of a buffer that libjpeg
 * allocates, while the PNG encoder has cairo append them through a callback. pdfToText builds on
 * runCommand, which collects standard output through a pipe. Nothing is kept between calls except
 * on disk, where outputDir wipes the named directory before handing it out.
 */
#include "report_fixtures.hpp"

#include <cairo.h>
#include <cstdio>
#include <jpeglib.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#ifndef REPORT_TEST_OUTPUT_DIR
// Used when the build does not define the directory itself; results then land under /tmp/out.
#define REPORT_TEST_OUTPUT_DIR "/tmp"
#endif

namespace reporttest {

std::string makeJpeg(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // The error handler must be in place before jpeg_create_compress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates and grows one itself. The pointer and size are final
    // only after jpeg_finish_compress, and the caller must free the memory, since
    // jpeg_destroy_compress does not.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads in_color_space, so that must be set first. It also resets the quality, so
    // jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same row serves every
    // line because the picture has one colour.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

namespace {
// Cairo may call this several times for one picture; closure is the string that collects the
// pieces.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string makePng(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
    cairo_paint(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(surface, append, &bytes);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return bytes;
}

// The line goes through a shell, so callers quote their paths. Only a failure to start the pipe
// throws; a command that exits with an error is noticed by its output alone.
std::string runCommand(const std::string& commandLine) {
    FILE* pipe = ::popen(commandLine.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + commandLine);
    std::string out;
    std::array<char, 4096> chunk{};
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), n);
    ::pclose(pipe);
    return out;
}

std::string pdfToText(const std::filesystem::path& pdf) {
    // The full path keeps this working in tests that replace PATH. Errors are merged into the
    // returned text, so they show up in a failed comparison.
    return runCommand("/usr/bin/pdftotext -layout '" + pdf.string() + "' - 2>&1");
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path outputDir(const std::string& testName) {
    std::filesystem::path dir = std::filesystem::path(REPORT_TEST_OUTPUT_DIR) / "out" / testName;
    // Clearing first keeps files of an earlier run from satisfying a check. Two tests must not
    // share a name, or the second deletes the first one's files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace reporttest
