#pragma once
// What both libraries' export files share.
#define DOVR_EXPORTA extern "C" __attribute__((visibility("default")))
