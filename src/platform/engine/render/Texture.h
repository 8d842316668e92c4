#pragma once
#include <memory>
#include <string>

namespace platform::engine {

// A picture as the headless engine holds it: a name and a size in pixels. Render targets
// are textures flagged as such.
class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height, bool renderTarget = false)
        : name_(std::move(name)), width_(width), height_(height), renderTarget_(renderTarget) {}
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    bool renderTarget_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace platform::engine
