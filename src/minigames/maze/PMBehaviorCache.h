#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "minigames/maze/PMBehavior.h"
#include "minigames/maze/PMBehaviorType.h"

namespace PM {

// Pools finished behaviours per kind, up to a cap per kind, so motions are reused.
class BehaviorCache : public Singleton<BehaviorCache> {
public:
    // Most pooled moves, most pooled turns.
    static constexpr std::array<int, 2> maxCacheNum{100, 30};
    static_assert(maxCacheNum.size() == static_cast<size_t>(BehaviorType::NumType),
                  "maxCacheNum needs one cap per behaviour kind");

    // The behaviour of that kind pooled last (taken out of the pool), or none. A type other
    // than 0 or 1 throws std::out_of_range.
    std::shared_ptr<Behavior> GetBehavior(int type);
    // Back to the pool: no entity, valid, no callback; dropped when the pool of its kind is full.
    void CacheBehavior(const std::shared_ptr<Behavior>& beh);
    void Clear();
    size_t Count(BehaviorType type) const;

    std::array<std::vector<std::shared_ptr<Behavior>>, 2> m_cache;

private:
    friend class Singleton<BehaviorCache>;
    BehaviorCache() = default;
};

}  // namespace PM
