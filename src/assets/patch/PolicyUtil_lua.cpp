/*
 * Exposes PolicyUtil and the PolicyUrlType values to Lua. The two stored items behave differently:
 * policyData hands out the live record, while policyUrls hands out a copy that has to be assigned
 * back as a whole. Init takes a copy of the script's record, so its adjustments show up in
 * policyData and not in the record passed in.
 */
#include "assets/AssetBindings_lua.h"
#include "assets/patch/PolicyUtil.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {
namespace {
// The stored answer itself, so a script's change of a field sticks; nil before the first one.
PolicyData* StoredAnswer() {
    auto& data = PolicyUtil::policyData();
    return data ? &*data : nullptr;
}

// Assigning keeps the stored record in place (an assignment, not a new object), so a script
// that holds the record keeps a live one.
void StoreAnswer(PolicyData* answer) {
    if (!answer) {
        PolicyUtil::policyData().reset();
        return;
    }
    auto& data = PolicyUtil::policyData();
    // Assigning the record that is already stored changes nothing, so the copy is skipped.
    if (data && &*data == answer) return;
    if (data) *data = *answer;
    else data.emplace(*answer);
}

std::map<int, std::string> UrlTable() {
    // Kinds become plain integer keys, so Prod_GN is found under 100.
    std::map<int, std::string> out;
    for (const auto& [kind, url] : PolicyUtil::policyUrls()) out[static_cast<int>(kind)] = url;
    return out;
}

void SetUrlTable(platform::script::LuaRef table) {
    if (!table.IsTable()) throw platform::script::BindError("policyUrls must be a table");
    std::map<PolicyUrlType, std::string> urls;
    lua_State* L = table.state();
    table.Push(L);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // The checks are strict because lua_isstring would also accept a number as an address. A
        // float key such as 2.0 is refused as well.
        if (!lua_isinteger(L, -2) || lua_type(L, -1) != LUA_TSTRING) {
            // Value, key and table are all on the stack at this point, so three slots are released
            // before the throw.
            lua_pop(L, 3);
            throw platform::script::BindError("policyUrls maps kinds (integers) to addresses (strings)");
        }
        urls[static_cast<PolicyUrlType>(lua_tointeger(L, -2))] = lua_tostring(L, -1);
        // Drops the value but keeps the key, which lua_next needs to find the following entry.
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // Reached only when every entry passed, so a refused table leaves the old one in force. The
    // setter goes through policyUrls(), which marks the table as loaded, so the settings do not
    // overwrite it later.
    PolicyUtil::SetpolicyUrls(std::move(urls));
}
}  // namespace

void BindPolicyUtil(platform::script::ScriptEnv& env) {
    env.BindClass<PolicyUtil>("KDV.Asset.PolicyUtil")
        .StaticFunction("GetPolicyUrl",
                        [](std::optional<int> type) {
                            // One script name serves both overloads: without a number the
                            // configured kind is used, and an unknown number gives an empty
                            // string.
                            return type ? PolicyUtil::GetPolicyUrl(static_cast<PolicyUrlType>(*type))
                                        : PolicyUtil::GetPolicyUrl();
                        })
        .StaticFunction("GetPolicyUrl_Full", [] { return PolicyUtil::GetPolicyUrl_Full(); })
        .StaticFunction("GetEventTrackingUrl_Full", [] { return PolicyUtil::GetEventTrackingUrl_Full(); })
        .StaticFunction(
            "Init",
            [](PolicyData* answer) { PolicyUtil::Init(answer ? std::optional<PolicyData>(*answer) : std::nullopt); })
        .StaticFunction("CreatePolicyData_IntranetMode",
                        [] { return std::make_shared<PolicyData>(PolicyUtil::CreatePolicyData_IntranetMode()); })
        .StaticFunction("IsGN", [] { return PolicyUtil::IsGN(); })
        .StaticFunction("IsHW", [] { return PolicyUtil::IsHW(); })
        .StaticProperty(
            "policyData", [] { return StoredAnswer(); }, [](PolicyData* answer) { StoreAnswer(answer); })
        .StaticProperty(
            "policyUrls", [] { return UrlTable(); }, [](platform::script::LuaRef t) { SetUrlTable(t); });
    env.BindEnum<PolicyUrlType>("KDV.Asset.PolicyUrlType", {{"Comp_Wifi", PolicyUrlType::Comp_Wifi},
                                                            {"Sand_GN", PolicyUrlType::Sand_GN},
                                                            {"Sand_HW", PolicyUrlType::Sand_HW},
                                                            {"Prod_GN", PolicyUrlType::Prod_GN},
                                                            {"Prod_HW", PolicyUrlType::Prod_HW}});
}

}  // namespace KDV::Asset
