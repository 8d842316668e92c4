/*
 * Describes how the interface components, the camera and two colliders are read from template JSON
 * and copied, and registers them under their type names. The hook builders supply readers for
 * fields that need special treatment, such as enumerations, whole numbers and sprites, and
 * EachKind pairs those hooks with their types in one table. Register and RegisterCopies both walk
 * that table, the first for the template side and the second for the copiers. The copierElsewhere
 * flag of a registration tells a pass to leave the copier to other code.
 */
#include "platform/uikit/UikitComponents.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ObjectCopyMap.h"
#include "platform/engine/templates/FieldJson.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasScaler.h"
#include "platform/uikit/ContentSizeFitter.h"
#include "platform/uikit/EventSystem.h"
#include "platform/uikit/GraphicRaycaster.h"
#include "platform/uikit/GridLayoutGroup.h"
#include "platform/uikit/HorizontalOrVerticalLayoutGroup.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RawImage.h"
#include "platform/uikit/RectMask2D.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/Toggle.h"
#include "platform/uikit/ToggleGroup.h"
#include "platform/uikit/UikitCopies.h"

namespace platform::uikit {

namespace {

using engine::FieldJson;
using engine::FieldList;
using engine::TemplateContext;
using engine::TemplateError;
using Json = nlohmann::json;
using Names = std::vector<std::string>;

// Stores a read value through a setter or into a data member.
template <class C, class Set, class V>
void Assign(C& c, Set set, V value) {
    // For a data member pointer std::invoke yields a reference to the member, which is assigned;
    // otherwise the setter is called with the value. This lets the hooks below take either form.
    if constexpr (std::is_member_object_pointer_v<Set>) std::invoke(set, c) = std::move(value);
    else std::invoke(set, c, std::move(value));
}

// The toolkit's special template forms of a field.
template <class C>
class ToolkitHooks : public FieldList<C>::Hooks {
public:
    // A whole number may be given as any number (the fraction is dropped).
    template <class Set>
    ToolkitHooks& WholeNumber(const char* field, Set set) {
        // The lambda keeps the field pointer itself, not a copy of the characters, so pass a
        // string literal or something else that outlives the hooks.
        this->Read(field, [field, set](C& c, const Json& v, TemplateContext&) {
            float number = 0;
            FieldJson::Read(v, field, true, number);
            // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
            Assign(c, set, static_cast<int>(number));
        });
        return *this;
    }
    // An enumeration by its value name or its number.
    template <class E, class Set>
    ToolkitHooks& ByName(const char* field, Set set, Names names) {
        // The position of a name in the list is its enumeration value, so the names must follow
        // the numbering of E from 0 without gaps. The reader owns its list, since it runs long
        // after ByName has returned.
        this->Read(field, [field, set, names = std::move(names)](C& c, const Json& v, TemplateContext&) {
            if (v.is_number_integer()) {
                const int i = v.get<int>();
                // With the four image type names, 1 selects Sliced, while 4 or -1 falls through to
                // the error below. A number written with a fraction, even 1.0, is not an integer
                // to the JSON library and ends there too.
                if (i >= 0 && i < static_cast<int>(names.size())) return Assign(c, set, static_cast<E>(i));
            } else if (v.is_string()) {
                // Names must match exactly, including case.
                for (size_t i = 0; i < names.size(); ++i)
                    if (names[i] == v.get<std::string>()) return Assign(c, set, static_cast<E>(i));
            }
            throw TemplateError(std::string("field ") + field + " has an unknown value: " + v.dump());
        });
        return *this;
    }
};

// The toolkit's readers refuse unknown keys and name the field in type errors.
template <class C>
typename FieldList<C>::Registration Checked(const ToolkitHooks<C>& hooks = {}) {
    return {.hooks = hooks, .options = {.checked = true}};
}

// Same order as TextAnchor, because ByName casts the index: entry 4 is MiddleCenter in both. Text
// and the layout groups share this list.
const Names kAnchors{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                     "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

ToolkitHooks<Canvas> CanvasHooks() {
    ToolkitHooks<Canvas> canvas;
    canvas
        .ByName<RenderMode>("renderMode", &Canvas::SetRenderMode,
                            {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"})
        .WholeNumber("sortingOrder", &Canvas::SetSortingOrder)
        .WholeNumber("additionalShaderChannels", &Canvas::SetAdditionalShaderChannels);
    return canvas;
}

ToolkitHooks<CanvasScaler> ScalerHooks() {
    ToolkitHooks<CanvasScaler> scaler;
    scaler
        .ByName<CanvasScaler::ScaleMode>("uiScaleMode", &CanvasScaler::uiScaleMode,
                                         {"ConstantPixelSize", "ScaleWithScreenSize"})
        .ByName<CanvasScaler::ScreenMatchMode>("screenMatchMode", &CanvasScaler::screenMatchMode,
                                               {"MatchWidthOrHeight", "Expand", "Shrink"});
    return scaler;
}

ToolkitHooks<Image> ImageHooks() {
    ToolkitHooks<Image> image;
    // A string creates a new Sprite that carries the name and a default Rect; nothing is looked up
    // or loaded here. Null clears the sprite, and other JSON types are refused.
    image.Read("sprite", [](Image& g, const Json& v, TemplateContext&) {
        if (!v.is_null() && !v.is_string()) throw TemplateError("field sprite is not a name");
        g.SetSprite(v.is_string() ? std::make_shared<Sprite>(v.get<std::string>(), engine::Rect{}) : nullptr);
    });
    image.ByName<Image::Type>("type", &Image::SetType, {"Simple", "Sliced", "Tiled", "Filled"})
        .ByName<Image::FillMethod>("fillMethod", &Image::SetFillMethod,
                                   {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"})
        .WholeNumber("fillOrigin", &Image::SetFillOrigin);
    return image;
}

ToolkitHooks<Text> TextHooks() {
    ToolkitHooks<Text> text;
    text.WholeNumber("fontSize", &Text::SetFontSize)
        .ByName<TextAnchor>("alignment", &Text::SetAlignment, kAnchors)
        .ByName<HorizontalWrapMode>("horizontalOverflow", &Text::SetHorizontalOverflow, {"Wrap", "Overflow"})
        .ByName<VerticalWrapMode>("verticalOverflow", &Text::SetVerticalOverflow, {"Truncate", "Overflow"});
    return text;
}

ToolkitHooks<ScrollRect> ScrollHooks() {
    ToolkitHooks<ScrollRect> scroll;
    scroll.ByName<ScrollRect::MovementType>("movementType", &ScrollRect::movementType,
                                            {"Unrestricted", "Elastic", "Clamped"});
    scroll.Copy("viewport", [](const ScrollRect& from, ScrollRect& to, const engine::ObjectCopyMap& map) {
        // An unset viewport reads as the scroll rect's own rect: leave it unset.
        if (from.viewport() != &from.transform()) to.SetViewport(map.Map(from.viewport()));
    });
    return scroll;
}

// The padding ([left, right, top, bottom]) and the alignment every layout group reads.
template <class G>
ToolkitHooks<G> LayoutHooks() {
    ToolkitHooks<G> hooks;
    // The four numbers are read as a vector, so x, y, z and w stand for left, right, top and
    // bottom. Fractions are dropped: [4.8, 4, 2, 2] gives a left padding of 4.
    hooks.Read("padding", [](G& g, const Json& v, TemplateContext&) {
        engine::Vector4 p;
        FieldJson::Read(v, "padding", true, p);
        g.padding =
            RectOffset{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z), static_cast<int>(p.w)};
    });
    // The template keyword is required because the type of hooks depends on G; without it the
    // compiler would take the angle bracket for a less-than sign.
    hooks.template ByName<TextAnchor>("childAlignment", &G::childAlignment, kAnchors);
    return hooks;
}

ToolkitHooks<GridLayoutGroup> GridHooks() {
    // Starting from the shared layout hooks keeps the padding and childAlignment readers; the
    // grid's own fields are added to the same object.
    auto grid = LayoutHooks<GridLayoutGroup>();
    grid.ByName<GridLayoutGroup::Constraint>("constraint", &GridLayoutGroup::constraint,
                                             {"Flexible", "FixedColumnCount", "FixedRowCount"})
        .WholeNumber("constraintCount", &GridLayoutGroup::constraintCount);
    return grid;
}

ToolkitHooks<ContentSizeFitter> FitterHooks() {
    ToolkitHooks<ContentSizeFitter> fitter;
    // Both fields use the same modes, and each ByName call takes its own copy of the list.
    const Names modes{"Unconstrained", "MinSize", "PreferredSize"};
    fitter.ByName<ContentSizeFitter::FitMode>("horizontalFit", &ContentSizeFitter::horizontalFit, modes)
        .ByName<ContentSizeFitter::FitMode>("verticalFit", &ContentSizeFitter::verticalFit, modes);
    return fitter;
}

// Marks a registration so that RegisterCopies passes over it. It works on its own copy and returns
// that, so it can wrap a Checked call inside the table.
template <class R>
R EngineCopied(R how) {
    how.copierElsewhere = true;
    return how;
}

// An empty tag that carries a type as a function argument. The generic lambdas given to EachKind
// get C back through decltype(kind)::type, so no component has to be constructed.
template <class C>
struct Kind {
    using type = C;
};

// Every kind with its registration, as use(Kind<C>{}, typeName, registration).
template <class Use>
void EachKind(Use&& use) {
    // The factory goes through EnsureRectTransform, so a template that names this kind gets its
    // component from that call.
    use(Kind<RectTransform>{}, "RectTransform",
        FieldList<RectTransform>::Registration{
            .options = {.checked = true},
            .copierElsewhere = true,  // copied as the transform kind (RegisterUikitCopies)
            .factory = [](engine::SceneObject& obj) -> engine::Component* { return EnsureRectTransform(&obj); }});
    use(Kind<Canvas>{}, "Canvas", Checked(CanvasHooks()));
    use(Kind<CanvasScaler>{}, "CanvasScaler", Checked(ScalerHooks()));
    use(Kind<CanvasGroup>{}, "CanvasGroup", Checked<CanvasGroup>());
    use(Kind<RectMask2D>{}, "RectMask2D", Checked<RectMask2D>());
    // Its template fields were never read: any key is let through.
    use(Kind<GraphicRaycaster>{}, "GraphicRaycaster", FieldList<GraphicRaycaster>::Registration{});
    use(Kind<EventSystem>{}, "EventSystem",
        Checked(ToolkitHooks<EventSystem>().WholeNumber("pixelDragThreshold", &EventSystem::pixelDragThreshold)));
    use(Kind<Image>{}, "Image", Checked(ImageHooks()));
    use(Kind<RawImage>{}, "RawImage", Checked<RawImage>());
    use(Kind<Text>{}, "Text", Checked(TextHooks()));
    use(Kind<Button>{}, "Button", Checked<Button>());
    use(Kind<Toggle>{}, "Toggle", Checked<Toggle>());
    use(Kind<ToggleGroup>{}, "ToggleGroup", Checked<ToggleGroup>());
    use(Kind<ScrollRect>{}, "ScrollRect", Checked(ScrollHooks()));
    use(Kind<HorizontalLayoutGroup>{}, "HorizontalLayoutGroup", Checked(LayoutHooks<HorizontalLayoutGroup>()));
    use(Kind<VerticalLayoutGroup>{}, "VerticalLayoutGroup", Checked(LayoutHooks<VerticalLayoutGroup>()));
    use(Kind<GridLayoutGroup>{}, "GridLayoutGroup", Checked(GridHooks()));
    use(Kind<ContentSizeFitter>{}, "ContentSizeFitter", Checked(FitterHooks()));
    // The engine copies its own kinds, from the same descriptions.
    use(Kind<engine::Camera>{}, "Camera",
        EngineCopied(
            Checked(ToolkitHooks<engine::Camera>().WholeNumber("cullingMask", &engine::Camera::SetCullingMask))));
    use(Kind<engine::BoxCollider>{}, "BoxCollider", EngineCopied(Checked<engine::BoxCollider>()));
    use(Kind<engine::PlaneCollider>{}, "PlaneCollider", EngineCopied(Checked<engine::PlaneCollider>()));
}

}  // namespace

// Each registration is taken by value, so setting copierElsewhere here changes only this pass's
// copy. RegisterCopies walks a freshly built table and still sees the flags as EachKind wrote
// them.
void UikitComponents::Register() {
    EachKind([](auto kind, const char* typeName, auto how) {
        how.copierElsewhere = true;  // RegisterUikitCopies registers the copiers
        FieldList<typename decltype(kind)::type>::Register(typeName, std::move(how));
    });
    // This call has to stay: the loop above has turned copier registration off for all kinds,
    // including those that RegisterCopies handles.
    RegisterUikitCopies();
}

void UikitComponents::RegisterCopies() {
    EachKind([](auto kind, const char* typeName, const auto& how) {
        using C = typename decltype(kind)::type;
        // Skips RectTransform, Camera, BoxCollider and PlaneCollider, which EachKind marks as
        // copied by other code.
        if (how.copierElsewhere) return;
        auto described = FieldList<C>::Describe(typeName, how);
        // The description is built first because it decides whether a copier is needed: a kind
        // whose description does not report Copied() gets none.
        if (described->Copied()) FieldList<C>::RegisterCopier(described);
    });
}

}  // namespace platform::uikit
