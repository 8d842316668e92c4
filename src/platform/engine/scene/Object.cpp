/*
 * Numbers objects from 1 across the process; relaxed order suffices because only uniqueness
 * matters.
 */
#include "platform/engine/scene/Object.h"

#include <atomic>

namespace platform::engine {
namespace {
std::atomic<int64_t> g_nextInstanceId{1};
}
Object::Object() : instanceId_(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}
}  // namespace platform::engine
