#pragma once
#include <string>

#include "platform/engine/templates/AssetObject.h"

namespace platform::engine {

// A text or byte asset; `text` and `bytes` are the same content.
class TextAsset : public AssetObject {
public:
    TextAsset(std::string name, std::string content) : AssetObject(std::move(name)), content_(std::move(content)) {}
    const std::string& text() const { return content_; }
    const std::string& bytes() const { return content_; }

private:
    std::string content_;
};

}  // namespace platform::engine
