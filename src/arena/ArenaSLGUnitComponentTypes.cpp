/*
 * Registers the arena's five soldier and boss types and its hero by name through FieldList.
 */
#include "arena/ArenaSLGUnitComponentTypes.h"

#include "arena/ArenaSLGArcher.h"
#include "arena/ArenaSLGBallista.h"
#include "arena/ArenaSLGBoss.h"
#include "arena/ArenaSLGCavalry.h"
#include "arena/ArenaSLGHero.h"
#include "arena/ArenaSLGWarrior.h"
#include "platform/engine/FieldList.h"

namespace ArenaSLG {

void ArenaSLGUnitComponentTypes::Register() {
    using platform::engine::FieldList;
    // The quoted string is the registration key and is independent of the C++ name, so renaming a
    // class must leave its string alone.
    FieldList<ArenaSLGWarrior>::Register("ArenaSLGWarrior");
    FieldList<ArenaSLGCavalry>::Register("ArenaSLGCavalry");
    FieldList<ArenaSLGArcher>::Register("ArenaSLGArcher");
    FieldList<ArenaSLGBallista>::Register("ArenaSLGBallista");
    FieldList<ArenaSLGBoss>::Register("ArenaSLGBoss");
    FieldList<ArenaSLGHero>::Register("ArenaSLGHero");
}

}  // namespace ArenaSLG
