#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// One product of the store, as the product query answers it.
struct HBProductDetail {
    Text productId;
    Text name;
    Text desc;
    Text priceNumber;
    Text currency;
    Text priceStr;

    static constexpr auto Members() {
        return std::make_tuple(
            Member("productId", &HBProductDetail::productId), Member("name", &HBProductDetail::name),
            Member("desc", &HBProductDetail::desc), Member("priceNumber", &HBProductDetail::priceNumber),
            Member("currency", &HBProductDetail::currency), Member("priceStr", &HBProductDetail::priceStr));
    }
};

}  // namespace hbsdk
