/*
 * Forwards the static calls of the shared bus to a single event table, built on first use.
 * ResetForTest destroys that table, and the next call starts with an empty one.
 */
#include "core/events/GlobalEventManager.h"

#include <memory>

namespace {
using Table = EventTable<GlobalEventType, GlobalEventTypeComparer>;
// Kept apart from Events so that the table can be dropped without first being created.
std::unique_ptr<Table>& Storage() {
    static std::unique_ptr<Table> table;
    return table;
}
Table& Events() {
    auto& table = Storage();
    if (!table) table = std::make_unique<Table>("GlobalEventManager.Act", &GlobalEventTypeName);
    return *table;
}
}  // namespace

void GlobalEventManager::AddListener(GlobalEventType eventType, const Act& handler) {
    Events().Add(eventType, handler);
}
void GlobalEventManager::RemoveListener(GlobalEventType eventType, const Act& handler) {
    Events().Remove(eventType, handler);
}
void GlobalEventManager::RemoveAllListener(GlobalEventType eventType) { Events().RemoveAll(eventType); }
void GlobalEventManager::Dispatch(GlobalEventType eventType, const EventArg& param1, const EventArg& param2,
                                  const EventArg& param3, const EventArg& param4) {
    // The types are spelled out because deduction would give plain EventArg. The table would then
    // look for Delegate<EventArg, ...>, which is not the type of Act, and refuse the raise.
    Events().Dispatch<const EventArg&, const EventArg&, const EventArg&, const EventArg&>(eventType, param1, param2,
                                                                                          param3, param4);
}
bool GlobalEventManager::HasListeners(GlobalEventType eventType) { return Events().Contains(eventType); }
void GlobalEventManager::ResetForTest() { Storage().reset(); }
