/*
 * Registers the monster game's two component types with their field lists under their template
 * names.
 */
#include "minigames/MonsterComponentTypes.h"

#include "minigames/PRBullet.h"
#include "minigames/PRMonster.h"
#include "platform/engine/FieldList.h"

void MonsterComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<PR::PRMonster>::Register("PR.PRMonster");
    FieldList<PR::PRBullet>::Register("PR.PRBullet");
}
