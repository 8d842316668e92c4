/*
 * Registers the show item and its two enums for scripts, and holds the entry point that binds all
 * the guide classes. Scripts get the single actions on finger, ring, tip and arrows;
 * ApplyShowItemData, PlayAnim and StopAnim are not bound.
 */
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/RectTransform.h"
#include "world/guides/CursorDirection.h"
#include "world/guides/GuideArrowType.h"
#include "world/guides/GuideBindings_lua.h"
#include "world/guides/GuideShowItem.h"

namespace KDV::UI {

// The enums are registered ahead of the class whose methods take their values as ints. A new
// enumerator must be added to these lists to have a name in scripts.
void BindGuideShowItem(platform::script::ScriptEnv& env) {
    env.BindEnum<CursorDirection>("CursorDirection", {{"TOP_LEFT", CursorDirection::TOP_LEFT},
                                                      {"TOP_RIGHT", CursorDirection::TOP_RIGHT},
                                                      {"BOTTOM_LEFT", CursorDirection::BOTTOM_LEFT},
                                                      {"BOTTOM_RIGHT", CursorDirection::BOTTOM_RIGHT}});
    env.BindEnum<GuideArrowType>(
        "GuideArrowType",
        {{"ELIMINATE", GuideArrowType::ELIMINATE}, {"RADAR", GuideArrowType::RADAR}, {"NONE", GuideArrowType::NONE}});
    using S = GuideShowItem;
    env.BindClass<S>("KDV.UI.GuideShowItem")
        .Base<platform::engine::Component>()
        .Method("ShowCursor", &S::ShowCursor)
        .Method("HideCursor", &S::HideCursor)
        .Method("ShowCursorAt", &S::ShowCursorAt)
        .Method("ChangeCursorDirection", &S::ChangeCursorDirection)
        .Method("MoveCursor", &S::MoveCursor)
        .Method("OnCursorMoveComplete", &S::OnCursorMoveComplete)
        .Method("PlayCursorAnim", &S::PlayCursorAnim)
        .Method("StopCursorAnim", &S::StopCursorAnim)
        .Method("ShowRing", &S::ShowRing)
        .Method("HideRing", &S::HideRing)
        .Method("ShowRingAt", &S::ShowRingAt)
        .Method("PlayRingAnim", &S::PlayRingAnim)
        .Method("StopRingAnim", &S::StopRingAnim)
        .Method("ShowArrow",
                [](S* s, int type, platform::engine::Vector2 pos, platform::engine::Vector3 rotation) {
                    // Scripts pass an int; ShowArrow compares it with list indexes, so a number
                    // without an entry hides all the arrows.
                    s->ShowArrow(static_cast<GuideArrowType>(type), pos, rotation);
                })
        .Method("HideArrow", &S::HideArrow)
        .Method("ShowRingTip", &S::ShowRingTip)
        .Method("HideRingTip", &S::HideRingTip);
}

// The show item goes first because it registers GuideArrowType and CursorDirection, which the mask
// functions also use as ints.
void BindGuides(platform::script::ScriptEnv& env) {
    BindGuideShowItem(env);
    BindGuideMask(env);
    BindGuideMask2(env);
}

}  // namespace KDV::UI
