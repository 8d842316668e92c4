// kdv-devserver: see DevServerOptions::Usage (--help).
// Serves the strategy and telemetry endpoints (and a packed resource folder under /res) on
// 127.0.0.1 until interrupted.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DevServer.h"
#include "DevServerOptions.h"
#include "GamePeer.h"
#include "ResourceHost.h"

namespace {
// The options carry their own fault enum, so it is translated here. Any value but Flood or Deaf
// becomes None, a peer that answers normally.
devserver::GamePeer::Fault PeerFault(DevServerOptions::GameFault fault) {
    switch (fault) {
        case DevServerOptions::GameFault::Flood: return devserver::GamePeer::Fault::Flood;
        case DevServerOptions::GameFault::Deaf: return devserver::GamePeer::Fault::Deaf;
        default: return devserver::GamePeer::Fault::None;
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = DevServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "kdv-devserver: %s\n%s", error.c_str(), DevServerOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(DevServerOptions::Usage(), stdout);
        return 0;
    }
    // Both signals are blocked before the first thread starts, because new threads inherit the
    // mask. Otherwise a SIGINT could take its default action in some thread and end the process
    // before sigwait sees it.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    DevServer server(options->scenarios, options->port);
    server.SetScenario(options->scenario);
    server.SetLogMode(options->logMode);
    // Declared after the server so that it is destroyed before it, since it holds a reference to
    // the server.
    std::unique_ptr<ResourceHost> resourceHost;
    if (!options->resources.empty()) {
        resourceHost = std::make_unique<ResourceHost>(server, options->resources, options->resourcesPrefix);
        for (const auto& fault : options->faults) resourceHost->SetFault(fault.file, fault.fault, -1, fault.status);
        resourceHost->SetBandwidth(options->bandwidth);
    }
    // The game server stand-in beside the HTTP endpoints; it stops by itself after an hour. It
    // is up before the strategy answers name it.
    devserver::GamePeer gamePeer(std::chrono::hours(1));
    gamePeer.SetFault(PeerFault(options->gameFault));
    // A peer that cannot listen is not fatal: the HTTP endpoints still run, with no gateway set
    // and no "game:" line. The system picks the port, so it is known only after Start.
    const bool gameUp = gamePeer.Start();
    if (gameUp) server.SetGateway("127.0.0.1", gamePeer.port());
    if (!server.Start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", options->port);
        return 1;
    }
    std::printf("strategy: %s/strategy\nlog: %s/log\n", server.baseUrl().c_str(), server.baseUrl().c_str());
    if (gameUp) std::printf("game: 127.0.0.1:%u\n", static_cast<unsigned>(gamePeer.port()));
    if (resourceHost) std::printf("resources: %s\n", resourceHost->baseUrl().c_str());
    // Piped output is buffered, so without this flush a script waiting for the addresses would see
    // nothing while sigwait blocks.
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    gamePeer.Stop();
    server.Stop();
    return 0;
}
