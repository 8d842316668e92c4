#include "platform/script/ScriptEnv.h"
#include "ui/layout/UIAnnularListView.h"
#include "ui/layout/UILayoutBindings_lua.h"

// Configured in templates; the scripts only ask for a new arrangement.
void BindUIAnnularListView(platform::script::ScriptEnv& env) {
    env.BindClass<UIAnnularListView>("UIAnnularListView")
        .Base<platform::engine::Component>()
        .Method("ReFresh", &UIAnnularListView::ReFresh);
}
