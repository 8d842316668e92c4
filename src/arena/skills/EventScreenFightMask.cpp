/*
 * Puts the skill effect and Self's hero on the skill layer, raises the skill camera and tells
 * listeners that the mask is up, then takes hero, camera and mask back. The shown flag links the
 * two halves: OnStart sets it, and whichever ending comes first clears it.
 */
#include "arena/skills/EventScreenFightMask.h"

#include "arena/battle/ArenaSLGDriverRegistry.h"
#include "arena/formation/ArenaSLGFormation.h"
#include "arena/skills/ISkillBackBoard.h"
#include "arena/units/ArenaSLGUnit.h"
#include "core/events/GlobalEventManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/LayerMask.h"
#include "platform/engine/scene/SceneLayers.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

namespace ArenaSLG::Formation::SkillEvent {

namespace {
using platform::engine::SceneLayers;

// The hero of the formation on Self's object, when Self is a formation that has one.
platform::engine::SceneObject* SelfHero(const Skill::ISkillBackBoard* board) {
    platform::engine::Transform* self = board ? board->GetSelfTransform() : nullptr;
    auto* formation = self ? self->sceneObject()->GetComponent<ArenaSLGFormation>() : nullptr;
    ArenaSLGUnit* hero = formation ? formation->HeroUnit() : nullptr;
    return hero ? hero->sceneObject() : nullptr;
}

// Looks the camera up at each call instead of keeping it, so a driver or camera missing at that
// moment just leaves the depth alone.
void SetSkillCameraDepth(float depth) {
    IArenaSLGDriver* driver = ArenaSLGDriverRegistry::GetInstance();
    platform::engine::SceneObject* skillCamera = driver ? driver->SkillCamera() : nullptr;
    auto* camera = skillCamera ? skillCamera->GetComponent<platform::engine::Camera>() : nullptr;
    if (camera) camera->SetDepth(depth);
}
}  // namespace

void EventScreenFightMask::OnInit() { mValid = mEventData.Read(Data()); }

void EventScreenFightMask::OnStart() {
    // For a bad offset the flag stays off as well, so the endings have nothing to undo.
    if (!mValid) return;
    mShown = true;
    const int skillLayer = platform::engine::LayerMask::NameToLayer(kSkillLayer);
    if (Context()) {
        // The effect may arrive later, so the callback takes the layer number by value and doesn't
        // hold the event.
        Context()->AddEffect(mEventData, [skillLayer](platform::engine::Transform* effect) {
            if (effect) SceneLayers::SetLayer(effect->sceneObject(), skillLayer, true);
        });
    }
    SceneLayers::SetLayer(SelfHero(Context()), skillLayer, true);
    SetSkillCameraDepth(kSkillCameraDepth);
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGFightMaskShow, EventArg(true));
}

void EventScreenFightMask::Restore() {
    // Completing and then disposing calls this twice; the second call stops here.
    if (!mShown) return;
    // Cleared before the dispatch, so a listener that disposes the event doesn't run the restore
    // again.
    mShown = false;
    // The hero goes to the default layer, whatever layer it had before the mask.
    SceneLayers::SetLayer(SelfHero(Context()), platform::engine::LayerMask::NameToLayer(kDefaultLayer), true);
    SetSkillCameraDepth(kSkillCameraRestDepth);
    GlobalEventManager::Dispatch(GlobalEventType::ArenaSLGFightMaskShow, EventArg(false));
}

}  // namespace ArenaSLG::Formation::SkillEvent
