/*
 * Registers the monster game's two components with the engine's field lists, each under its
 * namespace-qualified name.
 */
#include "minigames/monster/MonsterComponentTypes.h"

#include "minigames/monster/PRBullet.h"
#include "minigames/monster/PRMonster.h"
#include "platform/engine/templates/FieldList.h"

void MonsterComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<PR::PRMonster>::Register("PR.PRMonster");
    FieldList<PR::PRBullet>::Register("PR.PRBullet");
}
