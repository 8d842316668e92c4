/*
 * Closes the console and creates the viewer from a template resource on each click; in
 * hidden-trigger mode the entry is hidden at Start.
 */
#include "ui/debug/Option_Hierarchy.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/templates/Resources.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_Hierarchy::Start() {
    DebugOptionUtil::BindClick(hierarchyButton, *this, &Option_Hierarchy::OnClick);
    if (DebugOptionUtil::IsHiddenTriggerMode()) DebugOptionUtil::HideEntry(*this);
}

void Option_Hierarchy::OnClick() {
    DebugOptionUtil::CloseConsole();
    std::shared_ptr<platform::engine::Template> viewer = platform::engine::Resources::LoadTemplate(kViewerResource);
    // A missing resource is only logged, and the console has already been closed by then.
    if (!viewer) {
        platform::engine::EngineLog::Error(std::string("Option_Hierarchy: no viewer template ") + kViewerResource);
        return;
    }
    viewer->Instantiate();
}
