/*
 * Registers the runner's components and the physics parts under text names for templates and
 * object copies. A type goes in one of two ways: through its plain field list, or through
 * RegisterBare when it has no field data to carry.
 */
#include "minigames/runner/RunnerComponentTypes.h"

#include "minigames/runner/CRCameraController.h"
#include "minigames/runner/CREntity.h"
#include "minigames/runner/CRGlowEffect.h"
#include "minigames/runner/CRObjectMotion.h"
#include "minigames/runner/CRObjectTriggerEvent.h"
#include "minigames/runner/CRSceneController.h"
#include "minigames/runner/CRSoldier.h"
#include "minigames/runner/CRSoldierGroup.h"
#include "platform/engine/animation/Joint.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/templates/FieldList.h"

using platform::engine::FieldList;

namespace {

// Fieldless: templates and copies carry the bare component.
template <class T>
void RegisterBare(const char* name) {
    // With copiedBare set, no field values travel, so a type that gains fields worth keeping has
    // to move to the plain registration.
    FieldList<T>::Register(name, {.options = {.copiedBare = true}});
}

}  // namespace

void RunnerComponentTypes::Register() {
    FieldList<platform::engine::Rigidbody>::Register("Rigidbody");
    FieldList<platform::engine::SpringJoint>::Register("SpringJoint");
    FieldList<platform::engine::SphereCollider>::Register("SphereCollider");
    FieldList<platform::engine::CapsuleCollider>::Register("CapsuleCollider");
    RegisterBare<CR::Entity>("CR.Entity");
    RegisterBare<CR::Soldier>("CR.Soldier");
    // Not bare, unlike the soldier above: the group, the object motion and the trigger event are
    // registered with their field lists.
    FieldList<CR::SoldierGroup>::Register("CR.SoldierGroup");
    RegisterBare<CR::SceneController>("CR.SceneController");
    RegisterBare<CR::CameraController>("CR.CameraController");
    FieldList<CR::CRObjectMotion>::Register("CR.CRObjectMotion");
    FieldList<CR::CRObjectTriggerEvent>::Register("CR.CRObjectTriggerEvent");
    RegisterBare<CR::GlowEffect>("CR.GlowEffect");
}
