// Headless runner of the client: loads the start scene and steps frames at the target rate,
// paced by the real clock, writing the engine log to stderr and the pre-login progress to
// stdout (and, on request, the live interface tree). Ends when the game quits, when a prompt
// waits for a player (there is none here), or at the first of the time and frame limits.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/StartScene.h"
#include "assets/GameGlobal.h"
#include "core/events/CSEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/templates/Resources.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/UiTreePrinter.h"
#include "ui/panels/PromptBoxPanel.h"

namespace {

// Sets both the length of a step and how seconds turn into frames, so the default 30 seconds are
// 30 * 45 = 1350 frames.
constexpr int kFrameRate = 45;
constexpr int kBarWidth = 30;

struct Options {
    double seconds = 30;
    // Left unset, only the seconds limit counts.
    std::optional<long> frames;
    bool showUi = false;
    std::string dataDir = "kdv-data";
    std::string appDir = "app";
    // Left unset, main falls back to the Resources folder under appDir, so --app moves both.
    std::optional<std::string> resourcesDir;
};

void PrintHelp() {
    std::printf(
        "Usage: kdv-client [options]\n"
        "Runs the client headless from the start scene at %d frames per second.\n"
        "\n"
        "  --seconds <s>     stop after this many seconds (default 30)\n"
        "  --frames <n>      stop after this many frames; with --seconds the first limit wins\n"
        "  --show-ui         print the live interface tree to stdout whenever it changed\n"
        "  --data <dir>      persistent data folder: preferences, downloads (default ./kdv-data)\n"
        "  --app <dir>       the application's built-in data folder (default ./app)\n"
        "  --resources <dir> built-in resources (default <app>/Resources)\n"
        "  --help            show this text\n"
        "\n"
        "Exit codes: 0 the game ran (or quit by itself), 1 bad set-up, 2 bad option,\n"
        "3 stopped at a prompt that needs a player, 4 the game did not start in time.\n",
        kFrameRate);
}

// Takes the text only as a whole: "12x" fails because strtod stops at the x, an empty text because
// it does not advance at all, and NaN because it fails the >= 0 comparison. `out` is written even
// on failure, so callers read it only after true.
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out >= 0;
}

// A whole number of frames, small enough to count in a long.
bool IsFrameCount(double number) { return number <= 1e12 && number == static_cast<double>(static_cast<long>(number)); }

// Returns the exit code when the program should end at once (0 after the help text, 2 for a bad
// option), and nothing when it should go on. A repeated option overwrites its earlier value.
std::optional<int> ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double number = 0;
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--show-ui") {
            options.showUi = true;
            // This option has no value, so it must skip the ++i at the bottom of the loop, which
            // steps over one.
            continue;
        } else if (arg == "--frames" && hasValue && ParseNumber(argv[i + 1], number) && IsFrameCount(number)) {
            options.frames = static_cast<long>(number);
        } else if (arg == "--seconds" && hasValue && ParseNumber(argv[i + 1], number)) {
            options.seconds = number;
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[i + 1];
        } else if (arg == "--app" && hasValue) {
            options.appDir = argv[i + 1];
        } else if (arg == "--resources" && hasValue) {
            options.resourcesDir = argv[i + 1];
        } else {
            // Unknown options, missing values and malformed numbers all end up here, because each
            // branch above tests its value in its own condition.
            std::fprintf(stderr, "kdv-client: bad option or value: %s (see --help)\n", arg.c_str());
            return 2;
        }
        ++i;
    }
    return std::nullopt;
}

// The pre-login progress as a bar, drawn once per frame from the frame's last values: redrawn in
// place on a terminal, one line per change otherwise.
class ProgressBar {
public:
    // In place only on a terminal that nothing else writes to between frames.
    explicit ProgressBar(bool inPlace) : tty_(inPlace && isatty(STDOUT_FILENO) != 0) {
        // The listeners only store values and Draw prints them, so several events within one frame
        // cost one redraw. Both hold `this`, so the bar must stay alive and in place while events
        // can fire.
        CSEventManager::AddListener(CSEventType::OnPreLoginProgress, Delegate<float>::FromCallable([this](float p) {
                                        progress_ = p;
                                        seen_ = true;
                                    }));
        CSEventManager::AddListener(CSEventType::OnPreLoginContent,
                                    Delegate<std::string>::FromCallable([this](std::string text) {
                                        text_ = std::move(text);
                                        seen_ = true;
                                    }));
    }
    // The bar drawn in place leaves the cursor on its own line. Call this before printing anything
    // else, or that text lands behind the bar.
    void Finish() {
        if (tty_ && drawn_) std::printf("\n");
        std::fflush(stdout);
    }

    void Draw() {
        if (!seen_) return;
        // Rounds to the nearest percent: 0.426 becomes 43.
        const int percent = static_cast<int>(progress_ * 100 + 0.5f);
        // Compares what would be shown, not the raw float, so progress within the same percent
        // adds no line to redirected output.
        if (percent == lastPercent_ && text_ == lastText_) return;
        lastPercent_ = percent;
        lastText_ = text_;
        // The clamp keeps both lengths within 0 to 30, since a negative one would wrap in the
        // size_t casts. 43% gives 43 * 30 / 100 = 12 marks and 18 dashes; 150% fills the bar,
        // though the number still reads 150.
        const int filled = std::max(0, std::min(kBarWidth, percent * kBarWidth / 100));
        std::string bar(static_cast<size_t>(filled), '#');
        bar.append(static_cast<size_t>(kBarWidth - filled), '-');
        // On a terminal, \r goes back to the line start and the padding to 50 columns wipes what a
        // longer earlier text left behind.
        std::printf(tty_ ? "\r[%s] %3d%% %-50s" : "[%s] %3d%% %s\n", bar.c_str(), percent, text_.c_str());
        std::fflush(stdout);
        drawn_ = true;
    }

private:
    bool tty_;
    bool drawn_ = false;
    bool seen_ = false;
    float progress_ = 0;
    std::string text_;
    // Differs from every percentage of 0 and up, so the first such value is drawn.
    int lastPercent_ = -1;
    std::string lastText_;
};

// Prints the interface tree when its text differs from the one printed last.
class UiTreeWatch {
public:
    void Check(long long frame) {
        std::string tree = platform::uikit::UiTreePrinter::PrintAll();
        // last_ starts empty, so nothing is printed until the tree has some text.
        if (tree == last_) return;
        std::printf("---- interface tree, frame %lld ----\n%s", frame, tree.c_str());
        if (!tree.empty() && tree.back() != '\n') std::printf("\n");
        std::fflush(stdout);
        last_ = std::move(tree);
    }

private:
    std::string last_;
};

// Gives an empty text when there is no panel or it has no text element; the caller only puts it in
// a message.
std::string OpenPromptText() {
    PromptBoxPanel* box = PromptBoxPanel::panel.Get();
    if (!box) return {};
    return box->contentText ? box->contentText->text() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace platform::engine;
    Options options;
    if (auto exitCode = ParseArguments(argc, argv, options)) return *exitCode;

    std::error_code ec;
    // An existing folder is no error here, and the error_code overload reports failure without
    // throwing.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "kdv-client: cannot create the data folder %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // Unlike the data folder, this one is input, so it is not created when absent.
    if (!std::filesystem::is_directory(options.appDir)) {
        std::fprintf(stderr, "kdv-client: no built-in data folder %s (see --app)\n", options.appDir.c_str());
        return 1;
    }
    // Taken before the engine is built, so the reported start-up time includes the engine's
    // construction.
    const auto started = std::chrono::steady_clock::now();
    Engine::Options engineOptions;
    engineOptions.persistentDataPath = std::filesystem::absolute(options.dataDir).string();
    engineOptions.streamingAssetsPath = std::filesystem::absolute(options.appDir).string();
    Engine engine(engineOptions);
    Resources::SetRoot(options.resourcesDir ? std::filesystem::path(*options.resourcesDir)
                                            : std::filesystem::path(engineOptions.streamingAssetsPath) / "Resources");
    engine.application().targetFrameRate = kFrameRate;
    engine.SetRealClock(
        [started] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); });

    // Added before the scene is loaded, so messages logged while loading reach stderr too.
    const int stderrSink = EngineLog::AddSink(&EngineLog::WriteToStderr);
    // With --show-ui the trees go to stdout as well and would break up a bar redrawn in place, so
    // it prints lines instead.
    ProgressBar bar(!options.showUi);
    StartScene::Register(engine);
    engine.LoadScene(StartScene::kName);

    const double dt = 1.0 / kFrameRate;
    // Adding 0.5 rounds to the nearest frame: 0.1 s is 4.5 frames and becomes 5.
    const long secondsFrames = static_cast<long>(options.seconds * kFrameRate + 0.5);
    // The seconds limit applies even when only --frames is given: --frames 5000 alone still stops
    // at the default 1350.
    const long frames = options.frames ? std::min(*options.frames, secondsFrames) : secondsFrames;
    UiTreeWatch uiWatch;
    bool reportedStart = false;
    // The pacing absorbs a long frame into the total, so the longest one is reported apart.
    double longestFrame = 0;
    auto next = std::chrono::steady_clock::now();
    int exitCode = 0;
    // The checks come before the step, so the state left by the last allowed frame is still
    // examined: a game that starts in that frame counts as started. A limit of 0 runs no step at
    // all.
    for (long frame = 0;; ++frame) {
        if (engine.application().quitRequested) {
            exitCode = engine.application().quitCode;
            break;
        }
        if (PromptBoxPanel::IsOpened()) {
            bar.Finish();
            std::fprintf(stderr, "kdv-client: the start-up stopped at a prompt that needs a player: %s\n",
                         OpenPromptText().c_str());
            exitCode = 3;
            break;
        }
        GameGlobal* global = GameGlobal::Instance();
        // Reported once. The flag also stops the progress bar and decides whether reaching the
        // limit is a failure.
        if (!reportedStart && global && global->IsGameStarted) {
            reportedStart = true;
            bar.Finish();
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("kdv-client: LuaStart() after %lld frames, %.3f s, longest frame %.3f s\n",
                        static_cast<long long>(engine.time().frameCount), wall, longestFrame);
            std::fflush(stdout);
        }
        if (frame >= frames) {
            if (!reportedStart) {
                bar.Finish();
                std::fprintf(stderr, "kdv-client: the game did not start within %ld frames (%.1f s)\n", frames,
                             static_cast<double>(frames) / kFrameRate);
                exitCode = 4;
            }
            break;
        }
        // Only the step is timed, not the drawing or the sleep.
        const auto frameStart = std::chrono::steady_clock::now();
        engine.Step(dt);
        longestFrame = std::max(longestFrame,
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
        if (!reportedStart) bar.Draw();
        if (options.showUi) uiWatch.Check(static_cast<long long>(engine.time().frameCount));
        // The deadline moves on from the previous deadline, not from now, so lost time is made up:
        // after a 50 ms frame the next ones run without sleeping until the 22.2 ms schedule is met
        // again.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt));
        std::this_thread::sleep_until(next);
    }
    // Logged while the sink is still attached, or it would not reach stderr.
    EngineLog::Log("Stopped after " + std::to_string(engine.time().frameCount) + " frames");
    EngineLog::RemoveSink(stderrSink);
    return exitCode;
}
