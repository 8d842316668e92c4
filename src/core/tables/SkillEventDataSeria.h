/*
 * Int-keyed row that ties a skill step's event to a time span, an effect, an animation, a sound
 * and camera settings.
 */
#pragma once
#include "core/tables/JsonDataSeria.h"

// Formation skill event row; the enumerations are read as their numbers.
struct SkillEventDataSeria : JsonDataSeria<int> {
    int skillId = 0;
    int stepId = 0;
    int eventId = 0;
    float startTime = 0;
    float endTime = 0;
    int targetType = 0;
    std::string effectResPath;
    int dir = 0;
    // Empty when the JSON leaves it out, and its length is not checked on reading, so test the
    // size before indexing.
    std::vector<int> offset;
    std::string animName;
    int soundId = 0;
    int cameraMoveType = 0;
    int cameraPosType = 0;
    int cameraShake = 0;
    int uiHeadType = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SkillEventDataSeria, id, skillId, stepId, eventId, startTime, endTime,
                                                targetType, effectResPath, dir, offset, animName, soundId,
                                                cameraMoveType, cameraPosType, cameraShake, uiHeadType)
};
