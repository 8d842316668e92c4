#include "minigames/runner/RunnerComponentTypes.h"

#include <nlohmann/json.hpp>

#include "minigames/runner/CRCameraController.h"
#include "minigames/runner/CREntity.h"
#include "minigames/runner/CRGlowEffect.h"
#include "minigames/runner/CRObjectMotion.h"
#include "minigames/runner/CRObjectTriggerEvent.h"
#include "minigames/runner/CRSceneController.h"
#include "minigames/runner/CRSoldier.h"
#include "minigames/runner/CRSoldierGroup.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/animation/Joint.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/scene/ObjectCopyMap.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::ObjectCopy;
using platform::engine::ReadEnum;
using platform::engine::ReadValue;
using platform::engine::ReadVector;
using platform::engine::TemplateContext;

namespace {

void ReadMotion(CR::CRObjectMotion& m, const json& f, TemplateContext& ctx) {
    ReadValue(f, "autoStart", m.autoStart);
    ReadVector(f, "initialPos", m.initialPos);
    ReadVector(f, "initialEuler", m.initialEuler);
    ReadVector(f, "initialScale", m.initialScale);
    ReadValue(f, "activeTime", m.activeTime);
    ReadValue(f, "activeInterval", m.activeInterval);
    if (f.contains("activeObject")) m.activeObject = ctx.ResolveObject(f["activeObject"]);
    ReadVector(f, "positionSpeed", m.positionSpeed);
    ReadValue(f, "canPositionShuttle", m.canPositionShuttle);
    ReadValue(f, "posTurnBackTime", m.posTurnBackTime);
    ReadVector(f, "scaleSpeed", m.scaleSpeed);
    ReadValue(f, "canScaleShuttle", m.canScaleShuttle);
    ReadValue(f, "scaleTurnBackTime", m.scaleTurnBackTime);
    ReadValue(f, "angularSpeed", m.angularSpeed);
    ReadValue(f, "soundConfigID", m.soundConfigID);
}

void CopyMotion(const CR::CRObjectMotion& a, CR::CRObjectMotion& b) {
    b.autoStart = a.autoStart;
    b.initialPos = a.initialPos;
    b.initialEuler = a.initialEuler;
    b.initialScale = a.initialScale;
    b.activeTime = a.activeTime;
    b.activeInterval = a.activeInterval;
    b.positionSpeed = a.positionSpeed;
    b.canPositionShuttle = a.canPositionShuttle;
    b.posTurnBackTime = a.posTurnBackTime;
    b.scaleSpeed = a.scaleSpeed;
    b.canScaleShuttle = a.canScaleShuttle;
    b.scaleTurnBackTime = a.scaleTurnBackTime;
    b.angularSpeed = a.angularSpeed;
    b.soundConfigID = a.soundConfigID;
}

void ReadBody(platform::engine::Rigidbody& b, const json& f, TemplateContext&) {
    ReadValue(f, "mass", b.mass);
    ReadValue(f, "isKinematic", b.isKinematic);
    ReadValue(f, "useGravity", b.useGravity);
    ReadEnum(f, "interpolation", b.interpolation);
    ReadEnum(f, "collisionDetectionMode", b.collisionDetectionMode);
}

void ReadSpring(platform::engine::SpringJoint& j, const json& f, TemplateContext& ctx) {
    ReadValue(f, "spring", j.spring);
    ReadValue(f, "maxDistance", j.maxDistance);
    ReadVector(f, "connectedAnchor", j.connectedAnchor);
    if (f.contains("connectedBody")) j.connectedBody = ctx.Resolve<platform::engine::Rigidbody>(f["connectedBody"]);
}

void ReadSphere(platform::engine::SphereCollider& c, const json& f, TemplateContext&) {
    ReadValue(f, "isTrigger", c.isTrigger);
    ReadVector(f, "center", c.center);
    ReadValue(f, "radius", c.radius);
}

void ReadCapsule(platform::engine::CapsuleCollider& c, const json& f, TemplateContext&) {
    ReadValue(f, "isTrigger", c.isTrigger);
    ReadVector(f, "center", c.center);
    ReadValue(f, "radius", c.radius);
    ReadValue(f, "height", c.height);
    ReadValue(f, "direction", c.direction);
}

void ReadTriggerEvent(CR::CRObjectTriggerEvent& e, const json& f, TemplateContext&) {
    ReadEnum(f, "triggerTag", e.triggerTag);
    ReadEnum(f, "triggerEventType", e.triggerEventType);
}

void ReadGroup(CR::SoldierGroup& g, const json& f, TemplateContext&) {
    ReadValue(f, "ANCHOR_SPEED", g.ANCHOR_SPEED);
    ReadValue(f, "PHYSICS_DELAY", g.PHYSICS_DELAY);
}

}  // namespace

void RunnerComponentTypes::Register() {
    auto& r = ComponentRegistry::Instance();
    r.Register<platform::engine::Rigidbody>("Rigidbody", std::function(ReadBody));
    r.Register<platform::engine::SpringJoint>("SpringJoint", std::function(ReadSpring));
    r.Register<platform::engine::SphereCollider>("SphereCollider", std::function(ReadSphere));
    r.Register<platform::engine::CapsuleCollider>("CapsuleCollider", std::function(ReadCapsule));
    r.Register<CR::Entity>("CR.Entity");
    r.Register<CR::Soldier>("CR.Soldier");
    r.Register<CR::SoldierGroup>("CR.SoldierGroup", std::function(ReadGroup));
    r.Register<CR::SceneController>("CR.SceneController");
    r.Register<CR::CameraController>("CR.CameraController");
    r.Register<CR::CRObjectMotion>("CR.CRObjectMotion", std::function(ReadMotion));
    r.Register<CR::CRObjectTriggerEvent>("CR.CRObjectTriggerEvent", std::function(ReadTriggerEvent));
    r.Register<CR::GlowEffect>("CR.GlowEffect");

    ObjectCopy::Register<platform::engine::Rigidbody>([](const auto& a, auto& b) {
        b.mass = a.mass;
        b.isKinematic = a.isKinematic;
        b.useGravity = a.useGravity;
        b.interpolation = a.interpolation;
        b.collisionDetectionMode = a.collisionDetectionMode;
    });
    ObjectCopy::Register<platform::engine::SpringJoint>(
        [](const auto& a, auto& b) {
            b.spring = a.spring;
            b.maxDistance = a.maxDistance;
            b.connectedAnchor = a.connectedAnchor;
        },
        [](const auto& a, auto& b, const platform::engine::ObjectCopyMap& map) { b.connectedBody = map.Map(a.connectedBody); });
    ObjectCopy::Register<platform::engine::SphereCollider>([](const auto& a, auto& b) {
        b.isTrigger = a.isTrigger;
        b.center = a.center;
        b.radius = a.radius;
    });
    ObjectCopy::Register<platform::engine::CapsuleCollider>([](const auto& a, auto& b) {
        b.isTrigger = a.isTrigger;
        b.center = a.center;
        b.radius = a.radius;
        b.height = a.height;
        b.direction = a.direction;
    });
    ObjectCopy::Register<CR::Entity>();
    ObjectCopy::Register<CR::Soldier>();
    ObjectCopy::Register<CR::SoldierGroup>([](const auto& a, auto& b) {
        b.ANCHOR_SPEED = a.ANCHOR_SPEED;
        b.PHYSICS_DELAY = a.PHYSICS_DELAY;
    });
    ObjectCopy::Register<CR::SceneController>();
    ObjectCopy::Register<CR::CameraController>();
    ObjectCopy::Register<CR::CRObjectMotion>(
        CopyMotion, [](const auto& a, auto& b, const platform::engine::ObjectCopyMap& map) { b.activeObject = map.Map(a.activeObject); });
    ObjectCopy::Register<CR::CRObjectTriggerEvent>([](const auto& a, auto& b) {
        b.triggerTag = a.triggerTag;
        b.triggerEventType = a.triggerEventType;
    });
    ObjectCopy::Register<CR::GlowEffect>();
}
