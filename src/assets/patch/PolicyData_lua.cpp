/*
 * Exposes PolicyData to Lua as a record whose fields scripts read and write directly through
 * member pointers. The JSON conversions are not bound, so scripts deal in records and not in
 * answer text.
 */
#include "assets/AssetBindings_lua.h"
#include "assets/patch/PolicyData.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {

void BindPolicyData(platform::script::ScriptEnv& env) {
    // New gives a shared record holding the defaults, such as isSdkLogin true and
    // app_update_policy 0. The names repeat the member names by hand, so a new member stays
    // invisible to scripts until it gets a line here.
    env.BindClass<PolicyData>("KDV.Asset.PolicyData")
        .StaticFunction("New", [] { return std::make_shared<PolicyData>(); })
        .Field("isSdkLogin", &PolicyData::isSdkLogin)
        .Field("country_code", &PolicyData::country_code)
        .Field("country_name", &PolicyData::country_name)
        .Field("currency_code", &PolicyData::currency_code)
        .Field("currency_name", &PolicyData::currency_name)
        .Field("currency_symbol", &PolicyData::currency_symbol)
        .Field("resource_url", &PolicyData::resource_url)
        .Field("resource_url2", &PolicyData::resource_url2)
        .Field("gateway_host", &PolicyData::gateway_host)
        .Field("gateway_port", &PolicyData::gateway_port)
        .Field("gateway_ipv4", &PolicyData::gateway_ipv4)
        .Field("app_store_examine", &PolicyData::app_store_examine)
        .Field("app_update_policy", &PolicyData::app_update_policy)
        .Field("app_update_url", &PolicyData::app_update_url)
        .Field("app_update_app_version", &PolicyData::app_update_app_version)
        .Field("app_update_res_version", &PolicyData::app_update_res_version)
        .Field("super_login", &PolicyData::super_login);
}

}  // namespace KDV::Asset
