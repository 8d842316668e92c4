/*
 * Registers the component types the runner's templates may name, both engine physics parts and the
 * game's own. Types registered through the helper are copied bare, while the others go in with
 * default options.
 */
#include "minigames/RunnerComponentTypes.h"

#include "minigames/CRCameraController.h"
#include "minigames/CREntity.h"
#include "minigames/CRGlowEffect.h"
#include "minigames/CRObjectMotion.h"
#include "minigames/CRObjectTriggerEvent.h"
#include "minigames/CRSceneController.h"
#include "minigames/CRSoldier.h"
#include "minigames/CRSoldierGroup.h"
#include "platform/engine/CapsuleCollider.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/Joint.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"

using platform::engine::FieldList;

namespace {

// Fieldless: templates and copies carry the bare component.
template <class T>
void RegisterBare(const char* name) {
    // With copiedBare set, run-time state does not travel with a copy, so a type that gains fields
    // worth copying must move to a plain Register call.
    FieldList<T>::Register(name, {.options = {.copiedBare = true}});
}

}  // namespace

void RunnerComponentTypes::Register() {
    // Engine types are registered under short names without a prefix, unlike the game's types,
    // which carry "CR.".
    FieldList<platform::engine::Rigidbody>::Register("Rigidbody");
    FieldList<platform::engine::SpringJoint>::Register("SpringJoint");
    FieldList<platform::engine::SphereCollider>::Register("SphereCollider");
    FieldList<platform::engine::CapsuleCollider>::Register("CapsuleCollider");
    RegisterBare<CR::Entity>("CR.Entity");
    RegisterBare<CR::Soldier>("CR.Soldier");
    // Registered without the bare option, as are the motion and trigger event types below.
    FieldList<CR::SoldierGroup>::Register("CR.SoldierGroup");
    RegisterBare<CR::SceneController>("CR.SceneController");
    RegisterBare<CR::CameraController>("CR.CameraController");
    FieldList<CR::CRObjectMotion>::Register("CR.CRObjectMotion");
    FieldList<CR::CRObjectTriggerEvent>::Register("CR.CRObjectTriggerEvent");
    RegisterBare<CR::GlowEffect>("CR.GlowEffect");
}
