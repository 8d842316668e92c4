#pragma once
#include <curl/curl.h>

namespace platform::engine {

// The options every transfer of the engine starts from: http(s) only, also on redirects,
// certificates always checked, no signals, loopback never through a proxy.
void ApplySecureTransferDefaults(CURL* easy);

}  // namespace platform::engine
