#include "platform/rtl/exceptions.hpp"

namespace rtl {

void Abort() { throw EAbort(); }

}  // namespace rtl
