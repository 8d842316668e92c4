/*
 * Exposes the PatchManager singleton to Lua as KDV.Asset.PatchManager. Scripts fetch the object
 * through Instance and call the rest on it or on the class, and the entries forward to the C++
 * methods of the same name. The real work is in the arguments: a script table of asset names
 * becomes a vector through Locations, an absent id or location becomes an empty string, and
 * callbacks are moved on to the manager. Two facts survive the conversion because the manager
 * depends on them: whether a list was given at all, and which script table it came from.
 */
#include "assets/AssetBindings_lua.h"
#include "assets/patch/PatchManager.h"
#include "platform/script/LuaRef.h"
#include "platform/script/LuaStack.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {
namespace {
using platform::script::LuaRef;

// A script's list of asset names; nothing when it passed none.
std::optional<std::vector<std::string>> Locations(const LuaRef& list) {
    // An empty table still yields an engaged, empty vector, so callers can tell "no list" from "a
    // list with no names".
    if (!list.IsTable()) return std::nullopt;
    lua_State* L = list.state();
    // Push and lua_pop must stay paired around the read, which leaves the Lua stack at the height
    // it had on entry.
    list.Push(L);
    auto names = platform::script::Stack<std::vector<std::string>>::Get(L, -1);
    lua_pop(L, 1);
    return names;
}
}  // namespace

// Everything the scripts may call; the registry upkeep (AddId, RemoveId) and
// IsAssetTypeDownloadDone stay host-only.
void BindPatchManager(platform::script::ScriptEnv& env) {
    using PM = PatchManager;
    // The property lambdas return by value, so buildinTags hands over a copy and changing it does
    // not reach the manager.
    env.BindClass<PM>("KDV.Asset.PatchManager")
        .StaticFunction("Instance", [] { return &PM::Instance(); })
        .StaticFunction("IsLargePatch", [] { return PM::IsLargePatch(); })
        .StaticFunction("IsSmallPatch", [] { return PM::IsSmallPatch(); })
        .StaticFunction("IsMicroPatch", [] { return PM::IsMicroPatch(); })
        .Property("IsQuiet", [](PM* self) { return self->IsQuiet(); })
        .Property("buildinTags", [](PM* self) { return self->buildinTags(); })
        .Method("IsPatchAlready", [](PM* self, AssetType type) { return self->IsPatchAlready(type); })
        .Method("SetPatchAlready", [](PM* self) { self->SetPatchAlready(); })
        .Method("GetCheckCompletenessTags", [](PM* self) { return self->GetCheckCompletenessTags(); })
        .Method("SetMaxLocationDownloader", [](PM* self, int number) { self->SetMaxLocationDownloader(number); })
        .Method("DownloadPatch",
                [](PM* self, PM::ResultCallback onResult, PM::ProgressCallback onProgress, int maxNumber, int retries) {
                    self->DownloadPatch(std::move(onResult), std::move(onProgress), maxNumber, retries);
                })
        .Method("GetTotalDownloadBytes", [](PM* self) { return self->GetTotalDownloadBytes(); })
        .Method("PauseDownloadPatch", [](PM* self) { self->PauseDownloadPatch(); })
        .Method("ResumeDownloadPatch", [](PM* self) { self->ResumeDownloadPatch(); })
        .Method("DownloadLocations",
                [](PM* self, std::optional<std::string> id, LuaRef list, PM::LocationResultCallback onResult,
                   PM::LocationProgressCallback onProgress, int maxNumber, int retries) {
                    // The vector is local and passed on by address, so it has to outlive the call
                    // below. It is also new on each call, which is why the script table's own
                    // pointer goes along as the list's identity: passing the same table twice
                    // gives the same identity, while the vector's address would say nothing.
                    const auto names = Locations(list);
                    self->DownloadLocations(id.value_or(""), names ? &*names : nullptr, std::move(onResult),
                                            std::move(onProgress), maxNumber, retries, list.Pointer());
                })
        .Method("PauseDownloadLocations", [](PM* self, std::string id) { self->PauseDownloadLocations(id); })
        .Method("ResumeDownloadLocations", [](PM* self, std::string id) { self->ResumeDownloadLocations(id); })
        .Method("PauseAllDownloadLocations", [](PM* self) { self->PauseAllDownloadLocations(); })
        .Method("ResumeAllDownloadLocations", [](PM* self) { self->ResumeAllDownloadLocations(); })
        .Method(
            "IsLocationExist",
            [](PM* self, std::optional<std::string> location) { return self->IsLocationExist(location.value_or("")); })
        .Method("IsLocationsExist", [](PM* self, LuaRef list) {
            const auto names = Locations(list);
            return self->IsLocationsExist(names ? &*names : nullptr);
        });
}

}  // namespace KDV::Asset
