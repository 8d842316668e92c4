/*
 * Turns a process state into text by using its numeric value as an index into a table of names.
 */
#include "assets/process/AssetProcessType.h"

#include <cstdio>

namespace KDV::Asset {

const char* AssetProcessTypeName(AssetProcessType type) {
    // The position in the table is the enum value, so both must keep the same order without gaps:
    // Download is 6 and finds the seventh entry.
    static const char* const names[] = {"None",
                                        "GetPolicy",
                                        "InitAssetPackage",
                                        "CheckBundlesCompleteness",
                                        "UpdateStaticVersion",
                                        "UpdatePatchManifest",
                                        "Download",
                                        "DownloadPatch",
                                        "PreLoad",
                                        "RequireLuas",
                                        "QuietLoad"};
    // One buffer per thread, so a returned number stays valid only until the same thread asks for
    // another value outside the table. Sixteen characters hold any 32-bit int with its sign and
    // terminator.
    static thread_local char number[16];
    const int value = static_cast<int>(type);
    // Both bounds are tested before indexing: 10 gives "QuietLoad", while 11 and -1 come back as
    // "11" and "-1".
    if (value >= 0 && value < static_cast<int>(sizeof(names) / sizeof(names[0]))) return names[value];
    std::snprintf(number, sizeof(number), "%d", value);
    return number;
}

}  // namespace KDV::Asset
