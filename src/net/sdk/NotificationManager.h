#pragma once
#include "core/MonoSingleton.h"

// Local notifications of the overseas build; start-up only creates the service.
class NotificationManager : public MonoSingleton<NotificationManager> {
public:
    void Init() override {}
};
