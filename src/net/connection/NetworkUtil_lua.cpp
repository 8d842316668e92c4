/*
 * Makes the network utilities and the telemetry log points callable from Lua.
 * RegisterNetworkUtilBindings queues the binding functions, and each of them fills an environment
 * it is given. Most entries are typed lambdas, but SendLogPoint is a raw Lua function that reads
 * the stack itself, because the number and types of its arguments decide what it sends.
 */
#include "net/connection/NetworkUtil_lua.h"

#include "core/Debuger.h"
#include "net/connection/NetworkUtil.h"
#include "net/http/HttpHelper_lua.h"
#include "net/telemetry/LogPointManager.h"
#include "platform/script/OrderedStringTable.h"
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
        .StaticFunction("IsIPAddress",
                        [](std::optional<std::string> text) { return NetworkUtil::IsIPAddress(text.value_or("")); })
        .StaticFunction("GetIPFromDomain", [](std::string fullDomain, std::optional<std::string> defaultIP) {
            // A script may leave the default out as nil, while the C++ function needs a string in
            // both places.
            return NetworkUtil::GetIPFromDomain(fullDomain, defaultIP.value_or(""));
        });
}

namespace {
// SendLogPoint from Lua, by its arguments: (content), (eventId, logType, step),
// (eventId, logType, step, content) or (eventId, logType, step, key, value). A content table
// is a list of {key, value} pairs (order kept) or a plain table (keys in text order).
int SendLogPointFromLua(lua_State* L) {
    using platform::script::StackOf;
    // A lone table is the whole record. A lone value of another type falls through and is read as
    // the event id of the longer forms.
    if (lua_gettop(L) <= 1 && lua_istable(L, 1)) {
        StringDictionary content = platform::script::OrderedStringTable::Get(L, 1);
        LogPointManager::Instance().SendLogPoint(content);
        // The number of results handed back to Lua; this function returns none.
        return 0;
    }
    const auto eventId = StackOf<std::string>::Get(L, 1);
    const auto logType = StackOf<std::string>::Get(L, 2);
    const int step = StackOf<int>::Get(L, 3);
    StringDictionary content;
    // The fourth argument picks the form. A table supplies all pairs, nil or nothing leaves the
    // content empty, and anything else is read as one key with the fifth argument as its optional
    // value. ("e", "t", 2, "k", "v") thus sends the single pair k, v.
    if (lua_istable(L, 4)) {
        content = platform::script::OrderedStringTable::Get(L, 4);
    } else if (!lua_isnoneornil(L, 4)) {
        content.emplace_back(StackOf<std::string>::Get(L, 4), StackOf<std::optional<std::string>>::Get(L, 5));
    }
    Send(eventId, logType, step, std::move(content));
    return 0;
}
}  // namespace

void BindLogPointManager(platform::script::ScriptEnv& env) {
    env.BindClass<LogPointManager>("LogPointManager")
        .StaticFunction("Init", [] { LogPointManager::Instance().Init(); })
        .StaticFunction("GetClientPlayerUid", [] { return LogPointManager::Instance().GetClientPlayerUid(); });
    lua_State* L = env.state();
    // SendLogPoint is added by hand after BindClass has set up the class, since a typed lambda has
    // one fixed argument list and could not tell the forms apart.
    platform::script::detail::PushClassTable(L, "LogPointManager");
    platform::script::detail::PushClosure(L, &SendLogPointFromLua);
    // The closure lies on top with the class table below it, hence -2. Setting the field pops the
    // closure and the next line pops the table, which leaves the stack as it was.
    lua_setfield(L, -2, "SendLogPoint");
    lua_pop(L, 1);
}

void RegisterNetworkUtilBindings() {
    // Runs once per process. It queues three sets, so this one call also brings in the HTTP
    // helper's bindings.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindNetworkUtil);
        platform::script::ScriptEnv::AddBindingSet(&BindLogPointManager);
        platform::script::ScriptEnv::AddBindingSet(&BindHttpHelper);
        return true;
    }();
    (void)registered;
}
