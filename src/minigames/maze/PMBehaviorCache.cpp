/*
 * Keeps finished behaviours in one stack per kind for reuse. CacheBehavior resets a behaviour
 * before storing it, so GetBehavior can hand it out as it is, and the m_pooled flag follows each
 * one in and out.
 */
#include "minigames/maze/PMBehaviorCache.h"

#include <stdexcept>
#include <string>

namespace PM {

std::shared_ptr<Behavior> BehaviorCache::GetBehavior(int type) {
    if (type < 0 || type >= static_cast<int>(m_cache.size()))
        throw std::out_of_range("behaviour type " + std::to_string(type) + " is outside the pools");
    auto& pool = m_cache[static_cast<size_t>(type)];
    if (pool.empty()) return nullptr;
    std::shared_ptr<Behavior> beh = std::move(pool.back());
    pool.pop_back();
    // Without this, CacheBehavior would take the behaviour for one still pooled and refuse it from
    // then on.
    beh->m_pooled = false;
    return beh;
}

void BehaviorCache::CacheBehavior(const std::shared_ptr<Behavior>& beh) {
    if (!beh || beh->m_pooled) return;
    const int type = static_cast<int>(beh->Type());
    if (type < 0 || type >= static_cast<int>(m_cache.size())) return;
    beh->SetEntity(nullptr);
    beh->SetIsValid(true);
    // A stale callback must not hear a later use of this behaviour.
    beh->SetOnFinish(nullptr);
    auto& pool = m_cache[static_cast<size_t>(type)];
    // The reset above happens even when the pool is full: with 100 behaviours of kind 0 held, the
    // next is reset but not kept.
    if (static_cast<int>(pool.size()) >= maxCacheNum[static_cast<size_t>(type)]) return;
    beh->m_pooled = true;
    pool.push_back(beh);
}

void BehaviorCache::Clear() {
    for (auto& pool : m_cache) {
        // Others may still hold these shared objects, so the flag is cleared to let them be pooled
        // again.
        for (auto& beh : pool) beh->m_pooled = false;
        pool.clear();
    }
}

size_t BehaviorCache::Count(BehaviorType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(m_cache.size()) ? m_cache[static_cast<size_t>(index)].size() : 0;
}

}  // namespace PM
