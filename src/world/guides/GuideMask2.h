#pragma once
#include "platform/engine/scene/Ref.h"

class MaskController;
namespace platform::engine {
class SceneObject;
class Transform;
}  // namespace platform::engine

namespace KDV::UI {

// The scripts' side of the older round or rectangular guide mask. The scripts learn of the
// tap that closes it by polling IsGuideMaskShowed.
class GuideMask2 {
public:
    static constexpr const char* path = "UI_Item/GuideMask2.prefab";
    static inline platform::engine::Ref<platform::engine::SceneObject> guideMask;

    static void ShowGuideCircleMask(platform::engine::Transform* node, float radius, float alpha, int direction);
    static void ShowGuideRectMask(platform::engine::Transform* node, float width, float height, float alpha,
                                  int direction);
    static bool IsGuideMaskShowed();
    static void DestroyGuideMask();

    static void ResetForTests() { guideMask = nullptr; }

private:
    static ::MaskController* MakeMask();
};

}  // namespace KDV::UI
