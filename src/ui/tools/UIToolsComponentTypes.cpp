#include "ui/tools/UIToolsComponentTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/RectTransform.h"
#include "ui/assets/AtlasLoader.h"
#include "ui/text/TextInputLengthEx.h"
#include "ui/layout/UIDock.h"

using nlohmann::json;
using platform::engine::ComponentRegistry;
using platform::engine::TemplateContext;
using platform::uikit::RectTransform;

namespace {
using platform::engine::ReadValue;

void ReadInputField(platform::uikit::InputField& c, const json& f, TemplateContext&) {
    if (f.contains("characterLimit")) c.SetCharacterLimit(f["characterLimit"].get<int>());
    if (f.contains("text")) c.SetText(f["text"].get<std::string>());
}

void ReadDock(UIDock& c, const json& f, TemplateContext& ctx) {
    if (f.contains("type")) c.type = static_cast<DockType>(f["type"].get<int>());
    ReadValue(f, "normalOffsetWidth", c.normalOffsetWidth);
    ReadValue(f, "checkValue", c.checkValue);
    if (f.contains("safeRectTransform")) c.safeRectTransform = ctx.Resolve<RectTransform>(f["safeRectTransform"]);
    if (f.contains("dockGameObject")) c.dockGameObject = ctx.ResolveObject(f["dockGameObject"]);
    if (f.contains("evadeGameObjects"))
        for (const json& ref : f["evadeGameObjects"]) c.evadeGameObjects.emplace_back(ctx.Resolve<RectTransform>(ref));
}
}  // namespace

void UIToolsComponentTypes::Register() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register<platform::uikit::InputField>(
        "InputField", std::function<void(platform::uikit::InputField&, const json&, TemplateContext&)>(ReadInputField));
    registry.Register<TextInputLengthEx>(
        "TextInputLengthEx", std::function<void(TextInputLengthEx&, const json&, TemplateContext&)>(
                                 [](TextInputLengthEx& c, const json& f, TemplateContext&) { ReadValue(f, "autoTrim", c.autoTrim); }));
    registry.Register<UIDock>("UIDock", std::function<void(UIDock&, const json&, TemplateContext&)>(ReadDock));
    registry.Register<KDV::UI::AtlasLoader>(
        "AtlasLoader", std::function<void(KDV::UI::AtlasLoader&, const json&, TemplateContext&)>(
                           [](KDV::UI::AtlasLoader& c, const json& f, TemplateContext&) {
                               ReadValue(f, "atlasAssetNameFormat", c.atlasAssetNameFormat);
                           }));
}
