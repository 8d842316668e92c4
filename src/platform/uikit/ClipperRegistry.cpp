#include "platform/uikit/ClipperRegistry.h"

#include <algorithm>

#include "platform/engine/EngineService.h"

namespace platform::uikit {

ClipperRegistry& ClipperRegistry::Instance() { return engine::EngineService<ClipperRegistry>::Get(); }
ClipperRegistry* ClipperRegistry::Find() { return engine::EngineService<ClipperRegistry>::Find(); }

void ClipperRegistry::Register(IClipper* c) {
    auto& list = Instance().clippers_;
    if (c && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void ClipperRegistry::Unregister(IClipper* c) {
    // A clipper leaving while its engine shuts down finds no registry to leave.
    if (ClipperRegistry* r = Find())
        r->clippers_.erase(std::remove(r->clippers_.begin(), r->clippers_.end(), c), r->clippers_.end());
}

bool ClipperRegistry::IsRegistered(const IClipper* c) const {
    return std::find(clippers_.begin(), clippers_.end(), c) != clippers_.end();
}

void ClipperRegistry::Cull() {
    // A clipper may unregister itself or others while clipping: walk a copy.
    const auto clippers = clippers_;
    for (IClipper* c : clippers)
        if (IsRegistered(c)) c->PerformClipping();
}

}  // namespace platform::uikit
