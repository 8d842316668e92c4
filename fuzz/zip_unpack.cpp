// Archives handed to the unpacker come from outside: whatever they hold, unpacking gives
// true or false and writes nothing outside the target folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/ZipHelper.h"

namespace fs = std::filesystem;

namespace {
// Whether `folder` holds nothing but the named entries.
bool HoldsOnly(const fs::path& folder, std::initializer_list<const char*> names) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool known = false;
        for (const char* allowed : names) known = known || name == allowed;
        if (!known) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path root = fs::temp_directory_path() / ("kdv-fuzz-zip-" + std::to_string(::getpid())) / "work";
    std::error_code error;
    fs::remove_all(root.parent_path(), error);
    fs::create_directories(root);
    const fs::path archive = root / "input.zip";
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ZipHelper::UnZip(archive.string(), (root / "out").string());
    ZipHelper::UnZip(archive.string(), (root / "out").string(), "pw");
    // Two levels above the target stay as they were.
    if (!HoldsOnly(root, {"out", "input.zip"}) || !HoldsOnly(root.parent_path(), {"work"})) __builtin_trap();
    fs::remove_all(root.parent_path(), error);
    return 0;
}
