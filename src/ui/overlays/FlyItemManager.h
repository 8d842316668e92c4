/*
 * Declares the manager that pools and launches the fly-to icons. Callers get it from Instance and
 * use the Fly forms or FlySoldier, all of which end in the same private launch path; the two
 * reserved icon ids choose the kind of flight. Icons live under the manager's own canvas, and the
 * data of each is found through its object name. Instance does the set-up, so it should come
 * before any flight.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "ui/overlays/FlyItem.h"
#include "ui/overlays/FlyItemData.h"

namespace platform::bundles {
class TemplateAsset;
}
namespace platform::uikit {
class Canvas;
class RectTransform;
}  // namespace platform::uikit

// Sends pooled icons flying across the interface on its own canvas (sorting order 900):
// pop-and-fly for items and soldiers, burst-and-curve for other icons. Main thread only.
class FlyItemManager : public platform::engine::Component {
public:
    using Vector2 = platform::engine::Vector2;
    using Action = std::function<void()>;
    using FlyItemCallback = std::function<void(FlyItem*)>;

    // Interface units per second; the distance-timed legs divide by it.
    static constexpr float flySpeed = 1000;
    // A threshold for tidying up, not a limit: more icons than this can fly at once, and idle ones
    // are removed only when a flight lands.
    static constexpr int MAX_CELL_NUM = 20;
    static constexpr int kItemIconID = 99;
    static constexpr int kSoldierIconID = 98;
    static constexpr int kSortingOrder = 900;
    // Set once per Fly call, before the first icon is requested, and not tied to how long the
    // flights last.
    static constexpr float kForceHighSeconds = 2.5f;
    static constexpr const char* kFlyItemAsset = "UI_Item/FlyItem.prefab";

    // A Ref and not a raw pointer, so Instance can tell that an earlier manager is gone and build
    // another.
    static inline platform::engine::Ref<FlyItemManager> instance;
    platform::engine::Ref<platform::uikit::Canvas> canvas;
    // Keyed by icon object name; entries are reused when the icon flies again.
    std::map<std::string, std::shared_ptr<FlyItemData>> dic;
    // Empty until the first template arrives, and as long as it is empty GetFlyItemAsync requests
    // one.
    platform::engine::Ref<FlyItem> flyPb;

    // The manager, made under the UI root's safe-area rectangle on first use.
    static FlyItemManager* Instance();
    // Layer, stretching and canvas order; repeatable.
    void Init();

    void Fly(Vector2 startUiPos, Vector2 endUiPos, const std::string& itemID, int itemCount, int num, Action callback);
    void FlySoldier(Vector2 startUiPos, Vector2 endUiPos, const std::string& soldierID, int soldierCount, int num,
                    Action callback);
    void Fly(Vector2 startUiPos, Vector2 endUiPos, int itemIconID, int num, Action callback);
    std::shared_ptr<FlyItemData> GetData(const std::string& guidStr) const;

    // Sends a single icon. May throw when no icon can be supplied, which StartFlights handles.
    void Fly2(Vector2 start, Vector2 end, int itemIconID, const std::string& itemID, int itemCount, Action callback);
    // The callback may run before this returns or later, and may receive null when the template is
    // unusable.
    void GetFlyItemAsync(FlyItemCallback callback);
    Vector2 FindPointAround(Vector2 uiPos, float offsetX, float offsetY);
    void OnFlyComplete(FlyItem* flyItem);
    platform::engine::Vector3 Screen2World(Vector2 screenPos) const;

    // Tests: a fixed sequence of the flights' random draws.
    void SeedRandom(uint64_t seed) { random_.seed(seed); }
    // A new identifier in its usual 36-character hyphenated text form.
    std::string NewGuid();

private:
    void StartFlights(Vector2 start, Vector2 end, int itemIconID, const std::string& itemID, int itemCount, int num,
                      Action callback);
    void AbortFlights(const Action& callback);
    void OnTemplateArrived(platform::engine::SceneObject* item, const FlyItemCallback& callback);
    FlyItem* MakeCopy();
    void Launch(FlyItem* icon, Vector2 start, Vector2 end, int itemIconID, const std::string& itemID, int itemCount,
                Action callback);
    std::shared_ptr<platform::tween::Sequence> BuildItemFlight(platform::uikit::RectTransform* rect, Vector2 burst,
                                                               Vector2 end);
    std::shared_ptr<platform::tween::Sequence> BuildIconFlight(platform::uikit::RectTransform* rect, Vector2 start,
                                                               Vector2 burst, Vector2 end);
    static std::shared_ptr<platform::tween::Sequence> NewFlight(platform::uikit::RectTransform* rect);
    float Uniform(float from, float to);
    int WholeNumber(int from, int toExclusive);
    static void Stretch(platform::uikit::RectTransform* rect);

    // The source of every copy; shared ownership keeps the asset object alive as long as the
    // manager holds it.
    std::shared_ptr<platform::bundles::TemplateAsset> flyTemplate_;
    // Serves both flights and icon names. Making a new icon draws 16 bytes for its name, so seeded
    // flights repeat only if the same icons are new and reused.
    std::mt19937_64 random_{std::random_device{}()};
};
