#pragma once

namespace KDV::Asset {

// The states of the start-up asset process; the payload of its begin and end events.
enum class AssetProcessType : int {
    None = 0,
    GetPolicy = 1,
    InitAssetPackage = 2,
    CheckBundlesCompleteness = 3,
    UpdateStaticVersion = 4,
    UpdatePatchManifest = 5,
    Download = 6,
    DownloadPatch = 7,
    PreLoad = 8,
    RequireLuas = 9,
    QuietLoad = 10,
};

// The state's name as texts and log points carry it; the number for a value outside the list.
const char* AssetProcessTypeName(AssetProcessType type);

}  // namespace KDV::Asset
