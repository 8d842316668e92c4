/*
 * Exposes the start-up process and the game's global object to scripts.
 * RegisterAssetProcessBindings() hands one binding function to ScriptEnv, and that function
 * describes the enums, classes, fields and methods to the environment it is given. Script calls
 * then land in small lambdas that forward to the C++ object, while fields are bound directly to
 * the members. Registration has to happen through that entry point, since the binding function
 * itself is private to this source.
 */
#include "assets/process/AssetProcess_lua.h"

#include <stdexcept>
#include "assets/GameGlobal.h"
#include "assets/process/AssetProcess.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Routine.h"
#include "platform/script/ScriptEnv.h"

namespace KDV::Asset {

namespace {

void BindAssetProcess(platform::script::ScriptEnv& env) {
    using T = AssetProcessType;
    // Script names are paired with enumerators, not with numbers, so changed values carry over by
    // themselves. A new state does not: it has to be added here as well as in the enum and in the
    // name table of AssetProcessTypeName().
    env.BindEnum<T>("KDV.Asset.AssetProcessType", {{"None", T::None},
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
    // Instance is bound as a static function that is evaluated on each call, so a script gets
    // whatever AssetProcess::Instance() returns at that moment and not a pointer captured at
    // binding time.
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
    using platform::bundles::EPlayMode;
    env.BindEnum<EPlayMode>(
        "EPlayMode", {{"OfflinePlayMode", EPlayMode::OfflinePlayMode}, {"HostPlayMode", EPlayMode::HostPlayMode}});
    // Scripts can hold a routine and ask whether it can still be started; nothing else of it is
    // exposed in this binding.
    env.BindClass<platform::engine::Routine>("Routine").Property(
        "valid", [](platform::engine::Routine* r) { return r->Valid(); });
    // Binds Camera only if this environment has no class for it yet, so a fuller binding made
    // earlier is left as it is.
    if (!env.FindClass(typeid(platform::engine::Camera)))
        env.BindClass<platform::engine::Camera>("Camera").Base<platform::engine::Component>();
    // PlayMode, IsGameStarted and debugEnabled are bound as fields on the member itself, whereas
    // the camera and the screen size are computed by a getter on each read.
    env.BindClass<GameGlobal>("GameGlobal")
        .StaticFunction("Instance", [] { return GameGlobal::Instance(); })
        .Field("PlayMode", &GameGlobal::PlayMode)
        .Method("StartCoroutine",
                [](GameGlobal* self, std::shared_ptr<platform::engine::Routine> routine) {
                    // A routine runs once: the script's handle is empty afterwards.
                    if (!routine || !routine->Valid())
                        throw std::invalid_argument("StartCoroutine: the routine has run already");
                    // Moving out of the shared object transfers the routine to GameGlobal and
                    // leaves the script's handle behind as an empty shell. That is why a second
                    // StartCoroutine with the same handle ends in the exception above.
                    self->StartRoutine(std::move(*routine));
                })
        .Property("mainCamera", [](GameGlobal* self) { return self->mainCamera(); })
        .Field("IsGameStarted", &GameGlobal::IsGameStarted)
        .Field("debugEnabled", &GameGlobal::debugEnabled)
        .Property("screenWidth", [](GameGlobal* self) { return self->screenWidth(); })
        .Property("screenHeight", [](GameGlobal* self) { return self->screenHeight(); });
}

}  // namespace

void RegisterAssetProcessBindings() {
    // The initialiser of a function-local static runs once, even with concurrent first calls, so
    // repeated registration does not add the binding set twice. The variable exists only for that
    // effect.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindAssetProcess);
        return true;
    }();
    (void)registered;
}

}  // namespace KDV::Asset
