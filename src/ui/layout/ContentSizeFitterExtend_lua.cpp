#include "platform/script/ScriptEnv.h"
#include "ui/layout/ContentSizeFitterExtend.h"
#include "ui/layout/UILayoutBindings_lua.h"

void BindContentSizeFitterExtend(platform::script::ScriptEnv& env) {
    using C = ContentSizeFitterExtend;
    env.BindClass<C>("ContentSizeFitterExtend")
        .Base<platform::engine::Component>()
        .Enum<C::DirType>("DirType", {{"Horizontal", C::DirType::Horizontal}, {"Vertical", C::DirType::Vertical}})
        .Field("maxWidth", &C::maxWidth)
        .Field("maxHeight", &C::maxHeight)
        .Field("autoDirFitter", &C::autoDirFitter)
        .Field("priorDir", &C::priorDir)
        .Field("initWidth", &C::initWidth)
        .Field("initHeight", &C::initHeight)
        .Method("UpdateContentFitter", &C::UpdateContentFitter);
}
