/*
 * Exposes the static methods of VersionUtil to scripts and registers that binding with the script
 * environments, together with those of the neighbouring asset classes. RegisterVersionUtilBindings
 * hands the binding functions to ScriptEnv, which calls them with an environment to fill;
 * BindVersionUtil then adds one forwarding lambda per script function.
 */
#include "assets/patch/VersionUtil_lua.h"

#include "assets/AssetBindings_lua.h"
#include "assets/patch/VersionUtil.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {

void BindVersionUtil(platform::script::ScriptEnv& env) {
    // The lambdas forward without checks of their own, so scripts get the same fallbacks as C++
    // callers, including an empty optional from the address functions when the policy holds no
    // answer.
    env.BindClass<VersionUtil>("KDV.Asset.VersionUtil")
        .StaticFunction("GetCacheVersion", [] { return VersionUtil::GetCacheVersion(); })
        .StaticFunction("GetLocalVersion", [] { return VersionUtil::GetLocalVersion(); })
        .StaticFunction("GetTwoVersion",
                        [] {
                            // The two output references become one returned list; its order is
                            // fixed as last version first, current version second.
                            std::string last, current;
                            VersionUtil::GetTwoVersion(last, current);
                            return std::vector<std::string>{last, current};
                        })
        .StaticFunction("CompareVersion", [](std::string local,
                                             std::string target) { return VersionUtil::CompareVersion(local, target); })
        .StaticFunction("CanCleanSandbox", [] { return VersionUtil::CanCleanSandbox(); })
        .StaticFunction("SetCleanSandbox", [] { VersionUtil::SetCleanSandbox(); })
        .StaticFunction("GetBundlesUrl", [] { return VersionUtil::GetBundlesUrl(); })
        .StaticFunction("GetBundlesUrlFallback", [] { return VersionUtil::GetBundlesUrlFallback(); })
        .StaticFunction("GetAppUpdatePolicy", [] { return VersionUtil::GetAppUpdatePolicy(); })
        .StaticFunction("GetAppUpdateUrl", [] { return VersionUtil::GetAppUpdateUrl(); })
        .StaticFunction("GetAppUpdateVersion", [] { return VersionUtil::GetAppUpdateVersion(); })
        .StaticFunction("GetResUpdateVersion", [] { return VersionUtil::GetResUpdateVersion(); })
        .StaticFunction("GetLocalization_Static", [] { return VersionUtil::GetLocalization_Static(); })
        .StaticFunction("GetLocalization_Dynamic", [] { return VersionUtil::GetLocalization_Dynamic(); });
}

void RegisterVersionUtilBindings() {
    // The initialiser of a local static runs once, even with concurrent first calls, so repeated
    // calls do not add the sets again.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindVersionUtil);
        platform::script::ScriptEnv::AddBindingSet(&BindPolicyData);
        platform::script::ScriptEnv::AddBindingSet(&BindPolicyUtil);
        platform::script::ScriptEnv::AddBindingSet(&BindAssetManager);
        platform::script::ScriptEnv::AddBindingSet(&BindAssetHelper);
        platform::script::ScriptEnv::AddBindingSet(&BindAssetLoader);
        platform::script::ScriptEnv::AddBindingSet(&BindPatchManager);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::Asset
