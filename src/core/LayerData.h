#pragma once

// Indices of the physics layers the game code names.
class LayerData {
public:
    // The layer named "MapCollider", looked up on first use and cached; a cached 0 counts as
    // not yet looked up.
    static int MapCollider();

private:
    static inline int mapCollider_ = 0;
};
