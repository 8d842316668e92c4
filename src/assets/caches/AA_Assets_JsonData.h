#pragma once
#include <memory>

#include "assets/caches/AA_Assets_BaseData.h"
#include "core/tables/JsonDataBase.h"
#include "platform/engine/templates/TextAsset.h"

namespace KDV::Asset {

// A JSON text entry with the table that reads it.
struct AA_Assets_JsonData : AA_Assets_BaseData<platform::engine::TextAsset> {
    std::shared_ptr<JsonDataBase> jsonData;
};

}  // namespace KDV::Asset
