#pragma once
#include <map>
#include <memory>

#include "platform/engine/Engine.h"

namespace platform::engine {

// One instance of T per engine, made on first use and ticked by that engine every frame
// (T::Tick in phase T::kTickPhase). It lives as long as the engine's ticker list, so a
// later engine gets a fresh one. Main thread only.
template <class T>
class EngineService {
public:
    static T& Get() {
        Engine& engine = Engine::Current();
        auto& slots = Slots();
        if (auto existing = slots[&engine].lock()) return *existing;
        for (auto it = slots.begin(); it != slots.end();) it = it->second.expired() ? slots.erase(it) : std::next(it);
        auto made = std::make_shared<T>();
        slots[&engine] = made;
        engine.AddTicker([made] { made->Tick(); }, T::kTickPhase);
        return *made;
    }
    // The instance of the current engine when one was made, else nullptr.
    static T* Find() {
        if (!Engine::HasCurrent()) return nullptr;
        auto& slots = Slots();
        auto it = slots.find(&Engine::Current());
        if (it == slots.end()) return nullptr;
        return it->second.lock().get();
    }

private:
    static std::map<Engine*, std::weak_ptr<T>>& Slots() {
        static std::map<Engine*, std::weak_ptr<T>> slots;
        return slots;
    }
};

}  // namespace platform::engine
