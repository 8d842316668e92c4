#pragma once

namespace hbsdk {

enum class HBShareType { SHARE_TYPE_IMAGE = 1, SHARE_TYPE_LINK = 2 };

}  // namespace hbsdk
