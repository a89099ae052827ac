#pragma once
// JPEG through libjpeg: header size and decoding to 8-bit RGB.
#include <cstdint>
#include <string_view>
#include <vector>

namespace report::jpeg {

struct Size {
    int width = 0, height = 0;
};

// Throw rtl::Exception on data libjpeg cannot read.
Size readSize(std::string_view bytes);
// Pixels row by row, 3 bytes (R, G, B) each; grey and CMYK are converted.
std::vector<std::uint8_t> decodeRgb(std::string_view bytes, Size& size);

}  // namespace report::jpeg
