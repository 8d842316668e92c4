/*
 * Lets scripts read and drive the asset process and the global root object. The binding function
 * is not run directly: registration hands it to the script environment as a binding set. Scripts
 * fetch each singleton through its Instance function and then work on that object.
 */
#include "assets/AssetProcess_lua.h"

#include "assets/AssetProcess.h"
#include "assets/GameGlobal.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {

namespace {

// The step enum is bound first, since SetState and the state field of the class below use it.
void BindAssetProcess(platform::script::ScriptEnv& env) {
    using T = AssetProcessType;
    env.BindEnum<T>("KDV.Asset.AssetProcessType",
                    {{"None", T::None},
                     {"GetPolicy", T::GetPolicy},
                     {"InitAssetPackage", T::InitAssetPackage},
                     {"CheckBundlesCompleteness", T::CheckBundlesCompleteness},
                     {"UpdateStaticVersion", T::UpdateStaticVersion},
                     {"UpdatePatchManifest", T::UpdatePatchManifest},
                     {"Download", T::Download},
                     {"DownloadPatch", T::DownloadPatch},
                     {"PreLoad", T::PreLoad},
                     {"RequireLuas", T::RequireLuas},
                     {"QuietLoad", T::QuietLoad}});
    // SetState and the state field are separate ways in: writing the field only stores a value,
    // while the method runs the process's own code.
    env.BindClass<AssetProcess>("KDV.Asset.AssetProcess")
        .StaticFunction("Instance", [] { return AssetProcess::Instance(); })
        .Method("Init", [](AssetProcess* self) { self->Init(); })
        .Method("SetState", [](AssetProcess* self, AssetProcessType state) { self->SetState(state); })
        .Method("LoadPreLoginPanel", [](AssetProcess* self) { self->LoadPreLoginPanel(); })
        .Method("DestroyPreLoginPanel", [](AssetProcess* self) { self->DestroyPreLoginPanel(); })
        .Field("state", &AssetProcess::state)
        .Field("currentRetryTimes", &AssetProcess::currentRetryTimes)
        .Field("defaultPackage", &AssetProcess::defaultPackage)
        .Field("packageVersion", &AssetProcess::packageVersion);
    env.BindClass<GameGlobal>("GameGlobal")
        .StaticFunction("Instance", [] { return GameGlobal::Instance(); })
        .Field("IsGameStarted", &GameGlobal::IsGameStarted)
        .Field("debugEnabled", &GameGlobal::debugEnabled)
        .Property("screenWidth", [](GameGlobal* self) { return self->screenWidth(); })
        .Property("screenHeight", [](GameGlobal* self) { return self->screenHeight(); });
}

}  // namespace

void RegisterAssetProcessBindings() {
    // The initialiser of a local static runs once, so repeated calls add the binding set a single
    // time.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAssetProcess);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::Asset
