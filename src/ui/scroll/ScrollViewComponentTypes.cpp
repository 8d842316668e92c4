#include "ui/scroll/ScrollViewComponentTypes.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "ui/scroll/ExpandCircularScrollView.h"
#include "ui/scroll/ExpandTipsCircularScrollView.h"
#include "ui/scroll/FlipPageCircularScrollView.h"
#include "ui/scroll/ScrollRectDynamicFPS.h"
#include "ui/scroll/ScrollRectExtend.h"
#include "ui/scroll/UICircularScrollView.h"

namespace CircularScrollView {

namespace {
using nlohmann::json;
using platform::engine::FieldList;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;

e_Direction Direction(const json& v) {
    if (v == 0 || v == "Horizontal") return e_Direction::Horizontal;
    if (v == 1 || v == "Vertical") return e_Direction::Vertical;
    throw TemplateError("field m_Direction has an unknown value: " + v.dump());
}

// The lists' fields are checked: an unknown key or a value of the wrong kind fails the template.
// The direction is named or numbered.
template <class V>
void RegisterList(const char* name) {
    typename FieldList<V>::Hooks hooks;
    hooks.Read("m_Direction", [](V& v, const json& f, TemplateContext&) { v.m_Direction = Direction(f); });
    FieldList<V>::Register(name, {.hooks = std::move(hooks), .options = {.checked = true}});
}
}  // namespace

void ScrollViewComponentTypes::Register() {
    RegisterList<UICircularScrollView>("UICircularScrollView");
    RegisterList<ExpandTipsCircularScrollView>("ExpandTipsCircularScrollView");
    RegisterList<ExpandCircularScrollView>("ExpandCircularScrollView");
    // The icon parent is named as an object; its transform is what the pager keeps.
    FieldList<FlipPageCircularScrollView>::Hooks pager;
    pager
        .Read("m_Direction",
              [](FlipPageCircularScrollView& v, const json& f, TemplateContext&) { v.m_Direction = Direction(f); })
        .Read("m_ObjNavigation", [](FlipPageCircularScrollView& v, const json& f, TemplateContext& ctx) {
            platform::engine::SceneObject* nav = ctx.ResolveObject(f);
            v.m_ObjNavigation = nav ? &nav->transform() : nullptr;
        });
    FieldList<FlipPageCircularScrollView>::Register("FlipPageCircularScrollView",
                                                    {.hooks = std::move(pager), .options = {.checked = true}});
    FieldList<ScrollRectExtend>::Register("ScrollRectExtend", {.hooks = {}, .options = {.checked = true}});
    // Carried by copies though it has nothing to set: it belongs to the scroll rect it sits beside.
    FieldList<ScrollRectDynamicFPS>::Register("ScrollRectDynamicFPS", {.hooks = {}, .options = {.copiedBare = true}});
}

}  // namespace CircularScrollView
