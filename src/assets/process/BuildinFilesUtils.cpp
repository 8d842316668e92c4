/*
 * Loads the list of shipped bundle files into a shared map and answers lookups from it. Init() has
 * to finish before FileExists() gives useful answers, because until then the map is empty and
 * every name is reported as absent.
 */
#include "assets/process/BuildinFilesUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace KDV::Asset {

using platform::engine::EngineLog;

platform::engine::Routine BuildinFilesUtils::Init() {
    // The built-in folder is a local folder here; the read completes in the next frame like
    // the request it stands for.
    const std::filesystem::path file =
        std::filesystem::path(platform::engine::Engine::Current().application().streamingAssetsPath) /
        CBuildinFilesListFileName;
    co_await platform::engine::NextFrame{};
    std::ifstream in(file, std::ios::binary);
    // A failed read is only logged: the routine ends normally and the map stays as it was, so the
    // waiting caller sees no error.
    if (!in) {
        EngineLog::Error(std::string("--获取BuildinFiles清单文件失败 ") + "cannot read " + CBuildinFilesListFileName);
        co_return;
    }
    std::stringstream text;
    text << in.rdbuf();
    Parse(text.str());
}

void BuildinFilesUtils::Parse(const std::string& text) {
    if (text.empty()) {
        EngineLog::Error("--BuildinFiles清单文件为空");
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        // Names are added to what is already there, and duplicates collapse into one entry.
        // "a\nb\n" yields "a", "b" and "", which logs a count of 3. A carriage return before the
        // line feed stays part of the name, so lookups would have to include it.
        buildinFiles.emplace(text.substr(start, end == std::string::npos ? std::string::npos : end - start), true);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    EngineLog::Log("--BuildinFiles数量：" + std::to_string(buildinFiles.size()));
}

bool BuildinFilesUtils::FileExists(const std::string& fileName) { return buildinFiles.count(fileName) != 0; }

}  // namespace KDV::Asset
