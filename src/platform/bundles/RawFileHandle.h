#pragma once
#include <string>

#include "platform/bundles/HandleBase.h"

namespace platform::bundles {

// The handle of a raw-file copy; the copy is at the target path once it succeeded.
class RawFileHandle : public HandleBase {
public:
    using HandleBase::HandleBase;
    const std::string& targetPath() const { return targetPath_; }
    void SetTargetPath(std::string p) { targetPath_ = std::move(p); }

private:
    std::string targetPath_;
};

}  // namespace platform::bundles
