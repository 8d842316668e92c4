// Package manifests come from the built-in folder and the resource server.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/bundles/PackageManifest.h"
#include "platform/bundles/SafePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto manifest = platform::bundles::PackageManifest::Parse(text, &error);
    if (!manifest) return 0;
    // Whatever parses must name only safe files and read back the same.
    for (const auto& b : manifest->bundles)
        if (!platform::bundles::SafePath::IsSafeName(b.fileName)) __builtin_trap();
    for (const auto& a : manifest->assets)
        if (!platform::bundles::SafePath::IsSafeName(a.assetName) || !manifest->FindBundle(a.bundleName))
            __builtin_trap();
    auto again = platform::bundles::PackageManifest::Parse(manifest->ToJson(), &error);
    if (!again || again->assets.size() != manifest->assets.size()) __builtin_trap();
    return 0;
}
