/*
 * Holds the plain state an engine exposes to game code: clocks, screen, device, application and
 * input. Most of it is public data with defaults that suit a run without a real device, and a host
 * or test may overwrite it directly. Time reads the current engine's TimeState, so its results
 * change with the engine. Input goes through two stages: the Queue methods collect events, and
 * BeginFrame publishes them once per frame for the Get methods to read.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math/MathTypes.h"

namespace platform::engine {

// The clocks of one frame. Floats where game code reads floats.
struct TimeState {
    double time = 0;  // scaled game time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double deltaTime = 0;  // scaled
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    // Seconds per fixed step; 0.02 gives 50 steps for each second of game time.
    double fixedDeltaTime = 0.02;
    double fixedTime = 0;
    double maximumDeltaTime = 1.0 / 3.0;
    int64_t frameCount = 0;
    // While true, Time::deltaTime returns fixedDeltaTime in place of deltaTime.
    bool inFixedStep = false;
};

// Static-style accessors over the current engine's clocks.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double timeAsDouble();
    static double realtimeAsDouble();
    static float timeScale();
    // A negative scale is stored as 0, so the scale set here cannot run game time backwards.
    static void SetTimeScale(float s);
    static float fixedDeltaTime();
    // Takes effect only for values above 0.
    static void SetFixedDeltaTime(float s);
    static int64_t frameCount();
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 326;
    Rect safeArea{0, 0, 1920, 1080};
    int refreshRate = 60;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = -2;  // -2: system setting; -1: never sleep
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    // Sets the size and resets the safe area to the whole screen.
    void SetSize(int w, int h) {
        width = w;
        height = h;
        // Orientation and dpi stay as they were: SetSize(1080, 1920) gives a safe area of 1080 by
        // 1920 but does not turn the orientation. A custom safe area must be set after this call,
        // or it is lost.
        safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
};

enum class SystemLanguage {
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    Japanese,
    Korean,
    German,
    French,
    Spanish,
    Portuguese,
    Russian,
    Thai,
    Vietnamese,
    Indonesian,
    Arabic,
    Turkish,
    Italian,
    Unknown
};

struct DeviceState {
    std::string deviceName = "headless";
    std::string deviceModel = "kdv-headless";
    std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    std::string operatingSystem = "Android OS 13 / API-33";
    SystemLanguage systemLanguage = SystemLanguage::English;
    int systemMemorySize = 8192;  // MB
    std::string processorType = "ARM64 FP ASIMD AES";
    int graphicsMemorySize = 2048;  // MB
    // Free bytes of the data folder's disk; unset reads the file system.
    std::optional<int64_t> freeDiskBytes;
    // The preset value wins whatever the path is. An empty path means the working directory, and a
    // failed query gives 0, which a caller cannot tell from a full disk.
    int64_t FreeDiskBytes(const std::string& path) const;
};

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsEditor };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationState {
    std::string version = "1.0.0";
    std::string identifier = "com.kdv.client";
    std::string productName = "KDV Client";  // the name the player sees
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string persistentDataPath;   // writable per-user folder
    std::string streamingAssetsPath;  // built-in (shipped) data folder
    std::string temporaryCachePath;
    int targetFrameRate = -1;
    bool isPlaying = true;
    bool isEditor = false;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> openedUrls;  // recorder of OpenURL
    bool quitRequested = false;
    int quitCode = 0;
    // Opens nothing: the address is appended, so the list keeps the order of the calls, repeats
    // included.
    void OpenURL(const std::string& url) { openedUrls.push_back(url); }
};

enum class KeyCode { None, Escape, Return, Space, Backspace, Tab, UpArrow, DownArrow, LeftArrow, RightArrow, F1 };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// Input as seen during one frame; tests queue input that the next frame's snapshot takes.
struct InputState {
    std::vector<Touch> touches;
    Vector2 mousePosition{0, 0};
    bool mouseHeld = false;
    bool mouseDownThisFrame = false;
    bool mouseUpThisFrame = false;
    std::set<KeyCode> keysDown;  // went down this frame
    // BeginFrame neither fills nor clears this set, so its keys stay until someone changes it;
    // QueueKeyDown leads only to keysDown.
    std::set<KeyCode> keysHeld;
    float mouseScrollDelta = 0;

    int touchCount() const { return static_cast<int>(touches.size()); }
    // True for one frame per queued press, since the next BeginFrame replaces the whole set.
    bool GetKeyDown(KeyCode k) const { return keysDown.count(k) != 0; }
    bool GetKey(KeyCode k) const { return keysHeld.count(k) != 0; }
    // The button number is ignored here and in the two methods below: there is one pointer, and
    // every button reports its state.
    bool GetMouseButtonDown(int) const { return mouseDownThisFrame; }
    bool GetMouseButtonUp(int) const { return mouseUpThisFrame; }
    bool GetMouseButton(int) const { return mouseHeld; }

    // Queued for the next frame.
    void QueueKeyDown(KeyCode k) { queuedKeys_.insert(k); }
    // Presses and releases are kept in call order, because BeginFrame replays them and the last
    // one decides whether the pointer is held.
    void QueuePointerDown(Vector2 p) { queuedPointer_.push_back({p, true}); }
    void QueuePointerUp(Vector2 p) { queuedPointer_.push_back({p, false}); }
    // Keeps only the newest move: after moves to (1, 1) and (5, 5) the next frame sees (5, 5) and
    // never the point between.
    void QueuePointerMove(Vector2 p) { queuedMove_ = p; }
    // Must run once per frame before game code reads input. A second call in the same frame would
    // clear the press and release flags before they were seen.
    void BeginFrame();

private:
    struct PointerEvent {
        Vector2 pos;
        bool down;
    };
    // A set, so a key queued twice before a frame counts as one press.
    std::set<KeyCode> queuedKeys_;
    std::vector<PointerEvent> queuedPointer_;
    std::optional<Vector2> queuedMove_;
};

}  // namespace platform::engine
