#pragma once

namespace hbsdk {

enum class HBSharePlatform {
    SHARE_PLATFORM_WECHAT = 100,
    SHARE_PLATFORM_WECHAT_CIRCLE = 101,
    SHARE_PLATFORM_QQ = 102,
    SHARE_PLATFORM_FACEBOOK = 200,
    SHARE_PLATFORM_INSTAGRAM = 201,
    SHARE_PLATFORM_LINE = 202,
};

}  // namespace hbsdk
