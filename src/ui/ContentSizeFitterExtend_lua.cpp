/*
 * Exposes the content fitter to scripts as a component class, chaining its direction enum and its
 * update method onto the binding that BindFields returns for its fields.
 */
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "ui/ContentSizeFitterExtend.h"
#include "ui/UILayoutBindings_lua.h"

void BindContentSizeFitterExtend(platform::script::ScriptEnv& env) {
    using C = ContentSizeFitterExtend;
    platform::script::BindFields(env.BindClass<C>("ContentSizeFitterExtend").Base<platform::engine::Component>())
        .Enum<C::DirType>("DirType", {{"Horizontal", C::DirType::Horizontal}, {"Vertical", C::DirType::Vertical}})
        .Method("UpdateContentFitter", &C::UpdateContentFitter);
}
