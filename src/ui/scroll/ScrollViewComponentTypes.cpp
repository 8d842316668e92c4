#include "ui/scroll/ScrollViewComponentTypes.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "ui/scroll/ExpandCircularScrollView.h"
#include "ui/scroll/ExpandTipsCircularScrollView.h"
#include "ui/scroll/FlipPageCircularScrollView.h"
#include "ui/scroll/UICircularScrollView.h"
#include "ui/scroll/ScrollRectDynamicFPS.h"
#include "ui/scroll/ScrollRectExtend.h"

namespace CircularScrollView {

namespace {
using nlohmann::json;
using platform::engine::TemplateContext;
using platform::engine::TemplateError;

float Num(const json& v, const std::string& key) {
    if (!v.is_number()) throw TemplateError("field " + key + " is not a number");
    return v.get<float>();
}
int Int(const json& v, const std::string& key) {
    if (!v.is_number_integer()) throw TemplateError("field " + key + " is not a whole number");
    return v.get<int>();
}
bool Flag(const json& v, const std::string& key) {
    if (!v.is_boolean()) throw TemplateError("field " + key + " is not true or false");
    return v.get<bool>();
}
e_Direction Direction(const json& v) {
    if (v == 0 || v == "Horizontal") return e_Direction::Horizontal;
    if (v == 1 || v == "Vertical") return e_Direction::Vertical;
    throw TemplateError("field m_Direction has an unknown value: " + v.dump());
}

// Calls read(key, value) for each field; a key nobody reads is an error, so typos show.
template <class Read>
void Fields(const json& fields, const char* type, Read&& read) {
    if (fields.is_null()) return;
    if (!fields.is_object()) throw TemplateError(std::string(type) + " fields are not an object");
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!read(it.key(), it.value())) throw TemplateError(std::string(type) + " has no field " + it.key());
}

bool ListField(UICircularScrollView& v, const std::string& k, const json& f, TemplateContext& ctx) {
    if (k == "m_PointingFirstArrow") v.m_PointingFirstArrow = ctx.ResolveObject(f);
    else if (k == "m_PointingEndArrow") v.m_PointingEndArrow = ctx.ResolveObject(f);
    else if (k == "m_Direction") v.m_Direction = Direction(f);
    else if (k == "m_Row") v.m_Row = Int(f, k);
    else if (k == "m_RowSpacing") v.m_RowSpacing = Num(f, k);
    else if (k == "m_Spacing") v.m_Spacing = Num(f, k);
    else if (k == "m_CellGameObject") v.m_CellGameObject = ctx.ResolveObject(f);
    else return false;
    return true;
}

bool PagerField(FlipPageCircularScrollView& v, const std::string& k, const json& f, TemplateContext& ctx) {
    if (k == "m_OnePageCount") v.m_OnePageCount = Int(f, k);
    else if (k == "m_SlideSpeed") v.m_SlideSpeed = Num(f, k);
    else if (k == "m_IsMaxRange") v.m_IsMaxRange = Flag(f, k);
    else if (k == "m_IsOpenNavIcon") v.m_IsOpenNavIcon = Flag(f, k);
    else if (k == "m_IconSize") v.m_IconSize = Num(f, k);
    else if (k == "m_IconSpacing") v.m_IconSpacing = Num(f, k);
    else if (k == "m_ObjNavigation") {
        platform::engine::SceneObject* nav = ctx.ResolveObject(f);
        v.m_ObjNavigation = nav ? &nav->transform() : nullptr;
    }
    else if (k == "flipThresholdOffset") v.flipThresholdOffset = Num(f, k);
    else if (k == "m_NowIndex") v.m_NowIndex = Int(f, k);
    else return ListField(v, k, f, ctx);
    return true;
}

bool GroupField(ExpandCircularScrollView& v, const std::string& k, const json& f, TemplateContext& ctx) {
    if (k == "m_ExpandButton") v.m_ExpandButton = ctx.ResolveObject(f);
    else if (k == "m_BackgroundMargin") v.m_BackgroundMargin = Num(f, k);
    else if (k == "m_IsExpand") v.m_IsExpand = Flag(f, k);
    else if (k == "m_ExpandSpacing") v.m_ExpandSpacing = Num(f, k);
    else if (k == "m_StartOffset") v.m_StartOffset = Num(f, k);
    else if (k == "foldDefaultCount") v.foldDefaultCount = Int(f, k);
    else return ListField(v, k, f, ctx);
    return true;
}

template <class T>
using Reader = std::function<void(T&, const json&, TemplateContext&)>;
}  // namespace

void ScrollViewComponentTypes::Register() {
    auto& registry = platform::engine::ComponentRegistry::Instance();
    registry.Register<UICircularScrollView>(
        "UICircularScrollView", Reader<UICircularScrollView>([](UICircularScrollView& v, const json& f, TemplateContext& ctx) {
            Fields(f, "UICircularScrollView", [&](const std::string& k, const json& x) { return ListField(v, k, x, ctx); });
        }));
    registry.Register<ExpandTipsCircularScrollView>(
        "ExpandTipsCircularScrollView",
        Reader<ExpandTipsCircularScrollView>([](ExpandTipsCircularScrollView& v, const json& f, TemplateContext& ctx) {
            Fields(f, "ExpandTipsCircularScrollView", [&](const std::string& k, const json& x) { return ListField(v, k, x, ctx); });
        }));
    registry.Register<FlipPageCircularScrollView>(
        "FlipPageCircularScrollView",
        Reader<FlipPageCircularScrollView>([](FlipPageCircularScrollView& v, const json& f, TemplateContext& ctx) {
            Fields(f, "FlipPageCircularScrollView", [&](const std::string& k, const json& x) { return PagerField(v, k, x, ctx); });
        }));
    registry.Register<ExpandCircularScrollView>(
        "ExpandCircularScrollView",
        Reader<ExpandCircularScrollView>([](ExpandCircularScrollView& v, const json& f, TemplateContext& ctx) {
            Fields(f, "ExpandCircularScrollView", [&](const std::string& k, const json& x) { return GroupField(v, k, x, ctx); });
        }));
    registry.Register<ScrollRectExtend>(
        "ScrollRectExtend", Reader<ScrollRectExtend>([](ScrollRectExtend& e, const json& f, TemplateContext& ctx) {
            Fields(f, "ScrollRectExtend", [&](const std::string& k, const json& x) {
                if (k == "m_dragableCheck") e.m_dragableCheck = Flag(x, k);
                else if (k == "m_autoAlignment") e.m_autoAlignment = Flag(x, k);
                else if (k == "parentScrollRect") e.parentScrollRect = ctx.Resolve<platform::uikit::ScrollRect>(x);
                else return false;
                return true;
            });
        }));
    registry.Register<ScrollRectDynamicFPS>("ScrollRectDynamicFPS");
}

}  // namespace CircularScrollView
