/*
 * Loads assets by name from the default bundle package and from built-in resources, handing
 * results back either directly or through a callback. Bundle loads give the callback the name, the
 * asset cast to the requested type and the load handle, so the receiver can release the handle
 * later. The synchronous form calls back before it returns; the asynchronous form starts a
 * coroutine on a host component and calls back once the handle has finished. The host is shared
 * static state, so setting it affects the asynchronous loads that follow.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "assets/AssetConfigScriptableObject.h"
#include "core/Debuger.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Routine.h"
#include "platform/engine/templates/Resources.h"

namespace KDV::Asset {

using AssetHandlePtr = std::shared_ptr<platform::bundles::AssetHandle>;

// Releases a load handle through the asset manager (the caches call it).
void ReleaseAssetHandle(const AssetHandlePtr& handle);

// Loads through the default package of the asset-bundle manager and from the built-in
// resources. Asynchronous forms run as routines on the global root.
class AssetLoader {
public:
    template <class T>
    using Callback = std::function<void(const std::string&, std::shared_ptr<T>, AssetHandlePtr)>;
    using PathCallback = std::function<void(const std::string&)>;

    static std::shared_ptr<platform::engine::AssetObject> LoadResource(const std::string& path);
    static std::shared_ptr<AssetConfigScriptableObject> LoadAssetConfig(const std::string& path);
    template <class T>
    static std::shared_ptr<T> LoadResource(const std::string& path) {
        // Decided at compile time: the configuration type takes its own loading path, and other
        // types use the untyped load followed by a cast.
        if constexpr (std::is_same_v<T, AssetConfigScriptableObject>) {
            return LoadAssetConfig(path);
        } else {
            return std::dynamic_pointer_cast<T>(LoadResource(path));
        }
    }

    template <class T>
    static void LoadAsset(const std::string& assetName, Callback<T> callback) {
        if (assetName.empty()) Debuger::LogError("加载资源异常，资源地址为空");
        auto package = platform::bundles::BundleSystem::GetDefaultPackage();
        if (!package) {
            Debuger::LogError("加载资源失败：" + assetName);
            return;
        }
        auto handle = package->LoadAssetSync(assetName);
        // A failed cast passes a null asset, but the handle still goes along with it.
        if (callback) callback(assetName, std::dynamic_pointer_cast<T>(handle->SharedAsset()), handle);
    }

    template <class T>
    static void LoadAssetAsync(const std::string& assetName, Callback<T> callback) {
        if (assetName.empty()) {
            Debuger::LogError("加载资源异常，资源地址为空");
            return;
        }
        StartOnRoot(LoadAsyncRoutine<T>(assetName, std::move(callback)));
    }

    static void GetRawFilePath(const std::string& assetName, PathCallback callback);
    static platform::engine::Routine LoadRawFileAsync(std::string assetName, PathCallback callback);

    // The component the routines run on (the global root); by default a component this
    // loader adds to the global root object.
    static platform::engine::Component* RoutineHost();
    static void SetRoutineHost(platform::engine::Component* host) { host_ = host; }

private:
    // Both parameters are taken by value so that they live in the coroutine frame; references
    // could dangle once the routine suspends.
    template <class T>
    static platform::engine::Routine LoadAsyncRoutine(std::string assetName, Callback<T> callback) {
        auto package = platform::bundles::BundleSystem::GetDefaultPackage();
        // Without a default package the routine ends here and the callback is not called.
        if (!package) {
            Debuger::LogError("加载资源失败：" + assetName);
            co_return;
        }
        auto handle = package->LoadAssetAsync(assetName);
        co_await platform::engine::WaitFor(handle);
        if (callback) callback(assetName, std::dynamic_pointer_cast<T>(handle->SharedAsset()), handle);
    }
    static void StartOnRoot(platform::engine::Routine routine);

    static inline platform::engine::Ref<platform::engine::Component> host_;
};

}  // namespace KDV::Asset
