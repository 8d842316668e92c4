/*
 * Lets scripts refresh or run the clip and read the material vector's name, handed over as a
 * std::string; the rectangles themselves stay on the host side.
 */
#include "ui/effects/RendererRectMask2D_lua.h"

#include "platform/script/ScriptEnv.h"
#include "ui/effects/RendererRectMask2D.h"

void BindRendererRectMask2D(platform::script::ScriptEnv& env) {
    env.BindClass<RendererRectMask2D>("RendererRectMask2D")
        .Base<platform::engine::Component>()
        .StaticProperty("CLIP_RECT", [] { return std::string(RendererRectMask2D::CLIP_RECT); })
        .Method("RefreshMaterialRect", &RendererRectMask2D::RefreshMaterialRect)
        .Method("PerformClipping", &RendererRectMask2D::PerformClipping);
}
