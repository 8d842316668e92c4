#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/sdk/HBJson.h"
#include "net/sdk/HBProductDetail.h"

namespace hbsdk {

// The product query's answer: product id to its details, in the order the SDK sent them.
using HBProductDetailMap = std::vector<std::pair<std::string, std::optional<HBProductDetail>>>;

// Reads and writes the map as a JSON object (a null value stays a null entry).
struct HBProductDetailMapJson {
    static HBProductDetailMap FromValue(const HBJson::Json& json);
    static HBJson::Json ToValue(const HBProductDetailMap& map);
};

}  // namespace hbsdk
