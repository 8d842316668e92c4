/*
 * Keeps shader globals in two scopes: a process-wide table turns names into ids, and a per-engine
 * service holds the values and keywords. The name overloads go through PropertyToID first, so a
 * value set by name can be read by id and the other way round. Floats and vectors have separate
 * maps, so one id can hold one of each.
 */
#include "platform/engine/render/Shader.h"

#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/engine/EngineService.h"

namespace platform::engine {

namespace {

// The globals of one engine.
struct ShaderGlobals {
    static constexpr TickPhase kTickPhase = TickPhase::AfterLateUpdate;
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Vector4> vectors;
    std::set<std::string> keywords;
    void Tick() {}
};

ShaderGlobals& Globals() { return EngineService<ShaderGlobals>::Get(); }

}  // namespace

int Shader::PropertyToID(const std::string& name) {
    static std::mutex lock;
    static std::unordered_map<std::string, int> ids;
    // The table is shared by all engines and callers on different threads, so lookup and insertion
    // happen under one lock.
    std::lock_guard guard(lock);
    // The size is taken before the insertion: the first name gets 1, the second 2. A known name
    // keeps its id because emplace does not overwrite, and ids are not reused because nothing is
    // erased.
    auto [it, added] = ids.emplace(name, static_cast<int>(ids.size()) + 1);
    return it->second;
}

void Shader::SetGlobalFloat(int id, float value) { Globals().floats[id] = value; }
float Shader::GetGlobalFloat(int id) {
    const ShaderGlobals* g = EngineService<ShaderGlobals>::Find();
    if (!g) return 0;
    // Uses find rather than operator[], so reading an unset id adds no entry.
    auto it = g->floats.find(id);
    return it == g->floats.end() ? 0.0f : it->second;
}

void Shader::SetGlobalVector(int id, const Vector4& value) { Globals().vectors[id] = value; }
Vector4 Shader::GetGlobalVector(int id) {
    const ShaderGlobals* g = EngineService<ShaderGlobals>::Find();
    if (!g) return {0, 0, 0, 0};
    auto it = g->vectors.find(id);
    return it == g->vectors.end() ? Vector4(0, 0, 0, 0) : it->second;
}

void Shader::EnableKeyword(const std::string& keyword) { Globals().keywords.insert(keyword); }
// Keywords form a set, not a count: one disable undoes any number of enables.
void Shader::DisableKeyword(const std::string& keyword) { Globals().keywords.erase(keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) {
    const ShaderGlobals* g = EngineService<ShaderGlobals>::Find();
    return g && g->keywords.count(keyword) != 0;
}

}  // namespace platform::engine
