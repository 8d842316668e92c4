/*
 * Declares a component that recolours a model given from outside, which need not be the object it
 * sits on. Awake turns the model into a list of renderers, and ChangeModelColor works from that
 * list alone.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldUse.h"

// Tints a model: its main and emission colours on every material of its skinned meshes.
class ChangeModelColorComponent : public platform::engine::Component {
public:
    platform::engine::Ref<platform::engine::SceneObject> mModelGameObject;
    // Filled by Awake; a model assigned later has no effect until Awake's search is run again.
    std::vector<platform::engine::Ref<platform::engine::SkinnedMeshRenderer>> mSkinMeshs;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        // Only the model is described, as the renderer list is derived from it.
        d.Field("mModelGameObject", &ChangeModelColorComponent::mModelGameObject, Template | Copy);
    }

    static inline const std::string mainColor = "_Color";
    static inline const std::string emissionColor = "_EmissionColor";

    // Writes the same colour, alpha included, to both properties.
    void ChangeModelColor(const platform::engine::Color& color);

    void Awake() override;
};
