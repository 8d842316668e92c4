#pragma once
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace Core::Utils::Lightmap {

// Re-binds the stored baked cubemap to the reflection probe on the same object at run time.
class BakeReflectionProbe : public platform::engine::Component {
public:
    platform::engine::TexturePtr bakeTex;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("bakeTex", &BakeReflectionProbe::bakeTex, Template | Copy);
    }
    platform::engine::Ref<platform::engine::ReflectionProbe> probe;

    // Editor side: keeps the probe's current baked texture.
    void BindingBakeTex();

    void OnEnable() override;
};

}  // namespace Core::Utils::Lightmap
