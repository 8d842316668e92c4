#pragma once
#include <memory>
#include <string>

#include "platform/script/LuaCall.h"
#include "platform/script/LuaRef.h"

namespace platform::script {

// Run-time replacement of host methods by Lua functions, keyed by "Class.Method". A patchable
// method begins with KDV_HOTPATCH; while a patch is set the Lua function runs instead of the
// compiled body, with the object as its first argument. Main thread only.
class HotPatch {
public:
    struct Entry {
        bool active = false;
        LuaRef function;
    };
    // The entry for a key, made on first use (a patch may be set before the method first runs).
    static std::shared_ptr<Entry> Slot(const std::string& key);
    // Sets the replacement, or clears it when `function` is not a function.
    static void Set(const std::string& className, const std::string& method, LuaRef function);
    static bool IsSet(const std::string& className, const std::string& method);
    static void ClearAll();
};

namespace detail {
template <class R, class Self, class... A>
R CallPatch(const HotPatch::Entry& entry, Self* self, A&&... args) {
    return Call<R>(entry.function, self, std::forward<A>(args)...);
}
}  // namespace detail

}  // namespace platform::script

// First statement of a patchable method: KDV_HOTPATCH(ReturnType, Class, Method, args...).
#define KDV_HOTPATCH(Ret, Class, Method, ...)                                                 \
    static const auto kdvPatchSlot_ = ::platform::script::HotPatch::Slot(#Class "." #Method); \
    if (kdvPatchSlot_->active)                                                                \
    return ::platform::script::detail::CallPatch<Ret>(*kdvPatchSlot_, this __VA_OPT__(, ) __VA_ARGS__)

// The same for a static method (no object argument).
#define KDV_HOTPATCH_STATIC(Ret, Class, Method, ...)                                          \
    static const auto kdvPatchSlot_ = ::platform::script::HotPatch::Slot(#Class "." #Method); \
    if (kdvPatchSlot_->active) return ::platform::script::Call<Ret>(kdvPatchSlot_->function __VA_OPT__(, ) __VA_ARGS__)
