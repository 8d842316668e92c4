/*
 * Loads one text asset, parses it as a list of rows and keeps each row's name in row order.
 * SyncLoad first gives back the previous handle; the loader's callback then stores the new one and
 * passes the text to SetData. The names are copies, so Release leaves them usable, while Dispose
 * drops them too.
 */
#include "assets/LanguageBridge.h"

#include "core/tables/JsonDataSeria.h"
#include "core/tables/LangListData.h"
#include "platform/engine/EngineLog.h"

void LanguageBridge::SyncLoad() {
    Release();
    KDV::Asset::AssetLoader::LoadAsset<platform::engine::TextAsset>(
        mAssetName, [this](const std::string&, std::shared_ptr<platform::engine::TextAsset> asset,
                           KDV::Asset::AssetHandlePtr handle) {
            mHandle = std::move(handle);
            SetData(asset.get());
        });
}

void LanguageBridge::SetData(const platform::engine::TextAsset* textAsset) {
    langNameList.clear();
    if (!textAsset) {
        platform::engine::EngineLog::Error("LanguageBridge: language list not loaded: " + mAssetName);
        return;
    }
    try {
        for (const auto& row : JsonsDataSeria<LangListData, int>::Parse(textAsset->text(), mAssetName).datas)
            langNameList.push_back(row.name);
    } catch (const std::exception& e) {
        // Drops names already added, so a failure never leaves half a list.
        langNameList.clear();
        platform::engine::EngineLog::Error(std::string("LanguageBridge: ") + e.what());
    }
}

void LanguageBridge::Release() {
    if (!mHandle) return;
    KDV::Asset::ReleaseAssetHandle(mHandle);
    mHandle.reset();
}

void LanguageBridge::Dispose() {
    langNameList.clear();
    Release();
}
