#pragma once
// The asset layer over the fixture package: package "T1" set up offline with the real
// decryption service, fresh caches and tables, and the global root of this test's engine.
#include "BundleTestSupport.h"
#include "assets/AssetLoader.h"
#include "assets/AssetManager.h"
#include "assets/process/BuildinFilesUtils.h"
#include "assets/process/BundleDecryptionServices.h"
#include "core/BuildConfigSource.h"
#include "core/tables/ConfigData.h"
#include "core/tables/JsonDataManager.h"

namespace kdvtest {

struct AssetFixture : BundleFixture {
    AssetFixture() {
        ConfigData::ResetForTests();
        KDV::Asset::AssetManager::ResetForTests();
        JsonDataManager::ResetForTests();
        KDV::Asset::BuildinFilesUtils::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set(nullptr);
        KDV::Asset::AssetHelper::SetAssetConfigForTests(nullptr);
        std::string error;
        if (!package->Initialize(Parameters(platform::bundles::EPlayMode::OfflinePlayMode,
                                            std::make_shared<KDV::Asset::BundleDecryptionServices>()),
                                 &error))
            throw std::runtime_error(error);
    }
    ~AssetFixture() {
        BuildConfigSource::SetLocalizationReader(nullptr);
        KDV::Asset::AssetManager::ResetForTests();
        JsonDataManager::ResetForTests();
        KDV::Asset::PatchReadyQuery::Set(nullptr);
    }
};

}  // namespace kdvtest
