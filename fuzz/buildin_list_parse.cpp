// The built-in file list is read from the application's data folder at every start.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/process/BuildinFilesUtils.h"
#include "platform/engine/EngineLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::engine::LogCapture quiet;
    quiet.Clear();
    KDV::Asset::BuildinFilesUtils::ResetForTests();
    const std::string text(reinterpret_cast<const char*>(data), size);
    KDV::Asset::BuildinFilesUtils::Parse(text);
    size_t pieces = 1;
    for (char c : text) pieces += c == '\n';
    if (!text.empty() && KDV::Asset::BuildinFilesUtils::buildinFiles.size() > pieces) __builtin_trap();
    return 0;
}
