/*
 * Turns a data asset document into an engine object by looking up the reader registered for its
 * "dataType" and calling it with the "fields" part. Readers must be registered before Create meets
 * their type. One mutex guards the reader map.
 */
#include "platform/bundles/DataAssetRegistry.h"

namespace platform::bundles {

DataAssetRegistry& DataAssetRegistry::Instance() {
    static DataAssetRegistry registry;
    return registry;
}

// A second reader for the same type replaces the first.
void DataAssetRegistry::Register(const std::string& dataType, Reader reader) {
    std::lock_guard lock(mutex_);
    readers_[dataType] = std::move(reader);
}

// The order matters: at() throws when the key is missing.
bool DataAssetRegistry::IsDataAsset(const nlohmann::json& document) {
    return document.is_object() && document.contains("dataType") && document.at("dataType").is_string();
}

std::shared_ptr<engine::AssetObject> DataAssetRegistry::Create(const std::string& assetName,
                                                               const nlohmann::json& document,
                                                               std::string* error) const {
    auto fail = [&](const std::string& why) -> std::shared_ptr<engine::AssetObject> {
        if (error) *error = "data asset " + assetName + ": " + why;
        return nullptr;
    };
    if (!IsDataAsset(document)) return fail("no data type");
    const std::string type = document.at("dataType").get<std::string>();
    Reader reader;
    {
        std::lock_guard lock(mutex_);
        auto it = readers_.find(type);
        if (it == readers_.end()) return fail("no reader for data type " + type);
        // Copied out so that the reader runs without the lock; it may then call Create or Register
        // itself without a deadlock.
        reader = it->second;
    }
    static const nlohmann::json kNoFields = nlohmann::json::object();
    const nlohmann::json& fields = document.contains("fields") ? document.at("fields") : kNoFields;
    auto asset = reader(fields, assetName);
    if (!asset) return fail("the fields of " + type + " are not readable");
    return asset;
}

}  // namespace platform::bundles
