#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/io/Ping.h"
#include "platform/engine/scene/Component.h"

namespace KDV::Network {

// Pings the gateway ten times, one after the other, each given 2 s of real time, and
// reports the round-trip statistics as a telemetry log point. One run per component.
class NetworkPing : public platform::engine::Component {
public:
    std::string IP;
    std::unique_ptr<platform::engine::Ping> ping;
    int pingAllTimes = 10;
    int pingCurrentTimes = 0;
    std::vector<int> timeList;
    int networkErrorTimes = 0;
    double wait = 2.0;  // seconds of real time per ping

    void Start() override;

    struct Statistic {
        int lossCount = 0;
        int average = 0;
        std::string all;
    };
    // Sorted, lost pings (-1) counted and removed, average rounded half to even.
    static Statistic Compute(std::vector<int> times);

private:
    platform::engine::Routine Run();
    void Report();
};

}  // namespace KDV::Network
