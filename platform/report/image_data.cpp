/*
 * Recognises an encoded picture by its first bytes, finds its pixel size and keeps the bytes as
 * they came. JPEG sizes come from libjpeg. A PNG's are read straight from fixed positions in its
 * IHDR chunk.
 */
#include "platform/report/image_data.hpp"

#include <cstdint>

#include "platform/report/elements.hpp"
#include "platform/report/jpeg_codec.hpp"
#include "platform/rtl/exceptions.hpp"

namespace report {

namespace {

bool startsWith(const std::string& bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && bytes.compare(0, magic.size(), magic) == 0;
}

// The unsigned char step keeps bytes from 0x80 up from turning negative. Bytes 00 00 01 2C give
// 300.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

}  // namespace

std::shared_ptr<const ImageData> loadImage(std::string bytes) {
    auto image = std::make_shared<ImageData>();
    if (startsWith(bytes, "\xFF\xD8\xFF")) {
        jpeg::Size size = jpeg::readSize(bytes);
        image->format = ImageFormat::Jpeg;
        image->widthPx = size.width;
        image->heightPx = size.height;
    } else if (startsWith(bytes, "\x89PNG\r\n\x1A\n") && bytes.size() >= 24 && bytes.compare(12, 4, "IHDR") == 0) {
        image->format = ImageFormat::Png;
        image->widthPx = static_cast<int>(bigEndian32(bytes, 16));
        image->heightPx = static_cast<int>(bigEndian32(bytes, 20));
    } else {
        throw rtl::Exception("Imagem em formato não suportado (esperado JPEG ou PNG)");
    }
    if (image->widthPx <= 0 || image->heightPx <= 0) throw rtl::Exception("Imagem sem tamanho válido");
    image->bytes = std::move(bytes);
    return image;
}

// picture is assigned only once loading has succeeded, so a throw leaves the former one in place.
void Image::loadFromBytes(std::string bytes) { picture = loadImage(std::move(bytes)); }

}  // namespace report
