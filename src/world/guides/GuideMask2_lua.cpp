/*
 * Registers GuideMask2 with the script environment under the name KDV.UI.GuideMask2. The functions
 * are thin lambdas that pass their arguments on in the same order, so any state stays in
 * GuideMask2 itself. The path constant goes out through a getter that builds a std::string on each
 * read.
 */
#include "platform/engine/scene/Transform.h"
#include "platform/script/ScriptEnv.h"
#include "world/guides/GuideBindings_lua.h"
#include "world/guides/GuideMask2.h"

namespace KDV::UI {

void BindGuideMask2(platform::script::ScriptEnv& env) {
    using G = GuideMask2;
    env.BindClass<G>("KDV.UI.GuideMask2")
        .StaticProperty("path", [] { return std::string(G::path); })
        .StaticFunction("ShowGuideCircleMask",
                        [](platform::engine::Transform* node, float radius, float alpha, int direction) {
                            G::ShowGuideCircleMask(node, radius, alpha, direction);
                        })
        .StaticFunction("ShowGuideRectMask",
                        [](platform::engine::Transform* node, float width, float height, float alpha, int direction) {
                            G::ShowGuideRectMask(node, width, height, alpha, direction);
                        })
        .StaticFunction("IsGuideMaskShowed", [] { return G::IsGuideMaskShowed(); })
        .StaticFunction("DestroyGuideMask", [] { G::DestroyGuideMask(); });
}

}  // namespace KDV::UI
