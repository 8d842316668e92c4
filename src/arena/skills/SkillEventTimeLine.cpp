/*
 * Runs a skill's events from creation to disposal while letting them call back into the same time
 * line. Clear and TakeEvents raise a generation number; AddEvents and Update remember it and stop
 * walking once it differs.
 */
#include "arena/skills/SkillEventTimeLine.h"

#include <algorithm>

#include "arena/skills/SkillEventFactory.h"

namespace ArenaSLG::Skill {

std::vector<std::shared_ptr<AbsSkillEvent>> SkillEventTimeLine::TakeEvents() {
    ++generation_;
    std::vector<std::shared_ptr<AbsSkillEvent>> events;
    events.swap(mEventList);
    return events;
}

void SkillEventTimeLine::BeginSkill() {
    if (!IsComplete()) BreakInWithDispose();
    // Also resets the timers, which BreakInWithDispose leaves as they were.
    Clear();
}

void SkillEventTimeLine::AddEvents(const std::vector<SkillEventDataSeria>* records, ISkillBackBoard* backboard,
                                   const Skip& skip) {
    if (!records) return;
    const uint64_t generation = generation_;
    for (const SkillEventDataSeria& record : *records) {
        if (skip && skip(record)) continue;
        std::shared_ptr<AbsSkillEvent> event =
            Formation::SkillEvent::SkillEventFactory::CreateSkillEvent(record.eventId);
        if (!event) continue;
        // Listed, and counted in the end time, before Init, so that a break-off caused by its own
        // start reaches this event too.
        mEventList.push_back(event);
        mEndTimer = std::max(mEndTimer, record.endTime);
        event->Init(record, backboard);
        // An event that started at once may have ended or replaced this skill.
        if (generation != generation_) return;
    }
}

void SkillEventTimeLine::Update(float deltaTime) {
    // Checked before time is added: with an end of 1.0 and steps of 0.4 the timer reaches 1.2 in
    // the third call, whose events still update, and the fourth call disposes.
    if (mRunningTimer >= mEndTimer) {
        Dispose();
        return;
    }
    mRunningTimer += deltaTime;
    const uint64_t generation = generation_;
    // The copy keeps the events alive and the walk valid if one of them changes mEventList.
    const std::vector<std::shared_ptr<AbsSkillEvent>> events = mEventList;
    for (const auto& event : events) {
        event->Update(deltaTime);
        if (generation != generation_) return;
    }
}

void SkillEventTimeLine::BreakInWithDispose() {
    const auto events = TakeEvents();
    // All events are broken in before the first is disposed.
    for (const auto& event : events) event->BreakIn();
    for (const auto& event : events) event->Dispose();
    if (clearTarget_) clearTarget_();
}

// Drops the events without calling BreakIn or Dispose on them.
void SkillEventTimeLine::Clear() {
    ++generation_;
    mRunningTimer = 0;
    mEndTimer = 0;
    mEventList.clear();
    if (clearTarget_) clearTarget_();
}

void SkillEventTimeLine::Dispose() {
    if (mEventList.empty()) {
        if (clearTarget_) clearTarget_();
        return;
    }
    const auto events = TakeEvents();
    for (const auto& event : events) event->Dispose();
    if (clearTarget_) clearTarget_();
}

}  // namespace ArenaSLG::Skill
