/*
 * Makes the SDK available to Lua scripts. RegisterHBSDKBindings hands BindHBSDK to the script
 * environment, and BindHBSDK then binds the enums, the data records and the HBSDK facade under the
 * "hbsdk." prefix. A script fills a record made with New and passes it to a facade function, which
 * forwards it to the static HBSDK call of the same name. The Stack specialisation at the top
 * converts between Lua values and JSON in both directions, for data with no fixed record type.
 */
#include "net/sdk/HBSDK_lua.h"

#include <memory>
#include <string>
#include <tuple>

#include "net/sdk/HBAgeAppropriateIconBean.h"
#include "net/sdk/HBFailBean.h"
#include "net/sdk/HBLiveRadioBean.h"
#include "net/sdk/HBLiveVideoBean.h"
#include "net/sdk/HBLoginBean.h"
#include "net/sdk/HBPayBean.h"
#include "net/sdk/HBPerformFeatureFailBean.h"
#include "net/sdk/HBPerformFeatureSuccessBean.h"
#include "net/sdk/HBProductDetail.h"
#include "net/sdk/HBSDK.h"
#include "net/sdk/HBSDKCallbackHandler.h"
#include "net/sdk/HBSDKListener.h"
#include "platform/script/OrderedStringTable.h"
#include "platform/script/ScriptEnv.h"

namespace platform::script {

// Any Lua value as JSON (custom event parameters): a table with the keys 1..n only is an
// array, any other table an object whose keys are taken as texts.
template <>
struct Stack<nlohmann::ordered_json> {
    using Json = nlohmann::ordered_json;
    // Converts the value at stack index i and leaves the stack as it was. The depth counts the
    // enclosing tables: in {a={b=1}} the outer table is read at 0, the inner one at 1 and the
    // number at 2.
    static Json Get(lua_State* L, int i, int depth = 0) {
        // Without a limit, a table that contains itself would recurse until the stack ran out.
        // Depth 32 is still read; 33 raises a Lua error.
        if (depth > 32) luaL_error(L, "value nested too deeply");
        switch (lua_type(L, i)) {
            // An absent argument is treated like nil, and both become JSON null.
            case LUA_TNIL:
            case LUA_TNONE: return nullptr;
            // lua_toboolean returns an int, so without the cast true would become the JSON number
            // 1.
            case LUA_TBOOLEAN: return static_cast<bool>(lua_toboolean(L, i));
            case LUA_TNUMBER:
                // Integers are kept apart from floats: 3 stays an integer and 3.0 a float. Sending
                // large integers through a double would lose digits above 2^53.
                if (lua_isinteger(L, i)) return static_cast<int64_t>(lua_tointeger(L, i));
                return lua_tonumber(L, i);
            case LUA_TSTRING: {
                size_t n = 0;
                const char* s = lua_tolstring(L, i, &n);
                // Lua strings may contain zero bytes, so the length is passed along and the text
                // is not cut at the first one.
                return std::string(s, n);
            }
            // The index is made absolute because TableOf pushes onto the stack, after which a
            // relative index such as -1 would no longer point to the table.
            case LUA_TTABLE: return TableOf(L, lua_absindex(L, i), depth);
            // Functions, userdata and threads have no JSON form. One of them anywhere inside a
            // table makes the whole conversion fail.
            default: ThrowArgError(L, i, "nil, boolean, number, string or table");
        }
    }
    // Leaves exactly one new value on the stack, which the recursion below relies on.
    static void Push(lua_State* L, const Json& json) {
        if (json.is_null()) {
            lua_pushnil(L);
        } else if (json.is_boolean()) {
            // Each branch tests the JSON type first, so get is called only for a type that the
            // value really holds.
            lua_pushboolean(L, json.get<bool>());
        } else if (json.is_number_integer()) {
            // Has to come before the general number test, which is true for integers too and would
            // turn them into floats.
            lua_pushinteger(L, json.get<int64_t>());
        } else if (json.is_number()) {
            lua_pushnumber(L, json.get<double>());
        } else if (json.is_string()) {
            const auto& s = json.get_ref<const std::string&>();
            lua_pushlstring(L, s.data(), s.size());
        } else {
            // Arrays and objects both become tables. An empty array therefore turns into an empty
            // table, which Get reads back as an empty object.
            lua_newtable(L);
            lua_Integer index = 0;
            for (auto it = json.begin(); it != json.end(); ++it) {
                // Lua arrays start at 1, so the index is raised before it is pushed: the first
                // element gets key 1.
                if (json.is_array()) lua_pushinteger(L, ++index);
                else lua_pushlstring(L, it.key().data(), it.key().size());
                Push(L, *it);
                // With the key and the value on top, the table sits at -3; rawset pops both and
                // ignores metamethods. A JSON null is stored as nil, so {"a":null} gives a table
                // without the key a.
                lua_rawset(L, -3);
            }
        }
    }

private:
    // Chooses between array and object by comparing the table's length with its number of entries.
    // {10,20} has length 2 and 2 entries and gives [10,20]. {10,20,x=1} has length 2 but 3 entries
    // and gives an object with the keys "1", "2" and "x".
    static Json TableOf(lua_State* L, int table, int depth) {
        // The raw length ignores a __len metamethod, which could report something other than the
        // stored entries.
        const lua_Integer length = static_cast<lua_Integer>(lua_rawlen(L, table));
        lua_Integer count = 0;
        // A nil key tells lua_next to start with the first entry.
        lua_pushnil(L);
        while (lua_next(L, table)) {
            ++count;
            // Only the value is popped, as lua_next needs the key to find the next entry.
            lua_pop(L, 1);
        }
        // The test for a positive length sends an empty table to the object branch, so {} becomes
        // an empty object and not an empty array.
        if (length > 0 && count == length) {
            Json array = Json::array();
            for (lua_Integer k = 1; k <= length; ++k) {
                lua_rawgeti(L, table, k);
                array.push_back(Get(L, -1, depth + 1));
                // Popping each element keeps the stack level, however long the array is.
                lua_pop(L, 1);
            }
            return array;
        }
        Json object = Json::object();
        lua_pushnil(L);
        while (lua_next(L, table)) {
            lua_pushvalue(L, -2);  // a copy of the key: tolstring would change a number key in place
            size_t n = 0;
            const char* key = lua_tolstring(L, -1, &n);
            // Strings and numbers convert, so the key 1 becomes "1". Other keys, such as true or a
            // table, give null and raise an error.
            if (!key) luaL_error(L, "table key is not a text");
            // The value is at -2 because the key's copy lies above it. That copy stays on the
            // stack until the entry is stored, since key points into Lua's own string. Keys that
            // read alike, such as 1 and "1", share one entry, and the one visited last wins.
            object[std::string(key, n)] = Get(L, -2, depth + 1);
            // Removes the copy and the value but leaves the original key for lua_next.
            lua_pop(L, 2);
        }
        return object;
    }
};

}  // namespace platform::script

namespace hbsdk {
namespace {

using platform::script::ScriptEnv;

// Scripts pass binary data as Lua strings; each char is copied to one byte, zero bytes included.
std::vector<uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Binds a record from its own Members() list, so a member added there reaches the scripts without
// a change here. The binder is returned so that callers can add extras to it.
template <class R>
platform::script::ClassBinder<R> BindRecord(ScriptEnv& env, const std::string& name) {
    auto binder = env.BindClass<R>("hbsdk." + name);
    // HBLocaleInfo is left out because BindRecords gives it a New that takes arguments. The others
    // start as default-built records held by shared pointers.
    if constexpr (!std::is_same_v<R, HBLocaleInfo>) binder.StaticFunction("New", [] { return std::make_shared<R>(); });
    // Unpacks the member tuple and binds one field per entry, in the order of the list.
    std::apply([&](const auto&... m) { (binder.Field(m.name, m.ptr), ...); }, R::Members());
    return binder;
}

void BindRecords(ScriptEnv& env) {
    BindRecord<HBPayInfo>(env, "HBPayInfo");
    BindRecord<HBRoleInfo>(env, "HBRoleInfo");
    BindRecord<HBShareInfo>(env, "HBShareInfo");
    BindRecord<HBWebUrlInfo>(env, "HBWebUrlInfo");
    // The feature type names are exposed as static properties, so scripts can refer to the C++
    // constants without repeating their text.
    BindRecord<HBPerformFeatureInfo>(env, "HBPerformFeatureInfo")
        .StaticProperty("TYPE_SHOW_TRANSPARENT_WEB_DIALOG",
                        [] { return std::string(HBPerformFeatureInfo::TYPE_SHOW_TRANSPARENT_WEB_DIALOG); })
        .StaticProperty("TYPE_RESTART", [] { return std::string(HBPerformFeatureInfo::TYPE_RESTART); })
        .StaticProperty("TYPE_SHARE", [] { return std::string(HBPerformFeatureInfo::TYPE_SHARE); })
        .StaticProperty("TYPE_SHOW_GAME_BEHAVIOR",
                        [] { return std::string(HBPerformFeatureInfo::TYPE_SHOW_GAME_BEHAVIOR); })
        .StaticProperty("TYPE_QUERY_BIND_ACCOUNTS_INFO",
                        [] { return std::string(HBPerformFeatureInfo::TYPE_QUERY_BIND_ACCOUNTS_INFO); });
    BindRecord<HBCustomEventInfo>(env, "HBCustomEventInfo");
    BindRecord<HBGameHallBoardInfo>(env, "HBGameHallBoardInfo");
    BindRecord<HBAppReviewInfo>(env, "HBAppReviewInfo");
    // New() makes an empty locale, New(language, script, country) a filled one.
    BindRecord<HBLocaleInfo>(env, "HBLocaleInfo").StaticFunction("New", [](Text language, Text script, Text country) {
        // The three texts are parameters by value, so they can be moved into the new record
        // without a second copy.
        return std::make_shared<HBLocaleInfo>(std::move(language), std::move(script), std::move(country));
    });
    BindRecord<HBLiveVideoBean>(env, "HBLiveVideoBean");
    BindRecord<HBLiveRadioBean>(env, "HBLiveRadioBean");
    BindRecord<HBProductDetail>(env, "HBProductDetail");
    // Answers the scripts receive from the facade.
    BindRecord<HBAppConfigBean>(env, "HBAppConfigBean");
    BindRecord<HBUserInfo>(env, "HBUserInfo");
}

// Each name is paired with its C++ value by hand, so a new enumerator stays unknown to the scripts
// until it gets a row here.
void BindEnums(ScriptEnv& env) {
    env.BindEnum<HBSDKType>("hbsdk.HBSDKType", {{"SDK_TYPE_UNKNOWN", HBSDKType::SDK_TYPE_UNKNOWN},
                                                {"SDK_TYPE_CHINA", HBSDKType::SDK_TYPE_CHINA},
                                                {"SDK_TYPE_OVERSEAS", HBSDKType::SDK_TYPE_OVERSEAS}});
    env.BindEnum<HBShareType>("hbsdk.HBShareType", {{"SHARE_TYPE_IMAGE", HBShareType::SHARE_TYPE_IMAGE},
                                                    {"SHARE_TYPE_LINK", HBShareType::SHARE_TYPE_LINK}});
    env.BindEnum<HBSharePlatform>("hbsdk.HBSharePlatform",
                                  {{"SHARE_PLATFORM_WECHAT", HBSharePlatform::SHARE_PLATFORM_WECHAT},
                                   {"SHARE_PLATFORM_WECHAT_CIRCLE", HBSharePlatform::SHARE_PLATFORM_WECHAT_CIRCLE},
                                   {"SHARE_PLATFORM_QQ", HBSharePlatform::SHARE_PLATFORM_QQ},
                                   {"SHARE_PLATFORM_FACEBOOK", HBSharePlatform::SHARE_PLATFORM_FACEBOOK},
                                   {"SHARE_PLATFORM_INSTAGRAM", HBSharePlatform::SHARE_PLATFORM_INSTAGRAM},
                                   {"SHARE_PLATFORM_LINE", HBSharePlatform::SHARE_PLATFORM_LINE}});
}

// Wraps each facade call in a small lambda with argument types that can be read from the Lua
// stack. A lambda that returns a value, such as the one for GetUserInfo, passes the answer to the
// script directly; the others return nothing.
void BindFacade(ScriptEnv& env) {
    env.BindClass<HBSDKListener>("hbsdk.HBSDKListener");
    // Declaring the base class ties the handler to the listener type that SetListener takes. The
    // listener itself is bound first.
    env.BindClass<HBSDKCallbackHandler>("HBSDKCallbackHandler").Base<HBSDKListener>();
    env.BindClass<HBSDK>("hbsdk.HBSDK")
        .StaticFunction("GetSDKType", [] { return HBSDK::GetSDKType(); })
        .StaticFunction(
            "SetListener",
            [](HBSDKListener* listener) { HBSDK::SetListener(platform::engine::Ref<HBSDKListener>(listener)); })
        // The start-up settings record is not open to the scripts: from them it is always none.
        .StaticFunction("Init", [] { HBSDK::Init(nullptr); })
        .StaticFunction("Login", [] { HBSDK::Login(); })
        .StaticFunction("ChangeAccount", [] { HBSDK::ChangeAccount(); })
        .StaticFunction("Pay", [](HBPayInfo* info) { HBSDK::Pay(info); })
        .StaticFunction("Share", [](HBShareInfo* info) { HBSDK::Share(info); })
        .StaticFunction("CreateRole", [](HBRoleInfo* info) { HBSDK::CreateRole(info); })
        .StaticFunction("UpgradeRole", [](HBRoleInfo* info) { HBSDK::UpgradeRole(info); })
        .StaticFunction("SelectRole", [](HBRoleInfo* info) { HBSDK::SelectRole(info); })
        .StaticFunction("SubmitRole", [](HBRoleInfo* info) { HBSDK::SubmitRole(info); })
        .StaticFunction("OpenWebUrl", [](HBWebUrlInfo* info) { HBSDK::OpenWebUrl(info); })
        .StaticFunction("PerformFeature", [](HBPerformFeatureInfo* info) { HBSDK::PerformFeature(info); })
        .StaticFunction("GetAppConfig", [] { return HBSDK::GetAppConfig(); })
        .StaticFunction(
            "WriteBytesToFile",
            [](Text fileName, std::string data) { return HBSDK::WriteBytesToFile(fileName, BytesOf(data)); })
        .StaticFunction("ScreenshotNotify", [](std::string data) { HBSDK::ScreenshotNotify(BytesOf(data)); })
        .StaticFunction("ShowExitDialog", [] { HBSDK::ShowExitDialog(); })
        .StaticFunction("ShowUserAgreementDialog", [] { HBSDK::ShowUserAgreementDialog(); })
        .StaticFunction("GetAgeAppropriateIcon", [] { HBSDK::GetAgeAppropriateIcon(); })
        .StaticFunction("ShowAgeAppropriateDialog", [] { HBSDK::ShowAgeAppropriateDialog(); })
        .StaticFunction("ShowAuthResultCheckDialog", [] { HBSDK::ShowAuthResultCheckDialog(); })
        .StaticFunction("PerformFeatureBBS", [] { HBSDK::PerformFeatureBBS(); })
        .StaticFunction("PerformFeatureVPlayer", [] { HBSDK::PerformFeatureVPlayer(); })
        .StaticFunction("ManageAccount", [] { HBSDK::ManageAccount(); })
        .StaticFunction("OpenCustomerService", [] { HBSDK::OpenCustomerService(); })
        .StaticFunction("ShowRewardedAd", [](std::optional<TextMap> pairs) { HBSDK::ShowRewardedAd(pairs); })
        .StaticFunction("ReportCustomEvent", [](HBCustomEventInfo* info) { HBSDK::ReportCustomEvent(info); })
        .StaticFunction("ShowGameHallHome", [] { HBSDK::ShowGameHallHome(); })
        .StaticFunction("ShowGameHallBanner", [] { HBSDK::ShowGameHallBanner(); })
        .StaticFunction("ShowGameHallBoard", [](HBGameHallBoardInfo* info) { HBSDK::ShowGameHallBoard(info); })
        .StaticFunction("SetSDKLanguage", [](HBLocaleInfo* info) { return HBSDK::SetSDKLanguage(info); })
        .StaticFunction("StartAppReview", [](HBAppReviewInfo* info) { HBSDK::StartAppReview(info); })
        .StaticFunction("GameInitStart", [] { HBSDK::GameInitStart(); })
        .StaticFunction("GameInitSuccess", [] { HBSDK::GameInitSuccess(); })
        .StaticFunction("GameSplashScreenStart", [] { HBSDK::GameSplashScreenStart(); })
        .StaticFunction("GameSplashScreenSuccess", [] { HBSDK::GameSplashScreenSuccess(); })
        .StaticFunction("GameHotfixStart", [] { HBSDK::GameHotfixStart(); })
        .StaticFunction("GameHotfixSuccess", [] { HBSDK::GameHotfixSuccess(); })
        .StaticFunction("GameServerPageSuccess", [] { HBSDK::GameServerPageSuccess(); })
        .StaticFunction("GameRolePageSuccess", [] { HBSDK::GameRolePageSuccess(); })
        .StaticFunction("RoleLogout", [](HBRoleInfo* info) { HBSDK::RoleLogout(info); })
        .StaticFunction("CompleteTutorial", [](HBRoleInfo* info) { HBSDK::CompleteTutorial(info); })
        .StaticFunction("GetUserInfo", [] { return HBSDK::GetUserInfo(); })
        .StaticFunction("QueryProductDetails",
                        [](std::optional<std::vector<std::string>> ids) { HBSDK::QueryProductDetails(ids); })
        .StaticFunction("OpenVideoLive", [] { HBSDK::OpenVideoLive(); })
        .StaticFunction("CloseVideoLive", [] { HBSDK::CloseVideoLive(); })
        .StaticFunction("OpenRadioLive", [] { HBSDK::OpenRadioLive(); })
        .StaticFunction("CloseRadioLive", [] { HBSDK::CloseRadioLive(); });
}

}  // namespace

// Enums and records are bound ahead of the facade, whose functions take and return them.
void BindHBSDK(ScriptEnv& env) {
    BindEnums(env);
    BindRecords(env);
    BindFacade(env);
}

// Binds nothing by itself: it only hands over the function, which does its work when it is called
// with an environment.
void RegisterHBSDKBindings() { ScriptEnv::AddBindingSet(&BindHBSDK); }

}  // namespace hbsdk
