#include "ui/assets/UIAssetLoader.h"

namespace KDV::Asset {

void UIAssetLoader::ReleaseHandle() {
    if (!handle) return;
    ReleaseAssetHandle(handle);
    handle.reset();
}

void UIAssetLoader::KeepHandle(const AssetHandlePtr& answer) {
    // A second answer (a script asked again) must not leak the first handle.
    if (handle && handle != answer) ReleaseAssetHandle(handle);
    handle = answer;
}

}  // namespace KDV::Asset
