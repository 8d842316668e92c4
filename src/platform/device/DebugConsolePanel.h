#pragma once
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/Template.h"

namespace platform::device {

// The debug console's panel. Opening builds a fresh panel with its options tab from the
// options template (its entries' components bind themselves on their first frame); closing
// destroys the panel, and with it everything the entries changed on it. Per engine; main thread.
class DebugConsolePanel {
public:
    static constexpr engine::TickPhase kTickPhase = engine::TickPhase::BeforeUpdate;
    void Tick() {}

    static constexpr const char* kPanelName = "DebugConsole";
    static constexpr const char* kOptionsTabName = "OptionsTab";
    // Where the options template is found among the built-in resources.
    static constexpr const char* kOptionsTemplateResource = "DebugConsole/OptionsTab";

    // Closes an open panel first. Gives the panel, or none when the template does not build.
    static engine::SceneObject* Open(const engine::Template& optionsTemplate);
    static engine::SceneObject* OpenFromResources();
    static bool IsOpen();
    static engine::SceneObject* panel();
    static engine::SceneObject* optionsTab();
    // Destroys the panel (at the end of the frame); nothing when none is open.
    static void DestroyPanel();

private:
    static DebugConsolePanel& Current();
    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::SceneObject> optionsTab_;
};

}  // namespace platform::device
