// kdv-packer <source folder> <output folder>: builds a package (see the bundle layer's
// FORMAT.md). The script key comes from the KDV_SCRIPT_KEY setting.
#include <cstdio>

#include "PackageBuilder.h"
#include "platform/engine/io/ScriptCipher.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kdv-packer <source folder> <output folder>\n");
        return 2;
    }
    const auto key = platform::engine::ScriptCipher::Key();
    if (!key) {
        std::fprintf(stderr, "kdv-packer: the script key setting is missing\n");
        return 1;
    }
    PackageBuilder builder(argv[1], argv[2], *key);
    std::string error;
    if (!builder.Build(&error)) {
        std::fprintf(stderr, "kdv-packer: %s\n", error.c_str());
        return 1;
    }
    std::printf("kdv-packer: %s %s, %zu bundles, %zu assets\n", builder.manifest().packageName.c_str(),
                builder.manifest().packageVersion.c_str(), builder.manifest().bundles.size(),
                builder.manifest().assets.size());
    return 0;
}
