#pragma once
// A picture as a report holds it: the encoded bytes (JPEG or PNG, as stored
// in a blob such as the company logo) and its pixel size. Decoding to pixels
// happens only on a device; the PDF device embeds JPEG bytes unchanged.
#include <memory>
#include <string>

namespace report {

enum class ImageFormat { Jpeg, Png };

struct ImageData {
    ImageFormat format = ImageFormat::Png;
    std::string bytes;
    int widthPx = 0;
    int heightPx = 0;
};

// Reads the format from the magic bytes and the pixel size from the header.
// Throws rtl::Exception "Imagem em formato não suportado" for anything else
// and for truncated or damaged data.
std::shared_ptr<const ImageData> loadImage(std::string bytes);

}  // namespace report
