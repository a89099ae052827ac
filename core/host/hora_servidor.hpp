#pragma once
// The server's date and time on the shared connection. The session helpers'
// own reading takes its place when they land.
#include "platform/rtl/datetime.hpp"

namespace biblioteca {

rtl::TDateTime DataHoraServidor();

}  // namespace biblioteca
