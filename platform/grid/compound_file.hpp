#pragma once

#include <string>
#include <string_view>

namespace grid {

// An OLE2 compound file (version 3, 512-byte sectors) holding one stream
// under the root storage: the container of an xls workbook. Streams shorter
// than the mini-stream cut-off are padded to it, so the stream always lives
// in regular sectors.
std::string build_compound_file(std::u16string_view stream_name, std::string_view stream);

}  // namespace grid
