/*
 * Keeps a visible flag and a distance band for each sphere. SetSeen only records input; Evaluate
 * turns it into the state that IsVisible and GetDistance return, so both answer as of the last
 * Evaluate. The sphere array stays the caller's and must outlive its use here, with at least as
 * many entries as the count set.
 */
#include "platform/engine/render/CullingGroup.h"

#include <glm/geometric.hpp>

namespace platform::engine {

void CullingGroup::SetBoundingSphereCount(int count) {
    states_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

void CullingGroup::SetSeen(int index, bool seen) {
    if (index >= 0 && index < static_cast<int>(states_.size())) states_[static_cast<std::size_t>(index)].seen = seen;
}

int CullingGroup::GetDistance(int index) const {
    if (index < 0 || index >= static_cast<int>(states_.size())) return 0;
    return states_[static_cast<std::size_t>(index)].band;
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < static_cast<int>(states_.size()) && states_[static_cast<std::size_t>(index)].visible;
}

// Band k holds spheres nearer than distance k; past the last distance is the last band + 1.
int CullingGroup::BandOf(int index) const {
    const BoundingSphere& s = spheres_[index];
    // Measured to the sphere's surface, negative inside it: with distances 10 and 20, a centre 12
    // away and radius 3 give 9, band 0.
    const float d = glm::length(s.position - reference_) - s.radius;
    int band = 0;
    while (band < static_cast<int>(distances_.size()) && d >= distances_[static_cast<std::size_t>(band)]) ++band;
    return band;
}

void CullingGroup::Evaluate() {
    if (disposed_ || !spheres_) return;
    for (int i = 0; i < static_cast<int>(states_.size()); ++i) {
        State& st = states_[static_cast<std::size_t>(i)];
        const CullingGroupEvent e{i, st.seen, st.visible, BandOf(i), st.band};
        // Stored before the handler runs, so queries made from it see the new state.
        st.visible = e.isVisible;
        st.band = e.currentDistance;
        if ((e.isVisible != e.wasVisible || e.currentDistance != e.previousDistance) && onStateChanged)
            onStateChanged(e);
    }
}

void CullingGroup::Dispose() {
    disposed_ = true;
    onStateChanged = nullptr;
    spheres_ = nullptr;
    states_.clear();
}

}  // namespace platform::engine
