#pragma once
#include <map>
#include <string>

#include "platform/engine/scene/Ref.h"

namespace platform::engine {

class SpawnPool;

// The pool package's registry of live pools by name. Main thread only.
class SpawnPoolRegistry {
public:
    static SpawnPoolRegistry& Instance();

    void Add(SpawnPool* pool);
    void Remove(SpawnPool* pool);
    // The live pool of that name, or nullptr.
    SpawnPool* Find(const std::string& poolName);

private:
    std::map<std::string, Ref<SpawnPool>> pools_;
};

}  // namespace platform::engine
