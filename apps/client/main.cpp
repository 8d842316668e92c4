// Headless runner of the client: loads the start scene and steps frames at the target rate,
// paced by the real clock, writing the engine log to stderr.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace {

constexpr int kTargetFrameRate = 45;
constexpr const char* kStartScene = "Start";

struct Options {
    double seconds = 2;
    std::optional<long> frames;
    std::string dataDir = "kdv-data";
    std::string sampleDir = "sample";
};

void PrintHelp() {
    std::printf(
        "Usage: kdv-client [options]\n"
        "Runs the client headless: loads the start scene and steps frames at %d frames per second.\n"
        "\n"
        "  --seconds <s>   run for this many seconds of game time (default 2)\n"
        "  --frames <n>    run exactly this many frames (overrides --seconds)\n"
        "  --data <dir>    persistent data folder: preferences, downloads (default ./kdv-data)\n"
        "  --sample <dir>  the game shipped with the application: built-in data and resources\n"
        "                  in <dir>/resources (default ./sample)\n"
        "  --help          show this text\n",
        kTargetFrameRate);
}

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0;
}

// Returns the exit code to stop with, or nothing to run.
std::optional<int> ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double number = 0;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--seconds" && hasValue && ParseNumber(argv[i + 1], number)) {
            options.seconds = number;
        } else if (arg == "--frames" && hasValue && ParseNumber(argv[i + 1], number)) {
            options.frames = static_cast<long>(number);
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[i + 1];
        } else if (arg == "--sample" && hasValue) {
            options.sampleDir = argv[i + 1];
        } else {
            std::fprintf(stderr, "kdv-client: bad option or value: %s (see --help)\n", arg.c_str());
            return 2;
        }
        ++i;
    }
    return std::nullopt;
}

void RegisterStartScene(platform::engine::Engine& engine) {
    using namespace platform::engine;
    engine.RegisterScene(kStartScene, [](Scene&) {
        SceneObject* root = SceneObject::Create("GameGlobal");
        SceneObject::DontDestroyOnLoad(root);
        EngineLog::Log(std::string("Scene loaded: ") + kStartScene);
    });
}

}  // namespace

int main(int argc, char** argv) {
    using namespace platform::engine;
    Options options;
    if (auto exitCode = ParseArguments(argc, argv, options)) return *exitCode;

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "kdv-client: cannot create the data folder %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    Engine::Options engineOptions;
    engineOptions.persistentDataPath = std::filesystem::absolute(options.dataDir).string();
    engineOptions.streamingAssetsPath = std::filesystem::absolute(options.sampleDir).string();
    Engine engine(engineOptions);
    Resources::SetRoot(std::filesystem::path(engineOptions.streamingAssetsPath) / "resources");
    engine.application().targetFrameRate = kTargetFrameRate;

    const auto started = std::chrono::steady_clock::now();
    engine.SetRealClock([started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    });
    RegisterStartScene(engine);
    engine.LoadScene(kStartScene);

    const double dt = 1.0 / kTargetFrameRate;
    const long frames = options.frames ? *options.frames : static_cast<long>(options.seconds * kTargetFrameRate + 0.5);
    auto next = started;
    for (long frame = 0; frame < frames && !engine.application().quitRequested; ++frame) {
        engine.Step(dt);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
        std::this_thread::sleep_until(next);
    }
    EngineLog::Log("Stopped after " + std::to_string(engine.time().frameCount) + " frames");
    return engine.application().quitRequested ? engine.application().quitCode : 0;
}
