/*
 * Exposes the guide mask to scripts as two classes: GuideMaskItem, whose methods act on one mask
 * instance, and KDV.UI.GuideMask, whose functions are static and need no object. Nothing is
 * computed here; each call goes straight to the C++ member of the same name. Lambdas stand in
 * where a bare member pointer would not do, such as turning a script's int into an enum or fixing
 * the argument list a script has to supply.
 */
#include "core/events/Delegate_lua.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Image.h"
#include "world/effects/EventPermeate.h"
#include "world/guides/GuideBindings_lua.h"
#include "world/guides/GuideMask.h"
#include "world/guides/GuideMaskItem.h"

namespace KDV::UI {

// Called from BindGuides after BindGuideShowItem, so the GuideArrowType and CursorDirection names
// are already registered when these classes are bound.
void BindGuideMask(platform::script::ScriptEnv& env) {
    using Item = GuideMaskItem;
    using platform::engine::Vector2;
    using platform::engine::Vector3;
    // clickEventType is given a getter alone and comes out as an int, so a script compares it with
    // the numeric value behind a ClickEventType entry. A new enumerator has to be added to the
    // list below as well, or scripts have no name for it.
    platform::script::BindFields(env.BindClass<Item>("GuideMaskItem").Base<platform::engine::Component>())
        .Property("clickEventType", [](Item* i) { return static_cast<int>(i->clickEventType); })
        .Enum<Item::ClickEventType>("ClickEventType", {{"UnDefine", Item::ClickEventType::UnDefine},
                                                       {"UIButton", Item::ClickEventType::UIButton},
                                                       {"UIToggle", Item::ClickEventType::UIToggle}})
        .Method("SetMaskRaycast", &Item::SetMaskRaycast)
        .Method("SetForceGuide", &Item::SetForceGuide)
        .Method("HideMaskImage", &Item::HideMaskImage)
        .Method("DestroyThis", &Item::DestroyThis)
        .Method("DoClickCallBack", &Item::DoClickCallBack)
        .Method("ShowFinger", &Item::ShowFinger)
        .Method("MoveFinger",
                [](Item* i, Vector2 start, Vector2 end, int dir, int arrowType, bool showRing, bool playAnim) {
                    // The arrow type arrives as a plain int because the lambda's signature is what
                    // the script sees; the cast restores the enum that MoveFinger takes, and the
                    // other arguments keep their order.
                    i->MoveFinger(start, end, dir, static_cast<GuideArrowType>(arrowType), showRing, playAnim);
                })
        .Method("GetAngle", &Item::GetAngle)
        .Method("GetCenter", &Item::GetCenter)
        .Method("SetSlider", &Item::SetSlider);

    using G = GuideMask;
    // IsGuideMaskShowed and GetItem are the two functions here that return something; the other
    // lambdas discard any result. Directions are passed on as ints.
    env.BindClass<G>("KDV.UI.GuideMask")
        .StaticFunction("ShowGuideMaskByNode",
                        [](std::string node, Delegate<> cb) { G::ShowGuideMaskByNode(node, cb); })
        .StaticFunction("ShowGuideMaskByUIButton", [](platform::engine::SceneObject* node,
                                                      Delegate<> cb) { G::ShowGuideMaskByUIButton(node, cb); })
        .StaticFunction("ShowGuideMaskByWorldButton",
                        [](platform::engine::Transform* t, Delegate<> cb, float radius) {
                            // The callback comes before the radius, and the lambda declares no
                            // default, so the radius is part of the argument list here as it is
                            // for ShowGuideMaskByUIPosition.
                            G::ShowGuideMaskByWorldButton(t, cb, radius);
                        })
        .StaticFunction("ShowGuideMaskByUIPosition",
                        [](Vector2 p, Delegate<> cb, float radius) { G::ShowGuideMaskByUIPosition(p, cb, radius); })
        .StaticFunction("IsGuideMaskShowed", [] { return G::IsGuideMaskShowed(); })
        .StaticFunction("SetMaskRaycast", [](bool active) { G::SetMaskRaycast(active); })
        .StaticFunction("SetForceGuide", [] { G::SetForceGuide(); })
        .StaticFunction("HideMaskImage", [] { G::HideMaskImage(); })
        .StaticFunction("GetItem", [] { return G::GetItem(); })
        .StaticFunction("ForceDestroyGuideMask", [](bool isBreak) { G::ForceDestroyGuideMask(isBreak); })
        .StaticFunction("SetBreakGuideMaskCallback", [](Delegate<> cb) { G::SetBreakGuideMaskCallback(cb); })
        .StaticFunction("ShowFinger_Click", [](int direction) { G::ShowFinger_Click(direction); })
        .StaticFunction("ShowFinger_EliminateSlide",
                        [](Vector2 from, Vector2 to, Vector3 center, int direction) {
                            G::ShowFinger_EliminateSlide(from, to, center, direction);
                        })
        .StaticFunction(
            "ShowFinger_EliminateSlide_ForMatch3Lite",
            [](Vector2 from, Vector2 to, Vector3 center, int direction, platform::engine::SceneObject* board) {
                // The board follows the direction as the last argument; the first four match
                // ShowFinger_EliminateSlide.
                G::ShowFinger_EliminateSlide_ForMatch3Lite(from, to, center, direction, board);
            })
        .StaticFunction("ShowFinger_EliminateSlide_PuzzleMaze",
                        [](Vector2 from, Vector2 to, Vector3 center, bool isCross, int direction) {
                            // Here isCross sits between center and direction, so a call copied
                            // from the other slide functions needs its arguments reordered.
                            G::ShowFinger_EliminateSlide_PuzzleMaze(from, to, center, isCross, direction);
                        })
        .StaticFunction("ShowFinger_RadarSlide",
                        [](Vector2 from, Vector2 to, int direction) { G::ShowFinger_RadarSlide(from, to, direction); })
        .StaticFunction("HideCursor", [] { G::HideCursor(); })
        .StaticFunction("HideRing", [] { G::HideRing(); })
        .StaticFunction("DoClickCallBack", [] { G::DoClickCallBack(); });
}

}  // namespace KDV::UI
