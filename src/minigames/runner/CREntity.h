#pragma once
#include <string>
#include <vector>

#include "core/events/Delegate.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

class GPUSkinningPlayerMono;
namespace platform::engine {
class Transform;
}

namespace CR {

class CollisionHandler;

// A runner scene object the scripts drive: moves toward a point on the ground plane, reports
// trigger contacts by tag through its relay and plays its baked animations.
class Entity : public platform::engine::Component {
public:
    // Nothing set in templates: an entity is set up at run time.
    template <class D>
    static void DescribeFields(D&) {}

    using Callback = Delegate<>;
    using ContactAct = Delegate<int, int>;

    platform::engine::Ref<CollisionHandler> mCollisionHandler;
    platform::engine::Ref<platform::engine::Transform> mRoot;
    std::vector<platform::engine::Ref<GPUSkinningPlayerMono>> mPlayers;
    int mID = 0;
    bool mMoving = false;
    platform::engine::Vector3 mMoveDest{0, 0, 0};
    float mMoveSpeed = 0;
    Callback mMoveCompleteCallback;

    int ID() const { return mID; }
    void SetID(int id) { mID = id; }

    virtual void OnAwake();
    virtual void OnUpdate();
    virtual void OnFixedUpdate() {}
    virtual void Prepare();
    virtual void Release();
    virtual void InitScale(float scale);
    virtual void InitPosition(float x, float y, float z, bool forward);
    virtual void SetPosition(float x, float z);
    virtual void SetRoot(platform::engine::Transform* root, float offsetX, float offsetZ);
    virtual void ClearRoot();
    virtual void StartMove(float x, float z, float speed, Callback onArrive);
    virtual void StopMove();

    void SetData(int id, int tag);
    void RegisterCollideData(int collideTags, ContactAct enter, ContactAct exit);
    void ClearCollideData();
    void SetCollideEnable(bool enable);
    void SetColliderSize(float x, float z);
    void PlayAnimation(const std::string& animName, float normalizedTime);
    void PlayAnimationQueue(const std::string& animNames, bool loop);

    void Awake() override { OnAwake(); }
    void Update() override { OnUpdate(); }

protected:
    void ProcessMove();
    void CollectPlayers();
};

}  // namespace CR
