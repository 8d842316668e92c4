#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

namespace kdvtest {

// A fresh folder under the system temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// An engine with its data folders in a temp folder and a capturing log, for one test.
struct EngineFixture {
    TempDir dir;
    platform::engine::LogCapture log;
    std::unique_ptr<platform::engine::Engine> engine;
    EngineFixture();
    void Step(int frames = 1, double dt = 1.0 / 60.0) { engine->StepFrames(frames, dt); }
};

// The source tree and the build tree, as CTest passes them.
std::filesystem::path SourceDir();
std::filesystem::path BuildDir();

}  // namespace kdvtest
