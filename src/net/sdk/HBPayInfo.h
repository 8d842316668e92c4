/*
 * Carries one payment order as plain fields and pairs each with a JSON name, in the order they are
 * declared. Numbers start at zero, so a field the caller never fills cannot be told from a real 0.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// A payment order the scripts hand to the SDK.
struct HBPayInfo {
    Text orderId;
    Text productName;
    Text serverId;
    Text serverName;
    Text roleId;
    Text roleName;
    int roleLevel = 0;
    // Single precision holds about seven significant decimal digits, so an amount such as 0.1 is
    // stored as the nearest float, not exactly.
    float money = 0;
    int radio = 0;
    Text extend;
    Text gameCurrencyName;
    int vipLevel = 0;
    Text partyName;
    Text productDesc;
    Text productId;
    Text moneyCurrencyName;
    Text orderTime;
    Text orderSignature;

    // A new field needs an entry here too; without one it has no JSON name, and the compiler does
    // not report the gap.
    static constexpr auto Members() {
        return std::make_tuple(
            Member("orderId", &HBPayInfo::orderId), Member("productName", &HBPayInfo::productName),
            Member("serverId", &HBPayInfo::serverId), Member("serverName", &HBPayInfo::serverName),
            Member("roleId", &HBPayInfo::roleId), Member("roleName", &HBPayInfo::roleName),
            Member("roleLevel", &HBPayInfo::roleLevel), Member("money", &HBPayInfo::money),
            Member("radio", &HBPayInfo::radio), Member("extend", &HBPayInfo::extend),
            Member("gameCurrencyName", &HBPayInfo::gameCurrencyName), Member("vipLevel", &HBPayInfo::vipLevel),
            Member("partyName", &HBPayInfo::partyName), Member("productDesc", &HBPayInfo::productDesc),
            Member("productId", &HBPayInfo::productId), Member("moneyCurrencyName", &HBPayInfo::moneyCurrencyName),
            Member("orderTime", &HBPayInfo::orderTime), Member("orderSignature", &HBPayInfo::orderSignature));
    }
};

}  // namespace hbsdk
