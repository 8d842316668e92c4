#pragma once
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/uikit/IClipper.h"

namespace platform::uikit {

// The clippers of one engine. After each frame's late update (behind the canvas update,
// which is made first as the canvases come before the clips under them) every registered
// clipper performs its clipping, in the order they registered.
class ClipperRegistry {
public:
    static constexpr engine::TickPhase kTickPhase = engine::TickPhase::AfterLateUpdate;
    static ClipperRegistry& Instance();
    // The registry of the current engine when one was made, else nullptr.
    static ClipperRegistry* Find();

    static void Register(IClipper* c);
    static void Unregister(IClipper* c);
    bool IsRegistered(const IClipper* c) const;
    void Cull();
    void Tick() { Cull(); }

private:
    std::vector<IClipper*> clippers_;
};

}  // namespace platform::uikit
