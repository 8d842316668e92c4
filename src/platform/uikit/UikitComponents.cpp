#include "platform/uikit/UikitComponents.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/templates/ComponentRegistry.h"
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

using engine::ComponentRegistry;
using engine::TemplateContext;
using engine::TemplateError;
using Json = nlohmann::json;

float Num(const Json& v, const char* name) {
    if (!v.is_number()) throw TemplateError(std::string("field ") + name + " is not a number");
    return v.get<float>();
}
bool Flag(const Json& v, const char* name) {
    if (!v.is_boolean()) throw TemplateError(std::string("field ") + name + " is not a boolean");
    return v.get<bool>();
}
engine::Vector2 Vec2(const Json& v, const char* name) {
    if (!v.is_array() || v.size() != 2) throw TemplateError(std::string("field ") + name + " is not [x, y]");
    return {Num(v[0], name), Num(v[1], name)};
}
engine::Vector3 Vec3(const Json& v, const char* name) {
    if (!v.is_array() || v.size() != 3) throw TemplateError(std::string("field ") + name + " is not [x, y, z]");
    return {Num(v[0], name), Num(v[1], name), Num(v[2], name)};
}
engine::Vector4 Vec4(const Json& v, const char* name) {
    if (!v.is_array() || v.size() != 4) throw TemplateError(std::string("field ") + name + " is not [a, b, c, d]");
    return {Num(v[0], name), Num(v[1], name), Num(v[2], name), Num(v[3], name)};
}
engine::Color Colour(const Json& v, const char* name) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        throw TemplateError(std::string("field ") + name + " is not [r, g, b, a]");
    return {Num(v[0], name), Num(v[1], name), Num(v[2], name), v.size() == 4 ? Num(v[3], name) : 1.0f};
}
// An enumeration by its value name or its number.
template <class E>
E Enum(const Json& v, const char* name, const std::vector<std::string>& names) {
    if (v.is_number_integer()) {
        const int i = v.get<int>();
        if (i >= 0 && i < static_cast<int>(names.size())) return static_cast<E>(i);
    } else if (v.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == v.get<std::string>()) return static_cast<E>(i);
    }
    throw TemplateError(std::string("field ") + name + " has an unknown value: " + v.dump());
}
RectOffset Padding(const Json& v) {
    const auto p = Vec4(v, "padding");
    return RectOffset{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z), static_cast<int>(p.w)};
}

// Calls fn(key, value) for each field; unknown keys are errors so typos do not go unseen.
template <class Fn>
void Fields(const Json& fields, const char* type, Fn&& fn) {
    if (fields.is_null()) return;
    if (!fields.is_object()) throw TemplateError(std::string(type) + " fields are not an object");
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!fn(it.key(), it.value())) throw TemplateError(std::string(type) + " has no field " + it.key());
}

const std::vector<std::string> kAnchors{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

bool GraphicField(Graphic& g, const std::string& k, const Json& v) {
    if (k == "color") g.SetColor(Colour(v, "color"));
    else if (k == "raycastTarget") g.SetRaycastTarget(Flag(v, "raycastTarget"));
    else if (k == "raycastPadding") g.raycastPadding = Vec4(v, "raycastPadding");
    else return false;
    return true;
}

bool LayoutField(LayoutGroup& g, const std::string& k, const Json& v) {
    if (k == "padding") g.padding = Padding(v);
    else if (k == "childAlignment") g.childAlignment = Enum<TextAnchor>(v, "childAlignment", kAnchors);
    else return false;
    return true;
}

void RegisterTransforms(ComponentRegistry& r) {
    r.Register(
        "RectTransform", [](engine::SceneObject& obj) -> engine::Component* { return EnsureRectTransform(&obj); },
        [](engine::Component& c, const Json& f, TemplateContext&) {
            auto& rt = static_cast<RectTransform&>(c);
            Fields(f, "RectTransform", [&](const std::string& k, const Json& v) {
                if (k == "anchorMin") rt.SetAnchorMin(Vec2(v, "anchorMin"));
                else if (k == "anchorMax") rt.SetAnchorMax(Vec2(v, "anchorMax"));
                else if (k == "pivot") rt.SetPivot(Vec2(v, "pivot"));
                else if (k == "sizeDelta") rt.SetSizeDelta(Vec2(v, "sizeDelta"));
                else if (k == "anchoredPosition") rt.SetAnchoredPosition(Vec2(v, "anchoredPosition"));
                else return false;
                return true;
            });
        });
}

void RegisterCanvas(ComponentRegistry& r) {
    r.Register<Canvas>(
        "Canvas",
        std::function<void(Canvas&, const Json&, TemplateContext&)>([](Canvas& c, const Json& f, TemplateContext& ctx) {
            Fields(f, "Canvas", [&](const std::string& k, const Json& v) {
                if (k == "renderMode")
                    c.SetRenderMode(
                        Enum<RenderMode>(v, "renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}));
                else if (k == "worldCamera") c.SetWorldCamera(ctx.Resolve<engine::Camera>(v));
                else if (k == "planeDistance") c.SetPlaneDistance(Num(v, "planeDistance"));
                else if (k == "overrideSorting") c.SetOverrideSorting(Flag(v, "overrideSorting"));
                else if (k == "sortingOrder") c.SetSortingOrder(static_cast<int>(Num(v, "sortingOrder")));
                else if (k == "additionalShaderChannels")
                    c.SetAdditionalShaderChannels(static_cast<int>(Num(v, "additionalShaderChannels")));
                else return false;
                return true;
            });
        }));
    r.Register<CanvasScaler>("CanvasScaler",
                             std::function<void(CanvasScaler&, const Json&, TemplateContext&)>(
                                 [](CanvasScaler& s, const Json& f, TemplateContext&) {
                                     Fields(f, "CanvasScaler", [&](const std::string& k, const Json& v) {
                                         if (k == "uiScaleMode")
                                             s.uiScaleMode = Enum<CanvasScaler::ScaleMode>(
                                                 v, "uiScaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"});
                                         else if (k == "referenceResolution")
                                             s.referenceResolution = Vec2(v, "referenceResolution");
                                         else if (k == "screenMatchMode")
                                             s.screenMatchMode = Enum<CanvasScaler::ScreenMatchMode>(
                                                 v, "screenMatchMode", {"MatchWidthOrHeight", "Expand", "Shrink"});
                                         else if (k == "matchWidthOrHeight")
                                             s.matchWidthOrHeight = Num(v, "matchWidthOrHeight");
                                         else if (k == "referencePixelsPerUnit")
                                             s.referencePixelsPerUnit = Num(v, "referencePixelsPerUnit");
                                         else if (k == "scaleFactor") s.scaleFactor = Num(v, "scaleFactor");
                                         else return false;
                                         return true;
                                     });
                                 }));
    r.Register<CanvasGroup>("CanvasGroup", std::function<void(CanvasGroup&, const Json&, TemplateContext&)>(
                                               [](CanvasGroup& g, const Json& f, TemplateContext&) {
                                                   Fields(f, "CanvasGroup", [&](const std::string& k, const Json& v) {
                                                       if (k == "alpha") g.SetAlpha(Num(v, "alpha"));
                                                       else if (k == "interactable")
                                                           g.interactable = Flag(v, "interactable");
                                                       else if (k == "blocksRaycasts")
                                                           g.blocksRaycasts = Flag(v, "blocksRaycasts");
                                                       else if (k == "ignoreParentGroups")
                                                           g.ignoreParentGroups = Flag(v, "ignoreParentGroups");
                                                       else return false;
                                                       return true;
                                                   });
                                               }));
    r.Register<RectMask2D>("RectMask2D", std::function<void(RectMask2D&, const Json&, TemplateContext&)>(
                                             [](RectMask2D& m, const Json& f, TemplateContext&) {
                                                 Fields(f, "RectMask2D", [&](const std::string& k, const Json& v) {
                                                     if (k != "padding") return false;
                                                     m.padding = Vec4(v, "padding");
                                                     return true;
                                                 });
                                             }));
    r.Register<GraphicRaycaster>("GraphicRaycaster");
    r.Register<EventSystem>("EventSystem", std::function<void(EventSystem&, const Json&, TemplateContext&)>(
                                               [](EventSystem& e, const Json& f, TemplateContext&) {
                                                   Fields(f, "EventSystem", [&](const std::string& k, const Json& v) {
                                                       if (k != "pixelDragThreshold") return false;
                                                       e.pixelDragThreshold = static_cast<int>(Num(v, k.c_str()));
                                                       return true;
                                                   });
                                               }));
}

void RegisterGraphics(ComponentRegistry& r) {
    r.Register<Image>(
        "Image",
        std::function<void(Image&, const Json&, TemplateContext&)>([](Image& g, const Json& f, TemplateContext&) {
            Fields(f, "Image", [&](const std::string& k, const Json& v) {
                if (GraphicField(g, k, v)) return true;
                if (k == "sprite") {
                    if (!v.is_null() && !v.is_string()) throw TemplateError("field sprite is not a name");
                    g.SetSprite(v.is_string() ? std::make_shared<Sprite>(v.get<std::string>(), engine::Rect{})
                                              : nullptr);
                } else if (k == "type")
                    g.SetType(Enum<Image::Type>(v, "type", {"Simple", "Sliced", "Tiled", "Filled"}));
                else if (k == "fillMethod")
                    g.SetFillMethod(Enum<Image::FillMethod>(
                        v, "fillMethod", {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}));
                else if (k == "fillOrigin") g.SetFillOrigin(static_cast<int>(Num(v, "fillOrigin")));
                else if (k == "fillClockwise") g.SetFillClockwise(Flag(v, "fillClockwise"));
                else if (k == "fillAmount") g.SetFillAmount(Num(v, "fillAmount"));
                else if (k == "preserveAspect") g.SetPreserveAspect(Flag(v, "preserveAspect"));
                else return false;
                return true;
            });
        }));
    r.Register<RawImage>("RawImage", std::function<void(RawImage&, const Json&, TemplateContext&)>(
                                         [](RawImage& g, const Json& f, TemplateContext&) {
                                             Fields(f, "RawImage", [&](const std::string& k, const Json& v) {
                                                 if (GraphicField(g, k, v)) return true;
                                                 if (k != "uvRect") return false;
                                                 const auto u = Vec4(v, "uvRect");
                                                 g.SetUvRect({u.x, u.y, u.z, u.w});
                                                 return true;
                                             });
                                         }));
    r.Register<Text>(
        "Text", std::function<void(Text&, const Json&, TemplateContext&)>([](Text& t, const Json& f, TemplateContext&) {
            Fields(f, "Text", [&](const std::string& k, const Json& v) {
                if (GraphicField(t, k, v)) return true;
                if (k == "text") {
                    if (!v.is_string()) throw TemplateError("field text is not a string");
                    t.SetText(v.get<std::string>());
                } else if (k == "fontSize") t.SetFontSize(static_cast<int>(Num(v, "fontSize")));
                else if (k == "alignment") t.SetAlignment(Enum<TextAnchor>(v, "alignment", kAnchors));
                else if (k == "supportRichText") t.SetSupportRichText(Flag(v, "supportRichText"));
                else if (k == "lineSpacing") t.SetLineSpacing(Num(v, "lineSpacing"));
                else if (k == "horizontalOverflow")
                    t.SetHorizontalOverflow(Enum<HorizontalWrapMode>(v, "horizontalOverflow", {"Wrap", "Overflow"}));
                else if (k == "verticalOverflow")
                    t.SetVerticalOverflow(Enum<VerticalWrapMode>(v, "verticalOverflow", {"Truncate", "Overflow"}));
                else return false;
                return true;
            });
        }));
}

void RegisterControls(ComponentRegistry& r) {
    r.Register<Button>("Button", std::function<void(Button&, const Json&, TemplateContext&)>(
                                     [](Button& b, const Json& f, TemplateContext& ctx) {
                                         Fields(f, "Button", [&](const std::string& k, const Json& v) {
                                             if (k == "interactable") b.SetInteractable(Flag(v, "interactable"));
                                             else if (k == "targetGraphic") b.SetTargetGraphic(ctx.Resolve<Graphic>(v));
                                             else return false;
                                             return true;
                                         });
                                     }));
    r.Register<Toggle>("Toggle", std::function<void(Toggle&, const Json&, TemplateContext&)>(
                                     [](Toggle& t, const Json& f, TemplateContext& ctx) {
                                         Fields(f, "Toggle", [&](const std::string& k, const Json& v) {
                                             if (k == "isOn") t.SetIsOnWithoutNotify(Flag(v, "isOn"));
                                             else if (k == "interactable") t.SetInteractable(Flag(v, "interactable"));
                                             else if (k == "targetGraphic") t.SetTargetGraphic(ctx.Resolve<Graphic>(v));
                                             else if (k == "graphic") t.SetGraphic(ctx.Resolve<Graphic>(v));
                                             else if (k == "deGraphic") t.SetDeGraphic(ctx.Resolve<Graphic>(v));
                                             else if (k == "group") t.SetGroup(ctx.Resolve<ToggleGroup>(v));
                                             else return false;
                                             return true;
                                         });
                                     }));
    r.Register<ToggleGroup>("ToggleGroup", std::function<void(ToggleGroup&, const Json&, TemplateContext&)>(
                                               [](ToggleGroup& g, const Json& f, TemplateContext&) {
                                                   Fields(f, "ToggleGroup", [&](const std::string& k, const Json& v) {
                                                       if (k != "allowSwitchOff") return false;
                                                       g.allowSwitchOff = Flag(v, "allowSwitchOff");
                                                       return true;
                                                   });
                                               }));
    r.Register<ScrollRect>("ScrollRect", std::function<void(ScrollRect&, const Json&, TemplateContext&)>(
                                             [](ScrollRect& s, const Json& f, TemplateContext& ctx) {
                                                 Fields(f, "ScrollRect", [&](const std::string& k, const Json& v) {
                                                     if (k == "content") s.SetContent(ctx.Resolve<RectTransform>(v));
                                                     else if (k == "viewport")
                                                         s.SetViewport(ctx.Resolve<RectTransform>(v));
                                                     else if (k == "horizontal") s.horizontal = Flag(v, "horizontal");
                                                     else if (k == "vertical") s.vertical = Flag(v, "vertical");
                                                     else if (k == "movementType")
                                                         s.movementType = Enum<ScrollRect::MovementType>(
                                                             v, "movementType", {"Unrestricted", "Elastic", "Clamped"});
                                                     else return false;
                                                     return true;
                                                 });
                                             }));
}

template <class G>
void RegisterLinearLayout(ComponentRegistry& r, const char* name) {
    r.Register<G>(name,
                  std::function<void(G&, const Json&, TemplateContext&)>([name](G& g, const Json& f, TemplateContext&) {
                      Fields(f, name, [&](const std::string& k, const Json& v) {
                          if (LayoutField(g, k, v)) return true;
                          if (k == "spacing") g.spacing = Num(v, "spacing");
                          else if (k == "childControlWidth") g.childControlWidth = Flag(v, "childControlWidth");
                          else if (k == "childControlHeight") g.childControlHeight = Flag(v, "childControlHeight");
                          else if (k == "childForceExpandWidth")
                              g.childForceExpandWidth = Flag(v, "childForceExpandWidth");
                          else if (k == "childForceExpandHeight")
                              g.childForceExpandHeight = Flag(v, "childForceExpandHeight");
                          else return false;
                          return true;
                      });
                  }));
}

void RegisterLayouts(ComponentRegistry& r) {
    RegisterLinearLayout<HorizontalLayoutGroup>(r, "HorizontalLayoutGroup");
    RegisterLinearLayout<VerticalLayoutGroup>(r, "VerticalLayoutGroup");
    r.Register<GridLayoutGroup>("GridLayoutGroup",
                                std::function<void(GridLayoutGroup&, const Json&, TemplateContext&)>(
                                    [](GridLayoutGroup& g, const Json& f, TemplateContext&) {
                                        Fields(f, "GridLayoutGroup", [&](const std::string& k, const Json& v) {
                                            if (LayoutField(g, k, v)) return true;
                                            if (k == "cellSize") g.cellSize = Vec2(v, "cellSize");
                                            else if (k == "spacing") g.spacing = Vec2(v, "spacing");
                                            else if (k == "constraint")
                                                g.constraint = Enum<GridLayoutGroup::Constraint>(
                                                    v, "constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"});
                                            else if (k == "constraintCount")
                                                g.constraintCount = static_cast<int>(Num(v, "constraintCount"));
                                            else return false;
                                            return true;
                                        });
                                    }));
    r.Register<ContentSizeFitter>(
        "ContentSizeFitter", std::function<void(ContentSizeFitter&, const Json&, TemplateContext&)>(
                                 [](ContentSizeFitter& c, const Json& f, TemplateContext&) {
                                     const std::vector<std::string> modes{"Unconstrained", "MinSize", "PreferredSize"};
                                     Fields(f, "ContentSizeFitter", [&](const std::string& k, const Json& v) {
                                         if (k == "horizontalFit")
                                             c.horizontalFit =
                                                 Enum<ContentSizeFitter::FitMode>(v, "horizontalFit", modes);
                                         else if (k == "verticalFit")
                                             c.verticalFit = Enum<ContentSizeFitter::FitMode>(v, "verticalFit", modes);
                                         else return false;
                                         return true;
                                     });
                                 }));
}

void RegisterEngineKinds(ComponentRegistry& r) {
    r.Register<engine::Camera>("Camera", std::function<void(engine::Camera&, const Json&, TemplateContext&)>(
                                             [](engine::Camera& c, const Json& f, TemplateContext&) {
                                                 Fields(f, "Camera", [&](const std::string& k, const Json& v) {
                                                     if (k == "orthographic")
                                                         c.SetOrthographic(Flag(v, "orthographic"));
                                                     else if (k == "orthographicSize")
                                                         c.SetOrthographicSize(Num(v, "orthographicSize"));
                                                     else if (k == "fieldOfView")
                                                         c.SetFieldOfView(Num(v, "fieldOfView"));
                                                     else if (k == "nearClipPlane")
                                                         c.SetNearClipPlane(Num(v, "nearClipPlane"));
                                                     else if (k == "farClipPlane")
                                                         c.SetFarClipPlane(Num(v, "farClipPlane"));
                                                     else if (k == "depth") c.SetDepth(Num(v, "depth"));
                                                     else if (k == "cullingMask")
                                                         c.SetCullingMask(static_cast<int>(Num(v, "cullingMask")));
                                                     else return false;
                                                     return true;
                                                 });
                                             }));
    r.Register<engine::BoxCollider>("BoxCollider",
                                    std::function<void(engine::BoxCollider&, const Json&, TemplateContext&)>(
                                        [](engine::BoxCollider& b, const Json& f, TemplateContext&) {
                                            Fields(f, "BoxCollider", [&](const std::string& k, const Json& v) {
                                                if (k == "center") b.center = Vec3(v, "center");
                                                else if (k == "size") b.size = Vec3(v, "size");
                                                else if (k == "isTrigger") b.isTrigger = Flag(v, "isTrigger");
                                                else return false;
                                                return true;
                                            });
                                        }));
    r.Register<engine::PlaneCollider>("PlaneCollider",
                                      std::function<void(engine::PlaneCollider&, const Json&, TemplateContext&)>(
                                          [](engine::PlaneCollider& p, const Json& f, TemplateContext&) {
                                              Fields(f, "PlaneCollider", [&](const std::string& k, const Json& v) {
                                                  if (k == "center") p.center = Vec3(v, "center");
                                                  else if (k == "normal") p.normal = Vec3(v, "normal");
                                                  else return false;
                                                  return true;
                                              });
                                          }));
}

}  // namespace

void UikitComponents::Register() {
    auto& r = ComponentRegistry::Instance();
    RegisterTransforms(r);
    RegisterCanvas(r);
    RegisterGraphics(r);
    RegisterControls(r);
    RegisterLayouts(r);
    RegisterUikitCopies();  // copied trees keep the toolkit's components
    RegisterEngineKinds(r);
}

}  // namespace platform::uikit
