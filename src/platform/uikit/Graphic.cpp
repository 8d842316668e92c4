/*
 * Builds the vertices of a canvas graphic on demand and tests whether a point hits it. The setters
 * for colour and material only mark their part dirty when the value changes; the next vertices()
 * call runs Rebuild, which fills vertexHelper_ through OnPopulateMesh, lets the mesh modifiers
 * alter it and writes the stream to vertices_. Raycast converts a screen point to local space and
 * leaves the decision to the virtual RaycastAt.
 */
#include "platform/uikit/Graphic.h"

#include "platform/engine/render/DefaultTextures.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/MeshModifier.h"
#include "platform/uikit/RaycastFilter.h"
#include "platform/uikit/RectConversion.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/VertexHelper.h"

namespace platform::uikit {

void Graphic::SetColor(const engine::Color& c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

engine::MaterialPtr Graphic::material() const {
    // Shared by the graphics that have no material of their own, so a change to this instance
    // shows on them all.
    static const auto defaultMaterial = std::make_shared<engine::Material>("UI/Default", "Default UI Material");
    return material_ ? material_ : defaultMaterial;
}

void Graphic::SetMaterial(engine::MaterialPtr m) {
    if (m == material_) return;
    material_ = std::move(m);
    SetMaterialDirty();
}

engine::TexturePtr Graphic::mainTexture() const { return engine::DefaultTextures::White(); }

Canvas* Graphic::canvas() const { return sceneObject()->GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

const std::vector<UIVertex>& Graphic::vertices() {
    if (verticesDirty_) Rebuild();
    return vertices_;
}

void Graphic::Rebuild() {
    VertexHelper& vh = vertexHelper_;
    vh.Clear();
    OnPopulateMesh(vh);
    // Modifiers run one after another on the same helper, so each works on the mesh the one before
    // it left.
    for (auto* modifier : sceneObject()->GetComponents<MeshModifier>())
        if (modifier->enabled()) modifier->ModifyMesh(vh);
    vh.GetUIVertexStream(vertices_);
    verticesDirty_ = false;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    AddQuad(vh, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()});
}

void Graphic::AddQuad(VertexHelper& vh, engine::Vector2 min, engine::Vector2 max, engine::Vector2 uvMin,
                      engine::Vector2 uvMax) const {
    const auto c = engine::Color32::From(color_);
    // Corners run lower left, upper left, upper right, lower right, with the uvs in step. The
    // colour is baked into the vertices, which is why SetColor has to mark them dirty.
    vh.AddUIVertexQuad({UIVertex{.position = {min.x, min.y, 0}, .color = c, .uv0 = {uvMin.x, uvMin.y}},
                        UIVertex{.position = {min.x, max.y, 0}, .color = c, .uv0 = {uvMin.x, uvMax.y}},
                        UIVertex{.position = {max.x, max.y, 0}, .color = c, .uv0 = {uvMax.x, uvMax.y}},
                        UIVertex{.position = {max.x, min.y, 0}, .color = c, .uv0 = {uvMax.x, uvMin.y}}});
}

bool Graphic::Raycast(engine::Vector2 screenPoint, engine::Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    engine::Vector2 local;
    if (!rt || !RectConversion::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) return false;
    return RaycastAt(local, screenPoint, eventCamera);
}

bool Graphic::RaycastAt(engine::Vector2 p, engine::Vector2 screenPoint, engine::Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Rect r = rt->rect();
    // Points on the edge count as inside. For a rect from x 0 to 100, a left padding of 10 and a
    // right padding of 20 leave 10 to 80; a left padding of -10 would accept points from -10.
    if (p.x < r.xMin() + raycastPadding.x || p.y < r.yMin() + raycastPadding.y || p.x > r.xMax() - raycastPadding.z ||
        p.y > r.yMax() - raycastPadding.w)
        return false;
    // One refusal from an enabled filter, here or on an ancestor up to the root, is enough to lose
    // the hit.
    for (const engine::Transform* t = rt; t; t = t->parent())
        for (const auto& c : t->sceneObject()->components())
            if (auto* filter = dynamic_cast<RaycastFilter*>(c.get()); filter && c->isActiveAndEnabled())
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    return true;
}

}  // namespace platform::uikit

namespace platform::uikit {
void Graphic::Awake() { EnsureRectTransform(sceneObject()); }
}  // namespace platform::uikit
