#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DevServer.h"
#include "ResourceHost.h"

// The development server's command line.
struct DevServerOptions {
    enum class GameFault { None, Flood, Deaf };
    struct ResourceFault {
        ResourceHost::Fault fault = ResourceHost::Fault::None;
        int status = 500;
        std::string file;  // empty: every file
    };

    std::string scenarios = KDV_DEVSERVER_SCENARIOS;
    std::string scenario = "default";
    int port = 0;  // 0: any free port
    std::string resources;
    std::string resourcesPrefix = "/res";
    std::vector<ResourceFault> faults;
    int64_t bandwidth = 0;
    DevServer::LogMode logMode = DevServer::LogMode::Succeed;
    GameFault gameFault = GameFault::None;
    bool help = false;

    // None with `error` set for an unknown option, a missing value or a bad one.
    static std::optional<DevServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
