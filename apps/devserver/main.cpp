// kdv-devserver [--scenarios DIR] [--scenario NAME] [--port N] [--resources DIR] [--resources-prefix PATH]
// Serves the strategy and telemetry endpoints (and a packed resource folder under /res) on
// 127.0.0.1 until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DevServer.h"
#include "GamePeer.h"
#include "ResourceHost.h"

int main(int argc, char** argv) {
    std::string scenarios = KDV_DEVSERVER_SCENARIOS;
    std::string scenario = "default";
    int port = 0;
    std::string resources;
    std::string resourcesPrefix = "/res";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--scenarios") scenarios = argv[i + 1];
        else if (flag == "--scenario") scenario = argv[i + 1];
        else if (flag == "--port") port = std::atoi(argv[i + 1]);
        else if (flag == "--resources") resources = argv[i + 1];
        else if (flag == "--resources-prefix") resourcesPrefix = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    DevServer server(scenarios, port);
    server.SetScenario(scenario);
    std::unique_ptr<ResourceHost> resourceHost;
    if (!resources.empty()) resourceHost = std::make_unique<ResourceHost>(server, resources, resourcesPrefix);
    // The game server stand-in beside the HTTP endpoints; it stops by itself after an hour. It
    // is up before the strategy answers name it.
    devserver::GamePeer gamePeer(std::chrono::hours(1));
    const bool gameUp = gamePeer.Start();
    if (gameUp) server.SetGateway("127.0.0.1", gamePeer.port());
    if (!server.Start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("strategy: %s/strategy\nlog: %s/log\n", server.baseUrl().c_str(), server.baseUrl().c_str());
    if (gameUp) std::printf("game: 127.0.0.1:%u\n", static_cast<unsigned>(gamePeer.port()));
    if (resourceHost) std::printf("resources: %s\n", resourceHost->baseUrl().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    gamePeer.Stop();
    server.Stop();
    return 0;
}
