#pragma once

namespace platform::uikit {

// Something that clips what lies below it; the clipper registry calls it in each canvas update.
class IClipper {
public:
    virtual ~IClipper() = default;
    virtual void PerformClipping() = 0;
};

}  // namespace platform::uikit
