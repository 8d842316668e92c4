#pragma once
#include <string>
#include <vector>

#include "assets/AssetLoader.h"
#include "platform/engine/templates/TextAsset.h"

// Reads the list of per-language translation files ("Json/TranslateList.json") during the
// preload; the JSON cache turns each name into a preload entry of the translation table.
class LanguageBridge {
public:
    std::string mAssetName;
    std::vector<std::string> langNameList;
    KDV::Asset::AssetHandlePtr mHandle;

    explicit LanguageBridge(std::string assetName) : mAssetName(std::move(assetName)) {}
    ~LanguageBridge() { Release(); }
    LanguageBridge(const LanguageBridge&) = delete;
    LanguageBridge& operator=(const LanguageBridge&) = delete;

    // Loads the list synchronously; the names are read before this returns.
    void SyncLoad();
    // A text that is not a list file is logged and leaves the list empty.
    void SetData(const platform::engine::TextAsset* textAsset);
    void Release();
    void Dispose();
};
