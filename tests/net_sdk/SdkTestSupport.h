/*
 * Gives the SDK tests a clean engine and a recording host activity, and plays the host's part in
 * both directions. A test sets answers on the activity, runs the code and reads the recorded calls
 * back with CallCount and TextOf. Answer goes the other way: it posts a message to the SDK's
 * callback object and steps one frame so that it is delivered. The services are shared by the
 * whole process, so they are reset both before and after each test.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "assets/GameGlobal.h"
#include "core/DebugUtils.h"
#include "core/events/CSEventManager.h"
#include "core/timers/Timer.h"
#include "net/sdk/HBAndroidImpl.h"
#include "net/sdk/HBSDKService.h"
#include "net/sdk/PlatformManager.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/device/AndroidBridge.h"
#include "platform/engine/io/PrefStore.h"

namespace sdktest {

using platform::device::AndroidActivity;

// Another argument type and an absent text give the same marker, so a comparison fails readably
// instead of throwing.
inline std::string TextOf(const AndroidActivity::Argument& argument) {
    const auto* text = std::get_if<std::optional<std::string>>(&argument);
    return text && *text ? **text : "<not a text>";
}

// A fresh run: engine, SDK bridge, platform manager and telemetry without login data, and
// the platform side's activity that records the calls.
struct SdkFixture {
    // Declared first, so the engine exists while the constructor and the destructor run their
    // resets.
    kdvtest::EngineFixture f;
    std::shared_ptr<AndroidActivity> activity;

    SdkFixture() {
        ResetAll();
        activity = platform::device::AndroidBridge::Current().currentActivity();
    }
    ~SdkFixture() {
        ResetAll();
        platform::engine::PrefStore::CloseCurrentForTests();
    }
    static void ResetAll() {
        hbsdk::HBAndroidImpl::ResetForTests();
        HBSDKService::ResetForTests();
        PlatformManager::ResetForTests();
        GameGlobal::ResetForTests();
        Timer::ResetForTests();
        CSEventManager::ResetForTest();
        LogPointManager::ResetForTests();
        DebugUtils::ResetForTests();
    }

    // The platform side answers the callback object; delivered in the next frame.
    void Answer(const std::string& entryPoint, std::optional<std::string> json = std::string()) {
        platform::device::AndroidBridge::Current().SendMessage(HBSDKService::kHandlerObjectName, entryPoint,
                                                               std::move(json));
        f.Step();
    }
    size_t CallCount(const std::string& method) const { return activity->CallsOf(method).size(); }
    // The telemetry records queued with that event type.
    std::vector<StringDictionary> LogPoints(const std::string& eventType) const {
        std::vector<StringDictionary> out;
        for (const auto& record : LogPointManager::Instance().mLogQueue)
            for (const auto& [key, value] : record)
                if (key == "event_type" && value == eventType) out.push_back(record);
        return out;
    }
    // Tells three cases apart: a key with a text, a key without one (nullopt) and no such key
    // ("<absent>"). The first match wins.
    static std::optional<std::string> Field(const StringDictionary& record, const std::string& key) {
        for (const auto& [k, v] : record)
            if (k == key) return v;
        return "<absent>";
    }
};

}  // namespace sdktest
