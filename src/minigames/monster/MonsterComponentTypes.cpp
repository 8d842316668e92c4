#include "minigames/monster/MonsterComponentTypes.h"

#include <nlohmann/json.hpp>

#include "minigames/monster/PRBullet.h"
#include "minigames/monster/PRMonster.h"
#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"

namespace {

using nlohmann::json;
using platform::engine::ReadValue;
using platform::engine::TemplateContext;

void ReadMonster(PR::PRMonster& m, const json& f, TemplateContext&) {
    ReadValue(f, "_moveSpeed", m._moveSpeed);
    ReadValue(f, "_attackPosZ", m._attackPosZ);
}

void ReadBullet(PR::PRBullet& b, const json& f, TemplateContext&) {
    ReadValue(f, "m_moveSpeed", b.m_moveSpeed);
    ReadValue(f, "_rotateSpeed", b._rotateSpeed);
    ReadValue(f, "_bulletRadius", b._bulletRadius);
    ReadValue(f, "activePosZ", b.activePosZ);
}

}  // namespace

void MonsterComponentTypes::Register() {
    auto& registry = platform::engine::ComponentRegistry::Instance();
    registry.Register<PR::PRMonster>("PR.PRMonster",
                                     std::function<void(PR::PRMonster&, const json&, TemplateContext&)>(ReadMonster));
    registry.Register<PR::PRBullet>("PR.PRBullet",
                                    std::function<void(PR::PRBullet&, const json&, TemplateContext&)>(ReadBullet));
    // Callbacks and the monster handle belong to one use: copies get the settings only.
    platform::engine::ObjectCopy::Register<PR::PRMonster>([](const PR::PRMonster& a, PR::PRMonster& b) {
        b._moveSpeed = a._moveSpeed;
        b._attackPosZ = a._attackPosZ;
    });
    platform::engine::ObjectCopy::Register<PR::PRBullet>([](const PR::PRBullet& a, PR::PRBullet& b) {
        b.m_moveSpeed = a.m_moveSpeed;
        b._rotateSpeed = a._rotateSpeed;
        b._bulletRadius = a._bulletRadius;
        b.activePosZ = a.activePosZ;
    });
}
