/*
 * Row of an int-keyed table of timed skill events; a field the JSON leaves out keeps the initial
 * value written here.
 */
#pragma once
#include "core/tables/JsonDataSeria.h"

struct HeroSkillEventDataSeria : JsonDataSeria<int> {
    int heroid = 0;
    float startTime = 0;
    float endTime = 0;
    int targetType = 0;
    std::string effectResPath;
    int eventId = 0;
    int soundId = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HeroSkillEventDataSeria, id, heroid, startTime, endTime, targetType,
                                                effectResPath, eventId, soundId)
};
