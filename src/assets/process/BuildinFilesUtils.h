#pragma once
#include <map>
#include <string>

#include "platform/engine/scene/Routine.h"

namespace KDV::Asset {

// The names of the bundle files shipped in the built-in data folder, read once per run.
class BuildinFilesUtils {
public:
    static constexpr const char* CBuildinFilesListFileName = "BuildinFilesList.bytes";

    // Reads the list from the built-in data folder; the caller waits for it.
    static platform::engine::Routine Init();
    // Splits at every line feed, pieces unchanged (a final line feed gives an empty name).
    static void Parse(const std::string& text);
    static bool FileExists(const std::string& fileName);
    static void ResetForTests() { buildinFiles.clear(); }

    static inline std::map<std::string, bool> buildinFiles;
};

}  // namespace KDV::Asset
