/*
 * Converts between the product list and a JSON object keyed by product id, keeping a product
 * without details as null in both directions; input that is not an object throws.
 */
#include "net/sdk/HBProductDetailMapJson.h"

namespace hbsdk {

HBProductDetailMap HBProductDetailMapJson::FromValue(const HBJson::Json& json) {
    if (!json.is_object()) throw HBJsonError("product details are not a JSON object");
    HBProductDetailMap map;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it->is_null()) map.emplace_back(it.key(), std::nullopt);
        else map.emplace_back(it.key(), HBJson::FromValue<HBProductDetail>(*it));
    }
    return map;
}

HBJson::Json HBProductDetailMapJson::ToValue(const HBProductDetailMap& map) {
    HBJson::Json out = HBJson::Json::object();
    // Assigning by key means a repeated id leaves one entry, holding the last value.
    for (const auto& [id, detail] : map) out[id] = detail ? HBJson::ToValue(*detail) : HBJson::Json();
    return out;
}

}  // namespace hbsdk
