/*
 * Registers the option entries under their class names, so that a template can name them, after
 * making sure that the two control types they may refer to are known. All registrations go to the
 * one shared registry. The field list of an entry comes from its DescribeFields, so a new control
 * reference in an entry needs a line there and not here.
 */
#include "ui/debug/DebugOptionComponentTypes.h"

#include "platform/engine/templates/ComponentRegistry.h"
#include "platform/engine/templates/FieldList.h"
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

using platform::engine::ComponentRegistry;
using platform::engine::FieldList;
using platform::uikit::InputField;
using platform::uikit::Slider;

namespace {
// The entries' input fields and sliders, for toolkits that do not register them themselves.
void RegisterControlTypes(ComponentRegistry& registry) {
    // The test keeps a registration made earlier by the toolkit; without it the same name would be
    // registered twice. This is also why Register has to run after the toolkit's own types.
    if (!registry.Has("InputField"))
        FieldList<InputField>::Register("InputField", {.hooks = {}, .options = {}, .copierElsewhere = true});
    // Tested separately from the input field, since a toolkit may register one control and not the
    // other.
    if (!registry.Has("Slider"))
        FieldList<Slider>::Register("Slider", {.hooks = {}, .options = {}, .copierElsewhere = true});
}
}  // namespace

void DebugOptionComponentTypes::Register() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Goes first, so that InputField is a known type when entries with an input field, such as
    // Option_ExecuteLua, are registered.
    RegisterControlTypes(registry);
    // The entries name their controls in the console's template; a copy of an entry points at
    // the copy's controls.
    FieldList<Option_BackToLogin>::Register("Option_BackToLogin");
    // The string is what templates use to name the type, so it has to stay the same even if the
    // class is renamed.
    FieldList<Option_CleanSandbox>::Register("Option_CleanSandbox");
    FieldList<Option_ExecuteLua>::Register("Option_ExecuteLua");
    FieldList<Option_ForceUpdateAsset>::Register("Option_ForceUpdateAsset");
    FieldList<Option_GM>::Register("Option_GM");
    FieldList<Option_GetId>::Register("Option_GetId");
    FieldList<Option_GuideTest>::Register("Option_GuideTest");
    FieldList<Option_Hierarchy>::Register("Option_Hierarchy");
    FieldList<Option_IntranetMode>::Register("Option_IntranetMode");
    FieldList<Option_Log>::Register("Option_Log");
    FieldList<Option_Quality>::Register("Option_Quality");
    FieldList<Option_Resolution>::Register("Option_Resolution");
    FieldList<Option_SetDeviceName>::Register("Option_SetDeviceName");
    FieldList<Option_SetLanguage>::Register("Option_SetLanguage");
    FieldList<Option_SetVersion>::Register("Option_SetVersion");
    FieldList<Option_TargetFrameRate>::Register("Option_TargetFrameRate");
}
