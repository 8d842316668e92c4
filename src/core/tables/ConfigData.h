#pragma once

enum class GameMode { Game = 0, Template = 1, Puzzle = 2 };

// Run-time switches: set by start-up, read and written by the scripts. Main thread.
class ConfigData {
public:
    static inline bool UseEncryptedLua = false;
    static inline bool AssetLogEnabled = true;
    static inline bool NetworkLogEnabled = true;
    static inline bool RecordBuildinAsset = false;
    static inline GameMode GameModeType = GameMode::Game;
    static inline bool ShowTranslateKey = false;

    // Tests only: the values at load.
    static void ResetForTests() {
        UseEncryptedLua = false;
        AssetLogEnabled = true;
        NetworkLogEnabled = true;
        RecordBuildinAsset = false;
        GameModeType = GameMode::Game;
        ShowTranslateKey = false;
    }
};
