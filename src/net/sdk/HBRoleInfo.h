/*
 * Carries a role's server, identity, levels, times and balances as plain fields, and pairs each
 * with its JSON name. The same struct serves creating, upgrading, selecting, submitting and
 * logging out a role.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "net/sdk/HBJson.h"

namespace hbsdk {

// The player's role as the SDK's role reports take it.
struct HBRoleInfo {
    Text serverId;
    Text serverName;
    Text roleId;
    Text roleName;
    int roleLevel = 0;
    int vipLevel = 0;
    Text partyName;
    // The times are 64-bit because a count such as 1700000000000 milliseconds would not fit an
    // int, whose usual maximum is 2147483647.
    int64_t roleCreateTime = 0;
    int64_t roleUpgradeTime = 0;
    int64_t serverTime = 0;
    Text userBalance;
    Text productId;
    Text roleBalance;

    // The names here are the JSON keys, so renaming a field need not change its string.
    static constexpr auto Members() {
        return std::make_tuple(
            Member("serverId", &HBRoleInfo::serverId), Member("serverName", &HBRoleInfo::serverName),
            Member("roleId", &HBRoleInfo::roleId), Member("roleName", &HBRoleInfo::roleName),
            Member("roleLevel", &HBRoleInfo::roleLevel), Member("vipLevel", &HBRoleInfo::vipLevel),
            Member("partyName", &HBRoleInfo::partyName), Member("roleCreateTime", &HBRoleInfo::roleCreateTime),
            Member("roleUpgradeTime", &HBRoleInfo::roleUpgradeTime), Member("serverTime", &HBRoleInfo::serverTime),
            Member("userBalance", &HBRoleInfo::userBalance), Member("productId", &HBRoleInfo::productId),
            Member("roleBalance", &HBRoleInfo::roleBalance));
    }
};

}  // namespace hbsdk
