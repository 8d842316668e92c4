/*
 * Measures round-trip times to one address and sends a summary as telemetry. Start launches the
 * coroutine Run, which adds one entry to timeList per round; after the last round Report lets
 * Compute condense the list, then logs and sends the result. IP has to be set before Run creates
 * its first ping.
 */
#include "net/connection/NetworkPing.h"

#include <algorithm>
#include <cmath>

#include "core/Debuger.h"
#include "net/connection/NetworkUtil.h"
#include "net/telemetry/LogPointEvent.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/engine/EngineLog.h"

namespace KDV::Network {

void NetworkPing::Start() { StartRoutine(Run()); }

platform::engine::Routine NetworkPing::Run() {
    while (pingCurrentTimes < pingAllTimes) {
        ping = std::make_unique<platform::engine::Ping>(IP);
        // Waits the whole slot even when the answer comes early, so a default run takes 10 * 2 s =
        // 20 s, and an answer slower than the slot counts as lost.
        co_await platform::engine::WaitForSecondsRealtime{wait};
        timeList.push_back(ping->isDone() ? ping->time() : -1);
        ping.reset();
        // Sampled once per round, whether or not the ping was answered.
        if (NetworkUtil::NetworkError()) ++networkErrorTimes;
        ++pingCurrentTimes;
    }
    Report();
}

// Takes a copy so that sorting leaves timeList in measuring order. {25, -1, 20} gives lossCount 1,
// all "20 25 " and average 22, as 22.5 rounds to the even neighbour; with every ping lost the
// average is 0.
NetworkPing::Statistic NetworkPing::Compute(std::vector<int> times) {
    std::sort(times.begin(), times.end());
    Statistic s;
    float sum = 0;
    int kept = 0;
    for (int t : times) {
        if (t == -1) {
            ++s.lossCount;
            continue;
        }
        s.all += std::to_string(t) + " ";
        sum += static_cast<float>(t);
        ++kept;
    }
    // Single precision, halves to the even neighbour (the default rounding mode).
    s.average = kept ? static_cast<int>(std::nearbyint(sum / static_cast<float>(kept))) : 0;
    return s;
}

void NetworkPing::Report() {
    try {
        const auto s = Compute(timeList);
        Debuger::Log("PING埋点 loss_count:" + std::to_string(s.lossCount) + " all_avg:" + std::to_string(s.average) +
                     " all:" + s.all + " network_error_times:" + std::to_string(networkErrorTimes));
        StringDictionary content{{"loss_times", std::to_string(s.lossCount)},
                                 {"all_avg", std::to_string(s.average)},
                                 {"all", s.all},
                                 {"network_error_times", std::to_string(networkErrorTimes)},
                                 {"ip", IP}};
        LogPointManager::Instance().SendLogPoint(LogPointEvent::Network_Ping, content);
    } catch (const std::exception& e) {
        platform::engine::EngineLog::Error(std::string("PING埋点执行异常") + e.what());
    }
}

}  // namespace KDV::Network
