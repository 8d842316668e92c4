/*
 * Keeps one shared entry per "Class.Method" key in a process-wide map. Patchable methods hold on
 * to their entry, so setting and clearing change it in place.
 */
#include "platform/script/HotPatch.h"

#include <unordered_map>

namespace platform::script {

namespace {
std::unordered_map<std::string, std::shared_ptr<HotPatch::Entry>>& Entries() {
    static std::unordered_map<std::string, std::shared_ptr<HotPatch::Entry>> entries;
    return entries;
}
}  // namespace

std::shared_ptr<HotPatch::Entry> HotPatch::Slot(const std::string& key) {
    // operator[] inserts a null pointer for a new key, which the next line fills.
    auto& slot = Entries()[key];
    if (!slot) slot = std::make_shared<Entry>();
    return slot;
}

void HotPatch::Set(const std::string& className, const std::string& method, LuaRef function) {
    auto entry = Slot(className + "." + method);
    if (function.IsFunction()) {
        entry->function = std::move(function);
        entry->active = true;
    } else {
        entry->function.Reset();
        entry->active = false;
    }
}

bool HotPatch::IsSet(const std::string& className, const std::string& method) {
    auto it = Entries().find(className + "." + method);
    // Uses find, not Slot, so asking creates no entry.
    return it != Entries().end() && it->second->active && it->second->function.IsFunction();
}

void HotPatch::ClearAll() {
    // Entries stay in the map: after an erase, a later Set would make a new entry that methods
    // holding the old one would not see.
    for (auto& [key, entry] : Entries()) {
        entry->function.Reset();
        entry->active = false;
    }
}

}  // namespace platform::script
