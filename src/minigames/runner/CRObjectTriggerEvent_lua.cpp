/*
 * Makes the trigger marker usable from scripts. It binds the two enums under their script names
 * first, then the component class with its described fields, whose types are those enums. No
 * methods are bound, since the component only carries data.
 */
#include "minigames/runner/CRObjectTriggerEvent.h"
#include "minigames/runner/RunnerBindings_lua.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/ScriptEnv.h"

void BindCRObjectTriggerEvent(platform::script::ScriptEnv& env) {
    using T = CR::CRObjectTriggerEvent;
    using Tag = CREnum::ETriggerTag;
    using Kind = CREnum::ETriggerEventType;
    // The strings are the names scripts see, so changing one breaks scripts that use it. The list
    // is kept by hand: a new tag has no script name until a pair is added here.
    env.BindEnum<Tag>("CREnum.ETriggerTag", {{"None", Tag::None},
                                             {"Tag_1", Tag::Tag_1},
                                             {"Tag_2", Tag::Tag_2},
                                             {"Tag_3", Tag::Tag_3},
                                             {"Tag_4", Tag::Tag_4},
                                             {"Tag_5", Tag::Tag_5},
                                             {"Tag_6", Tag::Tag_6},
                                             {"Tag_7", Tag::Tag_7},
                                             {"Tag_8", Tag::Tag_8},
                                             {"Tag_9", Tag::Tag_9}});
    // Kept by hand like the tags, with each name paired to its enumerator rather than to a number,
    // so renumbering the enum needs no change here. Death is also the component's default kind, so
    // an object left unconfigured reads as Death with the tag None.
    env.BindEnum<Kind>("CREnum.ETriggerEventType", {{"Death", Kind::Death},
                                                    {"Victory", Kind::Victory},
                                                    {"ChangeMember", Kind::ChangeMember},
                                                    {"SendActionEvent", Kind::SendActionEvent},
                                                    {"TripartiteSectorPointer", Kind::TripartiteSectorPointer},
                                                    {"QuarteredSectorPointer", Kind::QuarteredSectorPointer},
                                                    {"Occupy", Kind::Occupy},
                                                    {"OtherEvent_1", Kind::OtherEvent_1},
                                                    {"OtherEvent_2", Kind::OtherEvent_2},
                                                    {"OtherEvent_3", Kind::OtherEvent_3},
                                                    {"OtherEvent_4", Kind::OtherEvent_4},
                                                    {"OtherEvent_5", Kind::OtherEvent_5},
                                                    {"OtherEvent_6", Kind::OtherEvent_6},
                                                    {"OtherEvent_7", Kind::OtherEvent_7},
                                                    {"OtherEvent_8", Kind::OtherEvent_8},
                                                    {"OtherEvent_9", Kind::OtherEvent_9}});
    platform::script::BindFields(env.BindClass<T>("CR.CRObjectTriggerEvent").Base<platform::engine::Component>());
}
