#pragma once
// Whole client runs on loopback: the packed sample as the application's built-in data, a fresh
// persistent folder, the development server for strategy and telemetry, and the start scene.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "ResourceHost.h"
#include "TestSupport.h"
#include "app/StartScene.h"
#include "assets/GameGlobal.h"
#include "assets/patch/PolicyUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/templates/Resources.h"

namespace kdvtest {

namespace fs = std::filesystem;

// The application folder a player would have installed: the packed built-in data with the
// sample's built-in resources merged into its Resources folder.
inline void MakeAppFolder(const fs::path& app, const fs::path& packed = BuildDir() / "sample-out") {
    fs::create_directories(app);
    fs::copy(packed / "buildin", app, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(SourceDir() / "sample" / "resources", app / "Resources",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

inline nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A strategy answer for this server: policy and versions as given, resources from `resourceUrl`.
inline std::string StrategyAnswer(int policy, const std::string& resVersion = "1.00.00",
                                  const std::string& resourceUrl = "http://127.0.0.1:9/",
                                  const std::string& resourceUrl2 = "") {
    nlohmann::json j = {{"isSdkLogin", false},
                        {"resource_url", resourceUrl},
                        {"resource_url2", resourceUrl2},
                        {"gateway_host", "127.0.0.1"},
                        {"gateway_port", "9929"},
                        {"gateway_ipv4", "127.0.0.1"},
                        {"app_update_policy", policy},
                        {"app_update_url", "http://127.0.0.1:9/update"},
                        {"app_update_app_version", "1.0.0"},
                        {"app_update_res_version", resVersion}};
    return j.dump();
}

// The packed sample's server folder as the resource host, where the client looks for bundles:
// <resource_url>/<resources folder of the configuration>/Bundles/<file>.
constexpr const char* kResourceFolder = "com.kdv.client";
inline std::unique_ptr<ResourceHost> MakeResourceHost(DevServer& server,
                                                      const fs::path& packed = BuildDir() / "sample-out") {
    return std::make_unique<ResourceHost>(server, (packed / "server").string(),
                                          std::string("/res/") + kResourceFolder + "/Bundles");
}
inline std::string ResourceUrl(const DevServer& server) { return server.baseUrl() + "/res/"; }

// One client in this process (each test runs in its own process).
struct E2EClient {
    TempDir dir;
    DevServer server;
    std::unique_ptr<ResourceHost> resources;
    platform::engine::LogCapture log{std::getenv("KDV_E2E_ECHO") != nullptr};
    std::unique_ptr<platform::engine::Engine> engine;

    explicit E2EClient(const fs::path& packed = BuildDir() / "sample-out") {
        MakeAppFolder(app(), packed);
        resources = MakeResourceHost(server, packed);
        if (!server.Start()) throw std::runtime_error("the development server cannot listen");
    }
    ~E2EClient() {
        engine.reset();
        platform::engine::Resources::SetRoot({});
        server.Stop();
        resources.reset();
    }
    // A strategy answer whose resources come from this client's resource host.
    std::string Answer(int policy, const std::string& resVersion = "1.00.00") const {
        return StrategyAnswer(policy, resVersion, ResourceUrl(server));
    }
    fs::path app() const { return dir.path() / "app"; }
    fs::path data() const { return dir.path() / "data"; }
    fs::path configFile() const { return app() / "Resources" / "ScriptableObjects" / "AssetConfig.json"; }

    void SetConfig(const std::string& key, const nlohmann::json& value) {
        auto j = ReadJson(configFile());
        j[key] = value;
        WriteText(configFile(), j.dump());
    }

    void Start() {
        MakeEngine();
        LoadStartScene();
    }
    // The engine alone, so a test can set preferences or switches before the start scene.
    void MakeEngine() {
        fs::create_directories(data());
        platform::engine::Engine::Options options;
        options.persistentDataPath = data().string();
        options.streamingAssetsPath = app().string();
        engine = std::make_unique<platform::engine::Engine>(options);
        platform::engine::Resources::SetRoot(app() / "Resources");
        std::map<KDV::Asset::PolicyUrlType, std::string> urls;
        for (int kind : {0, 1, 2, 100, 101}) urls[static_cast<KDV::Asset::PolicyUrlType>(kind)] = server.baseUrl();
        KDV::Asset::PolicyUtil::SetpolicyUrls(urls);
    }
    void LoadStartScene() {
        StartScene::Register(*engine);
        engine->LoadScene(StartScene::kName);
    }

    // Frames of 1/45 s until `done` holds, within `wallSeconds` of real time (real HTTP needs it).
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Step(1.0 / 45);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0 / 45);
    }

    static bool GameStarted() {
        GameGlobal* global = GameGlobal::Instance();
        return global && global->IsGameStarted;
    }
    size_t Count(const std::string& fragment) const { return log.CountContaining(fragment); }
};

// Runs the client program to its end; its exit code and its output (stdout and stderr).
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

inline ProgramRun RunClient(const fs::path& app, const fs::path& data, const std::string& policyUrl,
                            double seconds = 20, const std::string& extraArgs = "") {
    const fs::path out = data.parent_path() / ("client-" + std::to_string(std::rand()) + ".out");
    const std::string command = "KDV_POLICY_URL_0='" + policyUrl + "' KDV_SETTINGS='" +
                                (BuildDir() / "settings.json").string() + "' timeout 60 '" +
                                (BuildDir() / "apps" / "client" / "kdv-client").string() + "' --app '" + app.string() +
                                "' --data '" + data.string() + "' --seconds " + std::to_string(seconds) + " " +
                                extraArgs + " > '" + out.string() + "' 2>&1";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

inline size_t Occurrences(const std::string& text, const std::string& fragment) {
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + fragment.size()))
        ++count;
    return count;
}

}  // namespace kdvtest
