/*
 * Reads JPEG data held in memory through libjpeg, for its size alone or for RGB pixels as well.
 * Both entry points run one decode function, which reports failure by its return value and a
 * message. They turn that into an exception themselves, once the longjmp has landed and libjpeg's
 * state is released.
 */
#include "platform/report/jpeg_codec.hpp"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <string>

#include "platform/rtl/exceptions.hpp"

namespace report::jpeg {

namespace {

struct ErrorManager {
    // Must stay the first member: onError casts libjpeg's pointer to it back to the whole
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    // libjpeg expects error_exit not to return. The jump makes setjmp in decode yield 1.
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr, int) {}  // warnings are not worth a console line

// libjpeg reports errors by longjmp; everything below keeps C++ objects out
// of the jumped-over frames so no destructor is skipped.
bool decode(std::string_view bytes, bool pixels, Size& size, std::vector<std::uint8_t>& out, std::string& error) {
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
    if (setjmp(manager.jump)) {
        error = manager.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    size.width = static_cast<int>(info.image_width);
    size.height = static_cast<int>(info.image_height);
    if (pixels) {
        // Set after the header is read, which fills in defaults, and before decompression starts,
        // which fixes the output format.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
        out.resize(stride * info.output_height);
        while (info.output_scanline < info.output_height) {
            // For a width of 100 the stride is 300, so row 5 starts at byte 1500.
            JSAMPROW row = out.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Size readSize(std::string_view bytes) {
    Size size;
    std::vector<std::uint8_t> unused;
    std::string error;
    if (!decode(bytes, false, size, unused, error)) throw rtl::Exception("Imagem JPEG inválida: " + error);
    return size;
}

std::vector<std::uint8_t> decodeRgb(std::string_view bytes, Size& size) {
    std::vector<std::uint8_t> pixels;
    std::string error;
    if (!decode(bytes, true, size, pixels, error)) throw rtl::Exception("Imagem JPEG inválida: " + error);
    return pixels;
}

}  // namespace report::jpeg
