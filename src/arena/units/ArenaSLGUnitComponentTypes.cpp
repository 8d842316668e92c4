/*
 * Registers the six unit kinds under string names. Those strings are the keys formations add
 * components by, so a changed spelling here breaks that lookup. The kinds inherit DescribeFields
 * from ArenaSLGUnit, which lists no template fields.
 */
#include "arena/units/ArenaSLGUnitComponentTypes.h"

#include "arena/units/ArenaSLGArcher.h"
#include "arena/units/ArenaSLGBallista.h"
#include "arena/units/ArenaSLGBoss.h"
#include "arena/units/ArenaSLGCavalry.h"
#include "arena/units/ArenaSLGHero.h"
#include "arena/units/ArenaSLGWarrior.h"
#include "platform/engine/templates/FieldList.h"

namespace ArenaSLG {

void ArenaSLGUnitComponentTypes::Register() {
    using platform::engine::FieldList;
    FieldList<ArenaSLGWarrior>::Register("ArenaSLGWarrior");
    FieldList<ArenaSLGCavalry>::Register("ArenaSLGCavalry");
    FieldList<ArenaSLGArcher>::Register("ArenaSLGArcher");
    FieldList<ArenaSLGBallista>::Register("ArenaSLGBallista");
    FieldList<ArenaSLGBoss>::Register("ArenaSLGBoss");
    FieldList<ArenaSLGHero>::Register("ArenaSLGHero");
}

}  // namespace ArenaSLG
