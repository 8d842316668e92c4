#pragma once
#include "core/MonoSingleton.h"

// Remote push messages of the overseas build; start-up only creates the service.
class PushManager : public MonoSingleton<PushManager> {
public:
    void Init() override {}
};
