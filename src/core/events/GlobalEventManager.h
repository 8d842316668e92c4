#pragma once
#include "core/events/Delegate.h"
#include "core/events/EventArg.h"
#include "core/events/EventTable.h"
#include "core/events/GlobalEventType.h"

// The bus shared by the host and the scripts: the host bus's rules with one listener shape,
// four untyped arguments (unused ones nil). Script listeners join as delegates whose identity
// is their script function. Main thread only.
class GlobalEventManager {
public:
    using Act = Delegate<const EventArg&, const EventArg&, const EventArg&, const EventArg&>;

    static void AddListener(GlobalEventType eventType, const Act& handler);
    static void RemoveListener(GlobalEventType eventType, const Act& handler);
    static void RemoveAllListener(GlobalEventType eventType);
    static void Dispatch(GlobalEventType eventType, const EventArg& param1 = {}, const EventArg& param2 = {},
                         const EventArg& param3 = {}, const EventArg& param4 = {});

    static bool HasListeners(GlobalEventType eventType);
    // Test hook: forgets every listener.
    static void ResetForTest();
};
