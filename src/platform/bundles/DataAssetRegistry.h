#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

// Readers of data assets by their data type name: a data asset is
// {"dataType": name, "fields": {...}}, and the game's libraries register the classes they
// read (the bundle layer knows none of them). A reader answers nullptr for bad fields.
class DataAssetRegistry {
public:
    using Reader =
        std::function<std::shared_ptr<engine::AssetObject>(const nlohmann::json& fields, const std::string& name)>;

    static DataAssetRegistry& Instance();
    void Register(const std::string& dataType, Reader reader);
    // nullptr, with `error` set, for an unknown type or fields the reader refuses.
    std::shared_ptr<engine::AssetObject> Create(const std::string& assetName, const nlohmann::json& document,
                                                std::string* error) const;
    // Whether a document has the data-asset form.
    static bool IsDataAsset(const nlohmann::json& document);

private:
    mutable std::mutex mutex_;
    std::map<std::string, Reader> readers_;
};

}  // namespace platform::bundles
