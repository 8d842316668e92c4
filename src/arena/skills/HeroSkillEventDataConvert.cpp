/*
 * Turns a hero skill row into the record form the time lines play, copying ids, times and sound,
 * and rerouting one kind of event. Fields not assigned here keep the record's defaults.
 */
#include "arena/skills/HeroSkillEventDataConvert.h"

#include <filesystem>

#include "arena/skills/EnumFormationSkillEventDefine.h"
#include "arena/skills/EnumSkillEventDir.h"
#include "arena/skills/EnumSkillEventTarget.h"

namespace ArenaSLG::Formation::SkillEvent {

namespace {
// "Effect/Hero/arrow_01.prefab" -> "arrow_01": bullets are pooled by their bare asset name.
std::string BareAssetName(const std::string& path) { return std::filesystem::path(path).stem().string(); }
}  // namespace

SkillEventDataSeria ConvertToUniversal(const HeroSkillEventDataSeria& hero) {
    SkillEventDataSeria row;
    row.id = hero.id;
    row.startTime = hero.startTime;
    row.endTime = hero.endTime;
    row.targetType = hero.targetType;
    row.soundId = hero.soundId;
    // Hero rows always get Root, which FormationBackboard::AddEffect turns into "towards the
    // target" for an effect on Self.
    row.dir = static_cast<int>(EnumSkillEventDir::Root);
    row.offset = {0, 0, 0};
    // Both conditions must hold: a body effect on Self keeps its event id and its full path, while
    // one on Target changes both.
    const bool bodyEffectOnTarget = hero.eventId == static_cast<int>(EnumFormationSkillEventDefine::BodyEffectEvent) &&
                                    hero.targetType == static_cast<int>(EnumSkillEventTarget::Target);
    if (bodyEffectOnTarget) {
        row.eventId = static_cast<int>(EnumFormationSkillEventDefine::BulletEvent);
        row.effectResPath = BareAssetName(hero.effectResPath);
    } else {
        row.eventId = hero.eventId;
        row.effectResPath = hero.effectResPath;
    }
    return row;
}

}  // namespace ArenaSLG::Formation::SkillEvent
