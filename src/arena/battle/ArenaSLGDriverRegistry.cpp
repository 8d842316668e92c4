/*
 * Holds one finder and one reset callback and asks the finder anew on every lookup, so no driver
 * pointer is kept here.
 */
#include "arena/battle/ArenaSLGDriverRegistry.h"

namespace ArenaSLG {

ArenaSLGDriverRegistry::Entry& ArenaSLGDriverRegistry::entry() {
    static Entry e;
    return e;
}

void ArenaSLGDriverRegistry::Register(Finder finder, Reset reset) {
    entry() = Entry{std::move(finder), std::move(reset)};
}

void ArenaSLGDriverRegistry::Unregister() { entry() = Entry{}; }

IArenaSLGDriver* ArenaSLGDriverRegistry::GetInstance() { return entry().finder ? entry().finder() : nullptr; }

void ArenaSLGDriverRegistry::ResetInstance() {
    // Does nothing when no reset is registered.
    if (entry().reset) entry().reset();
}

}  // namespace ArenaSLG
