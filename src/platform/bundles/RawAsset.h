#pragma once
#include <string>

#include "platform/engine/templates/AssetObject.h"

namespace platform::bundles {

// A file carried unchanged (copied out with the raw-file operation).
class RawAsset : public engine::AssetObject {
public:
    RawAsset(std::string name, std::string bytes) : AssetObject(std::move(name)), bytes_(std::move(bytes)) {}
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace platform::bundles
