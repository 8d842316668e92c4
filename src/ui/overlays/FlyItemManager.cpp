/*
 * Runs the fly-to icons from request to landing. A Fly call goes through StartFlights, which asks
 * for one icon per flight; GetFlyItemAsync reuses an idle icon, copies the template, or requests
 * the template first and continues when it arrives. Launch then records the icon's data under its
 * object name, resets it and starts a tween sequence, and OnFlyComplete makes it idle again. An
 * inactive object under the canvas is what counts as idle, so activation doubles as the pool's
 * bookkeeping. Work that finishes later holds the manager through a Ref and checks it before use.
 */
#include "ui/overlays/FlyItemManager.h"

#include <cstdio>
#include <stdexcept>

#include "assets/AssetManager.h"
#include "core/CRExtention.h"
#include "platform/bundles/TemplateAsset.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/LayerMask.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"
#include "ui/ServiceProbes.h"
#include "ui/UIGlobal.h"
#include "ui/objects/GameObjectExtention.h"
#include "ui/panels/UIManager.h"

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::tween::Ease;
using platform::tween::Tweens;
using platform::uikit::RectTransform;

namespace {
// Null for a null object and also for one whose transform is not a RectTransform, so callers need
// only one test.
RectTransform* RectOf(SceneObject* obj) { return obj ? dynamic_cast<RectTransform*>(&obj->transform()) : nullptr; }
float Distance(Vector2 a, Vector2 b) { return glm::length(b - a); }
}  // namespace

// Reuses the live manager, or builds a new one when none exists or the earlier one is gone. The
// canvas is created, stored and attached before Init runs, because Init stretches and sorts
// whatever `canvas` refers to.
FlyItemManager* FlyItemManager::Instance() {
    if (FlyItemManager* live = instance.Get()) return live;
    SceneObject* obj = SceneObject::Create("FlyItemManager");
    // The rectangle has to exist before Init, since RectOf would otherwise give null and Stretch
    // would do nothing.
    platform::uikit::EnsureRectTransform(obj);
    auto* manager = obj->AddComponent<FlyItemManager>();
    SceneObject* canvasObj = SceneObject::Create("Canvas");
    platform::uikit::EnsureRectTransform(canvasObj);
    manager->canvas = canvasObj->AddComponent<platform::uikit::Canvas>();
    canvasObj->transform().SetParent(&obj->transform(), false);
    GameObjectExtention::SetUIParent(obj, false);
    instance = manager;
    manager->Init();
    return manager;
}

void FlyItemManager::Init() {
    // MakeCopy later takes the layer for new icons from the canvas object, so this choice reaches
    // them too.
    CRExtention::SetLayer(sceneObject(), platform::engine::LayerMask::NameToLayer("UI"), true);
    Stretch(RectOf(sceneObject()));
    if (platform::uikit::Canvas* c = canvas.Get()) {
        Stretch(RectOf(c->sceneObject()));
        c->SetOverrideSorting(true);
        c->SetSortingOrder(kSortingOrder);
    }
}

// Anchors at opposite corners with zero offsets make the rectangle fill its parent and follow the
// parent's size.
void FlyItemManager::Stretch(RectTransform* rect) {
    if (!rect) return;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

void FlyItemManager::Fly(Vector2 startUiPos, Vector2 endUiPos, const std::string& itemID, int itemCount, int num,
                         Action callback) {
    StartFlights(startUiPos, endUiPos, kItemIconID, itemID, itemCount, num, std::move(callback));
}

void FlyItemManager::FlySoldier(Vector2 startUiPos, Vector2 endUiPos, const std::string& soldierID, int soldierCount,
                                int num, Action callback) {
    StartFlights(startUiPos, endUiPos, kSoldierIconID, soldierID, soldierCount, num, std::move(callback));
}

void FlyItemManager::Fly(Vector2 startUiPos, Vector2 endUiPos, int itemIconID, int num, Action callback) {
    // Other icons have no item behind them, so their record gets an empty id and a count of 0.
    StartFlights(startUiPos, endUiPos, itemIconID, "", 0, num, std::move(callback));
}

// Looks up by the icon object's name, which is the identifier MakeCopy gave it; an unknown name
// gives null. The record is shared, so a later flight of the same icon changes what the holder
// sees.
std::shared_ptr<FlyItemData> FlyItemManager::GetData(const std::string& guidStr) const {
    auto it = dic.find(guidStr);
    return it == dic.end() ? nullptr : it->second;
}

// Only the last icon carries the callback. A failure stops the call: every icon on the
// canvas goes at once and the callback still runs once.
void FlyItemManager::StartFlights(Vector2 start, Vector2 end, int itemIconID, const std::string& itemID, int itemCount,
                                  int num, Action callback) {
    // The frame rate is raised only if a governor already exists.
    if (DynamicFrameRate* governor = KDV::UI::FrameRateGovernorProbe::Existing())
        governor->SetForceHigh(kForceHighSeconds);
    // With num 3 the icon at i = 2 carries the callback. That is the last one started, not always
    // the last to land, as flight times are partly random. With num 0 or less nothing flies and
    // the callback does not run.
    for (int i = 0; i < num; ++i) {
        try {
            Fly2(start, end, itemIconID, itemID, itemCount, i == num - 1 ? callback : nullptr);
        } catch (const std::exception& e) {
            platform::engine::EngineLog::Exception(e.what());
            AbortFlights(callback);
            return;
        }
    }
}

// Clears every icon under the canvas, including those that earlier calls sent off, then runs the
// callback.
void FlyItemManager::AbortFlights(const Action& callback) {
    platform::uikit::Canvas* c = canvas.Get();
    if (c) {
        auto icons = c->sceneObject()->GetComponentsInChildren<FlyItem>(true);
        for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
            SceneObject* obj = (*it)->sceneObject();
            // The tween goes first so that it cannot go on moving a destroyed transform.
            Tweens::Kill(&obj->transform());
            // Immediate destruction means a callback that starts new flights does not meet these
            // icons in the search for idle ones.
            SceneObject::DestroyImmediate(obj);
        }
    }
    if (callback) callback();
}

void FlyItemManager::Fly2(Vector2 start, Vector2 end, int itemIconID, const std::string& itemID, int itemCount,
                          Action callback) {
    // The icon may come only after the template has loaded, by which time the manager may be gone,
    // hence the Ref instead of `this`.
    Ref<FlyItemManager> self = this;
    GetFlyItemAsync([self, start, end, itemIconID, itemID, itemCount, callback](FlyItem* icon) {
        if (FlyItemManager* manager = self.Get())
            manager->Launch(icon, start, end, itemIconID, itemID, itemCount, callback);
    });
}

// Tries three sources in order: an idle icon, a copy of the template, the template request. In the
// first two cases the callback runs before this returns, so Launch has already activated the icon
// when StartFlights asks for the next one, and the same icon is not given out twice.
void FlyItemManager::GetFlyItemAsync(FlyItemCallback callback) {
    platform::uikit::Canvas* c = canvas.Get();
    // Thrown rather than passed to the callback: StartFlights catches it and ends the whole call.
    if (!c) throw std::runtime_error("FlyItemManager: the icon canvas is gone");
    for (FlyItem* icon : c->sceneObject()->GetComponentsInChildren<FlyItem>(true)) {
        SceneObject* obj = icon->sceneObject();
        // An icon already on its way out at the end of the frame is not handed out again.
        if (obj->activeSelf() || obj->IsDestroying()) continue;
        Tweens::Kill(&obj->transform());
        callback(icon);
        return;
    }
    if (flyPb) {
        callback(MakeCopy());
        return;
    }
    KDV::UI::UIManager* manager = KDV::UI::UIManager::Instance();
    if (!manager) throw std::runtime_error("FlyItemManager: no panel manager");
    Ref<FlyItemManager> self = this;
    // Requests made before the first arrival are not merged. If five icons are asked for at once,
    // up to five objects arrive, and each arrival still yields one flight.
    manager->GetItemAsync(kFlyItemAsset, [self, callback](SceneObject* item) {
        if (FlyItemManager* m = self.Get()) {
            m->OnTemplateArrived(item, callback);
        } else if (item) {
            // Without a manager nobody would own the arriving object, so it is destroyed here.
            SceneObject::Destroy(item);
        }
    });
}

// The first object to arrive becomes the template; later ones are dropped. Every icon flies
// as a copy of the template.
void FlyItemManager::OnTemplateArrived(SceneObject* item, const FlyItemCallback& callback) {
    if (!flyPb) {
        FlyItem* pb = item ? item->GetComponent<FlyItem>() : nullptr;
        if (!pb) {
            platform::engine::EngineLog::Error(std::string("FlyItemManager: no FlyItem template from ") +
                                               kFlyItemAsset);
            if (item) SceneObject::Destroy(item);
            // A null icon takes the early exit in Launch, which runs the caller's callback without
            // a flight.
            callback(nullptr);
            return;
        }
        flyPb = pb;
        // Copies are made from this asset; `flyPb` serves as the sign that the template has
        // arrived.
        flyTemplate_ = KDV::Asset::AssetManager::UI_Item().GetData(kFlyItemAsset)->asset;
        // Parented to the manager and not to the canvas, so the inactive template is neither
        // picked as an idle icon nor counted or removed by OnFlyComplete.
        item->transform().SetParent(&transform(), false);
        GameObjectExtention::SetActiveEx(item, false);
    } else if (item) {
        SceneObject::Destroy(item);
    }
    FlyItem* copy = nullptr;
    // An arrival can come after StartFlights has returned, outside its try block. The failure is
    // therefore logged here and passed on as a null icon.
    try {
        copy = MakeCopy();
    } catch (const std::exception& e) {
        platform::engine::EngineLog::Exception(e.what());
    }
    callback(copy);
}

// Returns a new icon under the canvas or throws; it never returns null.
FlyItem* FlyItemManager::MakeCopy() {
    platform::uikit::Canvas* c = canvas.Get();
    if (!flyTemplate_ || flyTemplate_->IsDestroyed() || !c)
        throw std::runtime_error(std::string("FlyItemManager: the icon template is gone: ") + kFlyItemAsset);
    SceneObject* copy = flyTemplate_->Instantiate(&c->transform());
    FlyItem* icon = copy ? copy->GetComponent<FlyItem>() : nullptr;
    if (!icon) {
        // A copy without the component would stay on the canvas as a child that the icon search
        // cannot find.
        if (copy) SceneObject::DestroyImmediate(copy);
        throw std::runtime_error(std::string("FlyItemManager: no FlyItem on a copy of ") + kFlyItemAsset);
    }
    // The fresh name is the key into `dic`, so it must be unique and must stay unchanged while the
    // icon lives.
    copy->SetName(NewGuid());
    copy->SetLayer(c->sceneObject()->layer());
    return icon;
}

// An icon that could not be made still lets the call's callback run once.
void FlyItemManager::Launch(FlyItem* icon, Vector2 start, Vector2 end, int itemIconID, const std::string& itemID,
                            int itemCount, Action callback) {
    RectTransform* rect = icon ? RectOf(icon->sceneObject()) : nullptr;
    if (!rect) {
        if (callback) callback();
        return;
    }
    SceneObject* obj = icon->sceneObject();
    // A reference to the map slot, so the assignment below stores the new record. A reused icon
    // keeps its name and has its old record overwritten.
    auto& data = dic[obj->name()];
    if (!data) data = std::make_shared<FlyItemData>();
    data->itemIconID = itemIconID;
    data->itemID = itemID;
    data->itemCount = itemCount;

    // The record is filled before activation, so anything that reacts to activation can already
    // find it by name.
    GameObjectExtention::SetActiveEx(obj, true);
    // A reused icon still has the position, scale and tilt of its last flight, such as scale 0.8
    // after an item flight, so all three are reset.
    rect->SetAnchoredPosition(start);
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalEulerAngles({0, 0, 0});
    // A random point up to 200 units sideways and 100 units up or down from the start.
    const Vector2 burst = FindPointAround(start, 200, 100);
    auto flight = (itemIconID == kItemIconID || itemIconID == kSoldierIconID)
                      ? BuildItemFlight(rect, burst, end)
                      : BuildIconFlight(rect, start, burst, end);
    Ref<FlyItemManager> self = this;
    Ref<FlyItem> flying = icon;
    flight->OnComplete([self, flying, callback] {
        FlyItemManager* manager = self.Get();
        // The icon is made idle before the callback runs, so a new flight started there can reuse
        // it. The callback runs even if the manager or the icon is gone.
        if (manager && flying) manager->OnFlyComplete(flying.Get());
        if (callback) callback();
    });
}

// Pop to 1.3, then fly to the target while shrinking to 0.8; the burst point only sets the
// duration of the flight.
std::shared_ptr<platform::tween::Sequence> FlyItemManager::BuildItemFlight(RectTransform* rect, Vector2 burst,
                                                                           Vector2 end) {
    auto sequence = NewFlight(rect);
    // Distance over speed gives seconds: from a burst point (0, 0) to an end (600, 800) is 1000
    // units, so d is 1 and the whole sequence lasts 1.5 seconds with the pop.
    const float d = Distance(burst, end) / flySpeed;
    sequence->Append(Tweens::Scale(rect, 1.3f, 0.5f));
    auto move = Tweens::AnchorPos(rect, end, d);
    move->SetEase(Ease::OutCubic);
    sequence->Append(move);
    // Joined, not appended, so the shrinking runs alongside the move and both end together.
    sequence->Join(Tweens::Scale(rect, 0.8f, d));
    return sequence;
}

// Tilted, a dip below the start, out to the burst point, then a sideways curve to the target.
std::shared_ptr<platform::tween::Sequence> FlyItemManager::BuildIconFlight(RectTransform* rect, Vector2 start,
                                                                           Vector2 burst, Vector2 end) {
    rect->SetLocalEulerAngles({0, 0, static_cast<float>(WholeNumber(-70, 70))});
    // Burst lies at most 100 above the start, so its half share of 50 is cancelled by the 50 taken
    // off, and p1 is never above the start. Start (0, 0) and burst (100, 50) give p1 (50, -25).
    const Vector2 p1 = (start + burst) * 0.5f - Vector2{0, 50};
    // Burst (100, 50) and end (500, 450) have the middle (300, 250); the random shift puts p2 at
    // an x from 100 to 499 with y 250.
    const Vector2 p2 = (burst + end) * 0.5f + Vector2{static_cast<float>(WholeNumber(-200, 200)), 0};
    auto sequence = NewFlight(rect);
    auto leg = [&](Vector2 to, float seconds, Ease ease) {
        auto move = Tweens::AnchorPos(rect, to, seconds);
        move->SetEase(ease);
        sequence->Append(move);
    };
    leg(p1, Uniform(0.2f, 0.5f), Ease::InExpo);
    leg(burst, Uniform(0.6f, 0.8f), Ease::OutExpo);
    // The first two legs last a random time; this one and the next are timed by distance at
    // flySpeed.
    leg(p2, Distance(burst, p2) / flySpeed, Ease::InCubic);
    leg(end, Distance(p2, end) / flySpeed, Ease::OutCubic);
    return sequence;
}

std::shared_ptr<platform::tween::Sequence> FlyItemManager::NewFlight(RectTransform* rect) {
    auto sequence = Tweens::MakeSequence();
    // The rectangle is the icon's own transform, so the Tweens::Kill calls on that transform are
    // aimed at this sequence.
    sequence->SetTarget(rect);
    sequence->SetUpdate(false);
    return sequence;
}

Vector2 FlyItemManager::FindPointAround(Vector2 uiPos, float offsetX, float offsetY) {
    // Braced initialisers are evaluated left to right, so x is drawn before y and a seeded run
    // repeats.
    return {Uniform(uiPos.x - offsetX, uiPos.x + offsetX), Uniform(uiPos.y - offsetY, uiPos.y + offsetY)};
}

float FlyItemManager::Uniform(float from, float to) {
    // The distribution requires ordered bounds. Written as a negation, the test also catches NaN
    // and returns `from`.
    if (!(to > from)) return from;
    return std::uniform_real_distribution<float>(from, to)(random_);
}

int FlyItemManager::WholeNumber(int from, int toExclusive) {
    if (toExclusive <= from) return from;
    // The distribution includes both ends, hence the minus one: (-70, 70) yields -70 to 69.
    return std::uniform_int_distribution<int>(from, toExclusive - 1)(random_);
}

// The landed icon becomes reusable; past MAX_CELL_NUM objects every idle icon goes.
void FlyItemManager::OnFlyComplete(FlyItem* flyItem) {
    GameObjectExtention::SetActiveEx(flyItem->sceneObject(), false);
    platform::uikit::Canvas* c = canvas.Get();
    // Exactly 20 children are still kept; at 21 the idle ones go, including the icon that has just
    // landed. Icons in flight are active and stay.
    if (!c || c->transform().childCount() <= MAX_CELL_NUM) return;
    const auto children = c->transform().children();
    for (auto* child : children) {
        SceneObject* obj = child->sceneObject();
        if (!obj->activeSelf() && !obj->IsDestroying()) SceneObject::Destroy(obj);
    }
}

Vector3 FlyItemManager::Screen2World(Vector2 screenPos) const {
    Vector3 world{0, 0, 0};
    RectTransform* rect = RectOf(sceneObject());
    UIGlobal* root = UIGlobal::Existing();
    if (rect)
        platform::uikit::RectConversion::ScreenPointToWorldPointInRectangle(
            *rect, screenPos, root ? root->uiCamera.Get() : nullptr, world);
    // Stays (0, 0, 0) when the manager has no rectangle. Without a UI root the conversion is
    // called with a null camera.
    return world;
}

std::string FlyItemManager::NewGuid() {
    // The standard does not allow 8-bit types for this distribution, so bytes are drawn as 32-bit
    // values and narrowed.
    std::uniform_int_distribution<uint32_t> byte(0, 255);
    uint8_t b[16];
    for (auto& v : b) v = static_cast<uint8_t>(byte(random_));
    // Only the high four bits are replaced: 0xAB becomes 0x4B.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 36 characters plus the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}
