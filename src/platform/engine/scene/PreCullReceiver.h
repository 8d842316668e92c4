#pragma once

namespace platform::engine {

// A component of a camera's object that hears each render of that camera before it culls.
class PreCullReceiver {
public:
    virtual ~PreCullReceiver() = default;
    virtual void OnPreCull() = 0;
};

}  // namespace platform::engine
