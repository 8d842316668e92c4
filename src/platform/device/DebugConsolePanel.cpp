/*
 * Builds and tears down the debug console panel, a scene object with the options tab instantiated
 * under it. The per-engine service holds references to both; Open sets them once the build has
 * succeeded, the queries read them, and DestroyPanel clears them.
 */
#include "platform/device/DebugConsolePanel.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Resources.h"

namespace platform::device {

DebugConsolePanel& DebugConsolePanel::Current() { return engine::EngineService<DebugConsolePanel>::Get(); }

engine::SceneObject* DebugConsolePanel::Open(const engine::Template& optionsTemplate) {
    // The old panel goes before the template is tried, so a failed build leaves no console open.
    DestroyPanel();
    DebugConsolePanel& console = Current();
    engine::SceneObject* panel = engine::SceneObject::Create(kPanelName);
    engine::SceneObject::DontDestroyOnLoad(panel);
    engine::SceneObject* tab = optionsTemplate.Instantiate(&panel->transform());
    // The references are not set yet, so dropping the half-built panel here is enough for IsOpen
    // to stay false.
    if (!tab) {
        engine::SceneObject::DestroyImmediate(panel);
        return nullptr;
    }
    tab->SetName(kOptionsTabName);
    console.panel_ = panel;
    console.optionsTab_ = tab;
    return panel;
}

engine::SceneObject* DebugConsolePanel::OpenFromResources() {
    std::shared_ptr<engine::Template> options = engine::Resources::LoadTemplate(kOptionsTemplateResource);
    // Returns before Open is reached, so a missing template leaves a panel that is already open
    // untouched.
    if (!options) {
        engine::EngineLog::Error(std::string("Debug console: no options template ") + kOptionsTemplateResource);
        return nullptr;
    }
    return Open(*options);
}

bool DebugConsolePanel::IsOpen() { return panel() != nullptr; }

engine::SceneObject* DebugConsolePanel::panel() {
    // With no service found there is no panel, so the queries answer null instead of failing.
    DebugConsolePanel* console = engine::EngineService<DebugConsolePanel>::Find();
    return console ? console->panel_.Get() : nullptr;
}

engine::SceneObject* DebugConsolePanel::optionsTab() {
    DebugConsolePanel* console = engine::EngineService<DebugConsolePanel>::Find();
    return console ? console->optionsTab_.Get() : nullptr;
}

void DebugConsolePanel::DestroyPanel() {
    engine::SceneObject* open = panel();
    if (!open) return;
    // Cleared before Destroy because the object lives on until the end of the frame; otherwise
    // IsOpen would still report true, and a second DestroyPanel in that frame would destroy it
    // again.
    Current().panel_ = nullptr;
    Current().optionsTab_ = nullptr;
    engine::SceneObject::Destroy(open);
}

}  // namespace platform::device
