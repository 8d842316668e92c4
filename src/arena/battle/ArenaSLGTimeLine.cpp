/*
 * Turns a report's flat action list into time-ordered buckets for playback. Build converts the
 * records into client actions grouped by unit, merges each unit's neighbouring moves, files the
 * results by their millisecond and sorts the buckets at the end. Merging has to come before the
 * filing, because a merged run keeps only its first move's time. Times stay in milliseconds until
 * the filing step turns them into seconds.
 */
#include "arena/battle/ArenaSLGTimeLine.h"

#include <algorithm>
#include <unordered_map>

#include "arena/battle/ArenaSLGError.h"
#include "arena/battle/ArenaSLGUtil.h"
#include "arena/units/ESolider.h"

namespace ArenaSLG {

namespace {

using ActionPtr = std::shared_ptr<ArenaSLGAction>;

bool IsMoveKind(EActionType type) { return type == EActionType::Move || type == EActionType::ReadyMove; }

const SlgBattleReportUnitData* FindUnit(const SLGBattleReportS2CData& report, int64_t unitId) {
    for (const auto& unit : report.units)
        if (unit && unit->unitId == unitId) return unit.get();
    return nullptr;
}

// Duration in milliseconds (before the client time scale).
float DurationMs(const ArenaSLGTimeLine::Input& in, const SlgBattleReportUnitData* unit, EActionType type) {
    // An unknown unit, or one without a formation, gets no length; its action is still filed in a
    // bucket.
    if (!unit || !in.hasFormation || !in.hasFormation(unit->unitId)) return 0;
    // Soldier type 0 lasts a flat second and needs no army row, so this test must stay ahead of
    // the lookup that throws.
    if (unit->soldierType == 0) return 1000;
    const ArmyTypeAttrItemData* row = in.army ? in.army->RowOf(unit->soldierType) : nullptr;
    if (!row)
        throw ArenaSLGError("battle time line: no army row for soldier type " + std::to_string(unit->soldierType) +
                            " of unit " + std::to_string(unit->unitId));
    switch (type) {
        case EActionType::Move:
        case EActionType::ReadyMove: return static_cast<float>(row->MoveCD);
        case EActionType::Attack: return static_cast<float>(row->AttackCD);
    }
    // Reached by a type number outside the enum, since the report's value is cast unchecked.
    return 0;
}

ActionPtr ToClientAction(const ArenaSLGTimeLine::Input& in, const SlgBattleReportActionData& source) {
    const SLGBattleReportS2CData& report = *in.report;
    auto a = std::make_shared<ArenaSLGAction>();
    a->UnitId = source.unitId;
    a->ActionType = static_cast<EActionType>(source.type);
    a->ActionTime = source.time;
    a->StartTime = ArenaSLGUtil::kClientTimeScale * static_cast<float>(source.time);
    a->StartCoord = {source.sourceX, source.sourceY};
    a->EndCoord = {source.currentX, source.currentY};
    a->TargetUnitId = source.targetUnitId;
    a->HeroSkillDamagePct = source.heroSkillDamagePct;
    const SlgBattleReportUnitData* target = FindUnit(report, source.targetUnitId);
    // A target that is not in the report counts as type 0, so the harm is then targetDeadAmount.
    a->TargetHarm = source.GetHurtValue(target ? target->type : 0);
    a->LastTime = DurationMs(in, FindUnit(report, source.unitId), a->ActionType) * ArenaSLGUtil::kClientTimeScale;
    return a;
}

}  // namespace

void ArenaSLGTimeLine::MergeMoves(std::vector<ActionPtr>& actions) {
    if (actions.size() < 2) return;
    std::vector<ActionPtr> merged;
    merged.reserve(actions.size());
    for (size_t i = 0; i < actions.size(); ++i) {
        // The reference stays bound to the run's first move while i advances over the moves it
        // absorbs.
        const ActionPtr& head = actions[i];
        merged.push_back(head);
        if (!IsMoveKind(head->ActionType)) continue;
        while (i + 1 < actions.size() && IsMoveKind(actions[i + 1]->ActionType)) {
            ++i;
            // The first move keeps its start and type and takes over the end cell and the added
            // time. Two moves of 500 ms each, to cells (1, 2) and (1, 3), become one of 1000 ms
            // ending at (1, 3). Idle time between the moves is not added.
            head->EndCoord = actions[i]->EndCoord;
            head->LastTime += actions[i]->LastTime;
        }
    }
    actions = std::move(merged);
}

ArenaSLGTimeLine::Result ArenaSLGTimeLine::Build(const Input& in) {
    if (!in.report || !in.report->actions) throw ArenaSLGError("battle time line: the report has no action list");
    const SLGBattleReportS2CData& report = *in.report;

    // Per unit, units in the order of their first action.
    std::vector<int64_t> unitOrder;
    std::unordered_map<int64_t, std::vector<ActionPtr>> perUnit;
    for (const auto& source : *report.actions) {
        // Null records are skipped; the order within a unit stays that of the report, which
        // decides what MergeMoves sees as neighbours.
        if (!source) continue;
        auto [it, added] = perUnit.try_emplace(source->unitId);
        if (added) unitOrder.push_back(source->unitId);
        it->second.push_back(ToClientAction(in, *source));
    }

    Result result;
    // Copying the map shares the record objects, so release times appended below also show in the
    // caller's records.
    result.heroSkills = in.heroSkills;
    std::unordered_map<int, size_t> bucketOf;  // ActionTime -> bucket index
    float finish = 0;
    for (int64_t unitId : unitOrder) {
        auto& actions = perUnit[unitId];
        MergeMoves(actions);
        const SlgBattleReportUnitData* unit = FindUnit(report, unitId);
        for (const ActionPtr& a : actions) {
            // In double: 3000 ms must be 3 s exactly, or a bucket falls a frame late.
            a->StartTime = static_cast<float>(a->StartTime * 0.001);
            a->LastTime = static_cast<float>(a->LastTime * 0.001);
            // Keyed by the whole millisecond rather than the float seconds, so actions of
            // different units at 1500 share one bucket. An index is kept because growing the
            // vector would invalidate a pointer.
            auto [slot, isNew] = bucketOf.try_emplace(a->ActionTime, result.buckets.size());
            if (isNew) result.buckets.push_back(TimeUnitData{a->StartTime, {}});
            TimeUnitData& bucket = result.buckets[slot->second];
            bucket.Actions.push_back(a);

            // Only an action with a damage share above 0, from a listed unit with a hero, is
            // recorded; a hero without a record gets one naming this unit.
            if (a->HeroSkillDamagePct > 0 && unit && unit->heroId > 0) {
                auto& record = result.heroSkills[unit->heroId];
                if (!record) {
                    record = std::make_shared<SLGBattleHeroSkillData>();
                    record->HeroId = unit->heroId;
                    record->UnitId = unitId;
                }
                const float last = record->SkillReleaseTime.empty() ? 0 : record->SkillReleaseTime.back();
                record->SkillReleaseTime.push_back(bucket.Time - last);
            }

            float end = a->StartTime + a->LastTime;
            // A Ballista's actions other than Move count as ending earlier: an attack starting at
            // 10 s and lasting 4 s ends at 11.5 with the default unitAddTime of 2.5.
            if (unit && unit->soldierType == static_cast<int>(ESolider::Ballista) && a->ActionType != EActionType::Move)
                end -= in.unitAddTime;
            finish = std::max(finish, end);
        }
    }
    // Buckets were made unit by unit, so their times are mixed until now. Sorting also makes the
    // indices in bucketOf stale, so it has to follow the last lookup.
    std::stable_sort(result.buckets.begin(), result.buckets.end(),
                     [](const TimeUnitData& a, const TimeUnitData& b) { return a.Time < b.Time; });
    result.finishTime = finish;
    // A finish at 30 s gives 2 + 30 + 3 = 35 s.
    result.showResultTime = ArenaSLGUtil::kStartBattleTime + finish + ArenaSLGUtil::kShowResultTime;
    return result;
}

}  // namespace ArenaSLG
