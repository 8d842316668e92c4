#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace Game {

class Location;

// A figure walking a tile path on the city map, at walking or running speed; while running a
// route line from the goal back to the figure shrinks behind it. Main thread only.
class CityMapFarmer : public platform::engine::Component {
public:
    using Vector2 = platform::engine::Vector2;
    using EndCallback = std::function<void()>;

    static constexpr const char* kLineTemplate = "CityMap/Prefab/Farmer/Line.prefab";
    static constexpr float kArriveDistance = 0.1f;

    void Init(float tileWidth, float tileHeight, float walkSpeed, float runSpeed);
    // Throws std::runtime_error when the route line is wanted, loads synchronously and is missing.
    void SetPath(const std::vector<const Location*>& path, EndCallback endCallback, bool isRun);
    void BreakRun();

    void Awake() override;
    void OnDestroy() override;
    // One step of the walk; runs on the host's per-frame event.
    void OnFrame();

    float tileWidth = 0, tileHeight = 0, walkSpeed = 0, runSpeed = 0;

    // A walk under way, a route line and a camera found are run state: a copy starts idle.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("tileWidth", &CityMapFarmer::tileWidth, Template | Copy);
        d.Field("tileHeight", &CityMapFarmer::tileHeight, Template | Copy);
        d.Field("walkSpeed", &CityMapFarmer::walkSpeed, Template | Copy);
        d.Field("runSpeed", &CityMapFarmer::runSpeed, Template | Copy);
    }
    float moveSpeedTemp = 0;
    bool canMove = false;
    std::vector<Vector2> path;
    EndCallback pathEndCallback;
    int pathIndex = 0;
    int prevPathIndex = 0;
    bool showLine = false;
    platform::engine::Ref<platform::engine::LineRenderer> line;

private:
    void ShowLine();
    void AttachLine(platform::engine::SceneObject* lineObject);
    void DestroyLine();

    // Lets a line that arrives after the walker is gone see that it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    unsigned walkCount_ = 0;  // paths set so far: tells whether an end callback began another
};

}  // namespace Game
