#pragma once
#include <functional>

#include "arena/battle/IArenaSLGDriver.h"

namespace ArenaSLG {

// How the battle driver is found: the driver registers its instance lookup (its GetInstance)
// and the reset of its cached instance (its ResetInstance). Main thread only.
class ArenaSLGDriverRegistry {
public:
    using Finder = std::function<IArenaSLGDriver*()>;
    using Reset = std::function<void()>;

    static void Register(Finder finder, Reset reset);
    static void Unregister();
    // The loaded arena scene's driver, or nullptr when none is registered or loaded.
    static IArenaSLGDriver* GetInstance();
    // Forgets the driver's cached instance.
    static void ResetInstance();

private:
    struct Entry {
        Finder finder;
        Reset reset;
    };
    static Entry& entry();
};

}  // namespace ArenaSLG
