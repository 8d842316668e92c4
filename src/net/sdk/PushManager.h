#pragma once
#include "core/Singleton.h"

// Remote push messages of the overseas build; start-up only initialises the service.
class PushManager : public Singleton<PushManager> {
public:
    void Init() override {}
};
