/*
 * Builds a jagged path between two transforms and hands it to the line renderer on the same
 * object. Update times the redraws, and CollectLinPos fills the shared point list by recursion.
 * Awake has to run before Update, because it looks up the renderer.
 */
#include "world/effects/ChainLightning.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"

using platform::engine::Vector3;

void ChainLightning::Awake() {
    _lineRender = sceneObject()->GetComponent<platform::engine::LineRenderer>();
    _linePosList.clear();
}

void ChainLightning::Init(platform::engine::SceneObject* startObject, platform::engine::SceneObject* endObject,
                          float detailValue, float displacementValue, float noiseSpeedValue) {
    startPosition = startObject ? &startObject->transform() : nullptr;
    endPostion = endObject ? &endObject->transform() : nullptr;
    detail = detailValue;
    displacement = displacementValue;
    noiseSpeed = noiseSpeedValue;
}

float ChainLightning::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

void ChainLightning::Update() {
    curTime += platform::engine::Time::deltaTime();
    // The timer restarts at zero on each redraw; a noiseSpeed of 0 redraws every frame unless time
    // is stopped.
    if (platform::engine::Time::timeScale() == 0 || curTime < noiseSpeed) return;
    curTime = 0;
    _linePosList.clear();
    const auto* endTr = endPostion.Get();
    const auto* startTr = startPosition.Get();
    // A missing end falls back to the world origin, so the line is still drawn.
    const Vector3 end = endTr ? endTr->position() : Vector3(0, 0, 0);
    const Vector3 start = startTr ? startTr->position() : Vector3(0, 0, 0);
    CollectLinPos(start, end, displacement);
    // The recursion adds only the start of each piece, so the last point is added here, once.
    _linePosList.push_back(end);
    if (auto* line = _lineRender.Get()) line->SetPositions(_linePosList);
}

// With displacement 15 and detail 1, d runs 15, 7.5, 3.75, 1.875, 0.9375 and stops after four
// halvings: 16 pieces, or 17 points with the end.
void ChainLightning::CollectLinPos(const Vector3& start, const Vector3& end, float d) {
    // A detail of 0 or below would never stop halving: it draws the straight line instead.
    if (d < detail || detail <= 0) {
        _linePosList.push_back(start);
        return;
    }
    Vector3 mid = (start + end) * 0.5f;
    mid.x += (Random01() - 0.5f) * d;
    mid.y += (Random01() - 0.5f) * d;
    mid.z += (Random01() - 0.5f) * d;
    // The half next to the start goes first, which keeps the points in order along the line.
    CollectLinPos(start, mid, d / 2);
    CollectLinPos(mid, end, d / 2);
}
