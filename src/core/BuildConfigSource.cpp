/*
 * Supplies the localization string from a replaceable reader, or from the built-in JSON resource
 * when no reader is set.
 */
#include "core/BuildConfigSource.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/engine/templates/Resources.h"

namespace {

struct ReaderSlot {
    std::mutex mutex;
    BuildConfigSource::Reader reader;
};

ReaderSlot& Slot() {
    static ReaderSlot slot;
    return slot;
}

std::string ReadBuiltInConfig() {
    auto config = platform::engine::Resources::LoadJson(BuildConfigSource::kConfigResource);
    // A missing resource, a missing key or a value of another type all end as an empty string, so
    // callers get no exception for them.
    if (!config || !config->is_object()) return {};
    auto it = config->find("localization");
    if (it == config->end() || !it->is_string()) return {};
    return it->get<std::string>();
}

}  // namespace

std::string BuildConfigSource::Localization() {
    Reader reader;
    {
        std::lock_guard<std::mutex> lock(Slot().mutex);
        // Copied under the lock but called after it is released, so a reader may itself call
        // SetLocalizationReader() without deadlocking.
        reader = Slot().reader;
    }
    return reader ? reader() : ReadBuiltInConfig();
}

void BuildConfigSource::SetLocalizationReader(Reader reader) {
    std::lock_guard<std::mutex> lock(Slot().mutex);
    // An empty reader brings the built-in config back.
    Slot().reader = std::move(reader);
}
