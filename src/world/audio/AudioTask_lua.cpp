/*
 * Gives the scripts the sound task and its states. Most entries forward to AudioTask directly;
 * Init is the exception, since a script holds a sound row as a Lua table, which RowFromTable first
 * turns into a SoundConfigDataSeria. The conversion is lenient about single fields and strict only
 * about the argument being a table.
 */
#include <lua.hpp>

#include <string>

#include "platform/engine/scene/Transform.h"
#include "platform/script/LuaError.h"
#include "platform/script/ScriptEnv.h"
#include "world/audio/AudioManager_lua.h"
#include "world/audio/AudioTask.h"

using Core::Audio::AudioTask;
using platform::script::LuaRef;

namespace {
// A sound row as the scripts hold it: a table of the row's fields (as the sound tables give them).
SoundConfigDataSeria RowFromTable(const LuaRef& table) {
    // Checked before anything is pushed, so the error leaves the Lua stack as it was.
    if (!table.IsTable()) throw platform::script::BindError("Init needs a sound row table");
    lua_State* L = table.state();
    // The table stays on top of the stack while the fields are read, which is why each lookup uses
    // index -1 and must pop its value before the next one.
    table.Push(L);
    // A missing or non-numeric field gives the fallback, while a numeric string such as "12" reads
    // as 12. One value is pushed and one popped, so the table is on top again afterwards.
    auto integer = [L](const char* key, int fallback) {
        lua_getfield(L, -1, key);
        int isnum = 0;
        const lua_Integer v = lua_tointegerx(L, -1, &isnum);
        lua_pop(L, 1);
        return isnum ? static_cast<int>(v) : fallback;
    };
    SoundConfigDataSeria row;
    row.id = integer("id", 0);
    row.soundType = integer("soundType", 0);
    row.sourceType = integer("sourceType", 0);
    row.loopType = integer("loopType", 0);
    row.maxCount = integer("maxCount", 0);
    lua_getfield(L, -1, "isCanMore");
    // Lua truth applies: nil and false give false, but the number 0 gives true.
    row.isCanMore = lua_toboolean(L, -1);
    lua_pop(L, 1);
    lua_getfield(L, -1, "resourcePath");
    // The type is tested first because lua_tostring returns null for a missing value. A number is
    // not accepted as a path either, and resourcePath then keeps its default.
    if (lua_type(L, -1) == LUA_TSTRING) row.resourcePath = lua_tostring(L, -1);
    // Removes both the path value and the table pushed at the start, which leaves the stack
    // balanced.
    lua_pop(L, 2);
    return row;
}
}  // namespace

void BindAudioTask(platform::script::ScriptEnv& env) {
    env.BindEnum<AudioState>("AudioState", {{"None", AudioState::None},
                                            {"Playing", AudioState::Playing},
                                            {"Interval", AudioState::Interval},
                                            {"Pause", AudioState::Pause},
                                            {"Over", AudioState::Over}});
    // GetPlayAudioAssetName is a property despite its name, so scripts read it without a call.
    // StopAudio is bound in the form with the despawn flag, as the parameterless one does nothing
    // on a sound task. SetState changes the state field alone and neither starts nor stops the
    // source.
    env.BindClass<AudioTask>("Core.Audio.AudioTask")
        .Base<platform::engine::Component>()
        .Property("TaskId", [](AudioTask* t) { return t->TaskId; })
        .Property("SoundConfigId", [](AudioTask* t) { return t->SoundConfigId(); })
        .Property("audioType", [](AudioTask* t) { return t->audioType(); })
        .Property("audioSourceType", [](AudioTask* t) { return t->audioSourceType(); })
        .Property("audioLoopType", [](AudioTask* t) { return t->audioLoopType(); })
        .Property("GetPlayAudioAssetName", [](AudioTask* t) { return t->GetPlayAudioAssetName(); })
        .Property("state", [](AudioTask* t) { return t->state; })
        .Property("audioSource", [](AudioTask* t) { return t->audioSource.Get(); })
        .Method("Init", [](AudioTask* t, uint32_t taskId, LuaRef row,
                           platform::engine::Transform* parent) { t->Init(taskId, RowFromTable(row), parent); })
        .Method("PlayAudio", [](AudioTask* t) { t->PlayAudio(); })
        .Method("PlayAudioAgain", [](AudioTask* t) { t->PlayAudioAgain(); })
        .Method("StopAudio", [](AudioTask* t, bool isNeedDespawn) { t->StopAudio(isNeedDespawn); })
        .Method("PauseAudio", [](AudioTask* t) { t->PauseAudio(); })
        .Method("UnPauseAudio", [](AudioTask* t) { t->UnPauseAudio(); })
        .Method("SetState", [](AudioTask* t, AudioState s) { t->SetState(s); })
        .Method("Update", [](AudioTask* t) { t->Update(); });
}
