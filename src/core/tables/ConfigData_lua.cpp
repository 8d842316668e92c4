/*
 * Lets scripts read and change the process-wide switches. The game mode enum is bound first, then
 * each switch as a static property whose lambdas access the C++ static directly, so both sides
 * share one value. Nothing is persisted here, and a new process starts from the defaults.
 */
#include "core/CoreBindings_lua.h"
#include "core/tables/ConfigData.h"

namespace KDV::Lua {

void BindConfigData(platform::script::ScriptEnv& env) {
    // GameModeType below exchanges this enum with scripts, so a mode added to GameMode needs an
    // entry here too.
    env.BindEnum<GameMode>("GameMode",
                           {{"Game", GameMode::Game}, {"Template", GameMode::Template}, {"Puzzle", GameMode::Puzzle}});
    env.BindClass<ConfigData>("ConfigData")
        .StaticProperty(
            "UseEncryptedLua", [] { return ConfigData::UseEncryptedLua; },
            [](bool v) { ConfigData::UseEncryptedLua = v; })
        .StaticProperty(
            "AssetLogEnabled", [] { return ConfigData::AssetLogEnabled; },
            [](bool v) { ConfigData::AssetLogEnabled = v; })
        .StaticProperty(
            "NetworkLogEnabled", [] { return ConfigData::NetworkLogEnabled; },
            [](bool v) { ConfigData::NetworkLogEnabled = v; })
        .StaticProperty(
            "RecordBuildinAsset", [] { return ConfigData::RecordBuildinAsset; },
            [](bool v) { ConfigData::RecordBuildinAsset = v; })
        .StaticProperty(
            "GameModeType", [] { return ConfigData::GameModeType; }, [](GameMode v) { ConfigData::GameModeType = v; })
        .StaticProperty(
            "ShowTranslateKey", [] { return ConfigData::ShowTranslateKey; },
            [](bool v) { ConfigData::ShowTranslateKey = v; });
}

}  // namespace KDV::Lua
