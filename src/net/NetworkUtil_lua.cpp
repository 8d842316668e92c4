/*
 * Opens network queries and log points to scripts as static functions. The wrappers turn optional
 * script arguments into what the C++ side takes and look up the log manager's singleton on each
 * call. RegisterNetworkUtilBindings hands both binders to the script environment's list of binding
 * sets.
 */
#include "net/NetworkUtil_lua.h"

#include "core/Debuger.h"
#include "net/LogPointManager.h"
#include "net/NetworkUtil.h"
#include "platform/script/ScriptEnv.h"

namespace {
// A refused record reaches the script as a Lua error.
void Send(const std::string& eventId, const std::string& logType, int step, StringDictionary content) {
    LogPointManager::Instance().SendLogPoint(eventId, logType, step, content);
}
}  // namespace

void BindNetworkUtil(platform::script::ScriptEnv& env) {
    env.BindClass<NetworkUtil>("NetworkUtil")
        .StaticFunction("CheckNetwork", [] { return NetworkUtil::CheckNetwork(); })
        .StaticFunction("NetworkError", [] { return NetworkUtil::NetworkError(); })
        .StaticFunction("GetMacAddress", [] { return NetworkUtil::GetMacAddress(); })
        .StaticFunction("IsIPAddress", [](std::optional<std::string> text) { return NetworkUtil::IsIPAddress(text.value_or("")); })
        .StaticFunction("GetIPFromDomain", [](std::string fullDomain, std::optional<std::string> defaultIP) {
            // A script may leave out the default address; it then goes on as an empty string.
            return NetworkUtil::GetIPFromDomain(fullDomain, defaultIP.value_or(""));
        });
}

void BindLogPointManager(platform::script::ScriptEnv& env) {
    env.BindClass<LogPointManager>("LogPointManager")
        .StaticFunction("Init", [] { LogPointManager::Instance().Init(); })
        .StaticFunction("GetClientPlayerUid", [] { return LogPointManager::Instance().GetClientPlayerUid(); })
        .StaticFunction("SendLogPoint", [](std::string eventId, std::string logType, int step,
                                           std::optional<std::string> key, std::optional<std::string> value) {
            StringDictionary content;
            // Without a key the content stays empty and the value is ignored. A key without a
            // value still adds an entry, whose value is unset.
            if (key) content.emplace_back(*key, value);
            Send(eventId, logType, step, std::move(content));
        });
}

// The static initialiser runs once even when this is called repeatedly or from several threads, so
// neither binder is added twice.
void RegisterNetworkUtilBindings() {
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindNetworkUtil);
        platform::script::ScriptEnv::AddBindingSet(&BindLogPointManager);
        return true;
    }();
    (void)registered;
}
