#pragma once

namespace hbsdk {

// Which SDK the platform side carries.
enum class HBSDKType { SDK_TYPE_UNKNOWN = 0, SDK_TYPE_CHINA = 1, SDK_TYPE_OVERSEAS = 2 };

}  // namespace hbsdk
