#pragma once

namespace platform::engine {
class SceneObject;
}

// Scene-object helpers the mini-games share with the interface.
class CRExtention {
public:
    // Sets the object's engine layer and, with allChildren, that of every descendant (depth first).
    static void SetLayer(platform::engine::SceneObject* obj, int layer, bool allChildren);
};
