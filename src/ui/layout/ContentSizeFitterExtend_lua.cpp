/*
 * Binds ContentSizeFitterExtend for the scripts, with its described fields and the refit call.
 */
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "ui/layout/ContentSizeFitterExtend.h"
#include "ui/layout/UILayoutBindings_lua.h"

void BindContentSizeFitterExtend(platform::script::ScriptEnv& env) {
    using C = ContentSizeFitterExtend;
    // DirType is bound along with the class so that scripts can set priorDir by name.
    platform::script::BindFields(env.BindClass<C>("ContentSizeFitterExtend").Base<platform::engine::Component>())
        .Enum<C::DirType>("DirType", {{"Horizontal", C::DirType::Horizontal}, {"Vertical", C::DirType::Vertical}})
        .Method("UpdateContentFitter", &C::UpdateContentFitter);
}
