/*
 * Row type shared by SoundConfigData and CRSoundConfigData; fields left out stay zero, false or
 * empty.
 */
#pragma once
#include "core/tables/JsonDataSeria.h"

struct SoundConfigDataSeria : JsonDataSeria<int> {
    std::string resourcePath;
    int soundType = 0;
    int sourceType = 0;
    int loopType = 0;
    bool isCanMore = false;
    int maxCount = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SoundConfigDataSeria, id, resourcePath, soundType, sourceType, loopType,
                                                isCanMore, maxCount)
};
