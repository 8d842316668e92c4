/*
 * Registers the two-layer bar with the script environment: first the catch-up enum, then the class
 * with its fields, its nested state enum and its methods. Scripts call the bar's own member
 * functions, so a script call and a C++ call take the same path.
 */
#include "core/events/Delegate_lua.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Image.h"
#include "ui/layout/DoubleProgress.h"
#include "ui/layout/UILayoutBindings_lua.h"

void BindDoubleProgress(platform::script::ScriptEnv& env) {
    using D = DoubleProgress;
    env.BindEnum<DoubleProgressChangeType>("DoubleProgressChangeType", {{"Speed", DoubleProgressChangeType::Speed},
                                                                        {"Time", DoubleProgressChangeType::Time}});
    // BindFields works together with DescribeFields in the class. There the five catch-up settings
    // carry the Script flag, while the two image references carry Template only.
    platform::script::BindFields(env.BindClass<D>("DoubleProgress").Base<platform::engine::Component>())
        .Enum<D::ProgressState>("ProgressState", {{"None", D::ProgressState::None},
                                                  {"Add", D::ProgressState::Add},
                                                  {"Sub", D::ProgressState::Sub},
                                                  {"Complete", D::ProgressState::Complete},
                                                  {"Disable", D::ProgressState::Disable}})
        .Method("InitValue", [](D* bar, float value, Delegate<float> change,
                                Delegate<> complete) { bar->InitValue(value, std::move(change), std::move(complete)); })
        .Method("SetValue", &D::SetValue)
        .Method("SetOuterValue", &D::SetOuterValue)
        .Method("SetInnerValue", &D::SetInnerValue)
        .Method("SetVisible", &D::SetVisible)
        .Method("OpenAuto", &D::OpenAuto)
        .Method("CloseAuto", &D::CloseAuto)
        .Method("SetChangeSpeed", &D::SetChangeSpeed)
        .Method("SetChangeTime", &D::SetChangeTime)
        .Method("SetDelayChangeTime", &D::SetDelayChangeTime);
}
