#pragma once
#include <functional>

#include "platform/engine/animation/PlayableDirector.h"

// Lets the scripts hear that a director stopped.
struct TimelineExtend {
    static void AddListener_Stopped(platform::engine::PlayableDirector* director,
                                    std::function<void(platform::engine::PlayableDirector*)> callback) {
        if (director && callback) director->stopped.push_back(std::move(callback));
    }
};
