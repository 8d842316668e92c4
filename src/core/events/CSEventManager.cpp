/*
 * Keeps one event table, built on the first Table call and again on the first call after a reset.
 */
#include "core/events/CSEventManager.h"

#include <memory>

namespace {
std::unique_ptr<EventTable<CSEventType, CSEventTypeComparer>>& Storage() {
    static std::unique_ptr<EventTable<CSEventType, CSEventTypeComparer>> table;
    return table;
}
}  // namespace

CSEventManager::TableType& CSEventManager::Table() {
    auto& table = Storage();
    if (!table) table = std::make_unique<TableType>("CSEventManager.Act", &CSEventTypeName);
    return *table;
}

// References obtained from Table before this call are no longer valid.
void CSEventManager::ResetForTest() { Storage().reset(); }
