#include "ui/debug/DebugOptionComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "ui/debug/Option_BackToLogin.h"
#include "ui/debug/Option_CleanSandbox.h"
#include "ui/debug/Option_ExecuteLua.h"
#include "ui/debug/Option_ForceUpdateAsset.h"
#include "ui/debug/Option_GM.h"
#include "ui/debug/Option_GetId.h"
#include "ui/debug/Option_GuideTest.h"
#include "ui/debug/Option_Hierarchy.h"
#include "ui/debug/Option_IntranetMode.h"
#include "ui/debug/Option_Log.h"
#include "ui/debug/Option_Quality.h"
#include "ui/debug/Option_Resolution.h"
#include "ui/debug/Option_SetDeviceName.h"
#include "ui/debug/Option_SetLanguage.h"
#include "ui/debug/Option_SetVersion.h"
#include "ui/debug/Option_TargetFrameRate.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::Ref;
using platform::engine::TemplateContext;
using platform::uikit::Button;
using platform::uikit::InputField;
using platform::uikit::Slider;
using platform::uikit::Text;

namespace {
template <class T>
void ReadRef(const json& fields, const char* key, TemplateContext& ctx, Ref<T>& field) {
    if (fields.contains(key)) field = ctx.Resolve<T>(fields[key]);
}

void ReadObject(const json& fields, const char* key, TemplateContext& ctx,
                Ref<platform::engine::SceneObject>& field) {
    if (fields.contains(key)) field = ctx.ResolveObject(fields[key]);
}

using platform::engine::ReadValue;

// The entries' input fields and sliders, for toolkits that do not register them themselves.
void RegisterControlTypes(ComponentRegistry& registry) {
    if (!registry.Has("InputField"))
        registry.Register<InputField>("InputField", std::function<void(InputField&, const json&, TemplateContext&)>(
            [](InputField& field, const json& f, TemplateContext&) {
                if (f.contains("characterLimit")) field.SetCharacterLimit(f["characterLimit"].get<int>());
                if (f.contains("text")) field.SetText(f["text"].get<std::string>());
            }));
    if (!registry.Has("Slider"))
        registry.Register<Slider>("Slider", std::function<void(Slider&, const json&, TemplateContext&)>(
            [](Slider& slider, const json& f, TemplateContext&) {
                ReadValue(f, "minValue", slider.minValue);
                ReadValue(f, "maxValue", slider.maxValue);
                ReadValue(f, "wholeNumbers", slider.wholeNumbers);
                if (f.contains("value")) slider.SetValueWithoutNotify(f["value"].get<float>());
            }));
}

template <class T>
using Reader = std::function<void(T&, const json&, TemplateContext&)>;
}  // namespace

void DebugOptionComponentTypes::Register() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    RegisterControlTypes(registry);
    registry.Register<Option_BackToLogin>("Option_BackToLogin", Reader<Option_BackToLogin>(
        [](Option_BackToLogin& o, const json& f, TemplateContext& c) { ReadRef(f, "button", c, o.button); }));
    registry.Register<Option_CleanSandbox>("Option_CleanSandbox", Reader<Option_CleanSandbox>(
        [](Option_CleanSandbox& o, const json& f, TemplateContext& c) { ReadRef(f, "cleanButton", c, o.cleanButton); }));
    registry.Register<Option_ExecuteLua>("Option_ExecuteLua", Reader<Option_ExecuteLua>(
        [](Option_ExecuteLua& o, const json& f, TemplateContext& c) {
            ReadRef(f, "inputField", c, o.inputField);
            ReadRef(f, "button", c, o.button);
        }));
    registry.Register<Option_ForceUpdateAsset>("Option_ForceUpdateAsset", Reader<Option_ForceUpdateAsset>(
        [](Option_ForceUpdateAsset& o, const json& f, TemplateContext& c) {
            ReadRef(f, "currentValue", c, o.currentValue);
            ReadRef(f, "openButton", c, o.openButton);
            ReadRef(f, "inputField", c, o.inputField);
        }));
    registry.Register<Option_GM>("Option_GM", Reader<Option_GM>(
        [](Option_GM& o, const json& f, TemplateContext& c) { ReadRef(f, "gmButton", c, o.gmButton); }));
    registry.Register<Option_GetId>("Option_GetId", Reader<Option_GetId>(
        [](Option_GetId& o, const json& f, TemplateContext& c) {
            ReadRef(f, "account", c, o.account);
            ReadRef(f, "gameUid", c, o.gameUid);
        }));
    registry.Register<Option_GuideTest>("Option_GuideTest", Reader<Option_GuideTest>(
        [](Option_GuideTest& o, const json& f, TemplateContext& c) {
            ReadRef(f, "inputField", c, o.inputField);
            ReadRef(f, "button", c, o.button);
        }));
    registry.Register<Option_Hierarchy>("Option_Hierarchy", Reader<Option_Hierarchy>(
        [](Option_Hierarchy& o, const json& f, TemplateContext& c) {
            ReadRef(f, "hierarchyButton", c, o.hierarchyButton);
        }));
    registry.Register<Option_IntranetMode>("Option_IntranetMode", Reader<Option_IntranetMode>(
        [](Option_IntranetMode& o, const json& f, TemplateContext& c) {
            ReadRef(f, "currentValue", c, o.currentValue);
            ReadRef(f, "openButton", c, o.openButton);
            ReadRef(f, "closeButton", c, o.closeButton);
        }));
    registry.Register<Option_Log>("Option_Log", Reader<Option_Log>(
        [](Option_Log& o, const json& f, TemplateContext& c) {
            ReadRef(f, "openButton", c, o.openButton);
            ReadRef(f, "closeButton", c, o.closeButton);
        }));
    registry.Register<Option_Quality>("Option_Quality", Reader<Option_Quality>(
        [](Option_Quality& o, const json& f, TemplateContext& c) {
            ReadRef(f, "currentQuality", c, o.currentQuality);
            ReadRef(f, "decreaseButton", c, o.decreaseButton);
            ReadRef(f, "increaseButton", c, o.increaseButton);
        }));
    registry.Register<Option_Resolution>("Option_Resolution", Reader<Option_Resolution>(
        [](Option_Resolution& o, const json& f, TemplateContext& c) {
            ReadRef(f, "currentResolution", c, o.currentResolution);
            ReadRef(f, "decreaseButton", c, o.decreaseButton);
            ReadRef(f, "increaseButton", c, o.increaseButton);
            ReadValue(f, "widthDelta", o.widthDelta);
            ReadValue(f, "heightDelta", o.heightDelta);
        }));
    registry.Register<Option_SetDeviceName>("Option_SetDeviceName", Reader<Option_SetDeviceName>(
        [](Option_SetDeviceName& o, const json& f, TemplateContext& c) {
            ReadRef(f, "inputField", c, o.inputField);
            ReadRef(f, "button", c, o.button);
        }));
    registry.Register<Option_SetLanguage>("Option_SetLanguage", Reader<Option_SetLanguage>(
        [](Option_SetLanguage& o, const json& f, TemplateContext& c) { ReadRef(f, "button", c, o.button); }));
    registry.Register<Option_SetVersion>("Option_SetVersion", Reader<Option_SetVersion>(
        [](Option_SetVersion& o, const json& f, TemplateContext& c) {
            ReadRef(f, "inputField", c, o.inputField);
            ReadRef(f, "button", c, o.button);
            ReadObject(f, "gmOption", c, o.gmOption);
            ReadObject(f, "hierarchyOption", c, o.hierarchyOption);
            ReadObject(f, "cleanSandboxOption", c, o.cleanSandboxOption);
        }));
    registry.Register<Option_TargetFrameRate>("Option_TargetFrameRate", Reader<Option_TargetFrameRate>(
        [](Option_TargetFrameRate& o, const json& f, TemplateContext& c) {
            ReadRef(f, "currentRate", c, o.currentRate);
            ReadRef(f, "slider", c, o.slider);
        }));
}
