/*
 * Compile-time path constants, read through the struct without an instance. Folder entries end in
 * a slash so that a file name can be appended directly, while PreLoginPath and AssetConfigPath
 * each name one asset and carry no trailing slash or extension.
 */
#pragma once

// The framework's fixed asset and script paths.
struct PathData {
    static constexpr const char* FontPath = "";
    static constexpr const char* PreLoginPath = "PreLogin/PreLoginPanel";
    static constexpr const char* AssetConfigPath = "ScriptableObjects/AssetConfig";
    static constexpr const char* AA_AssetPath = "GameAssets/AA_Asset/";
    static constexpr const char* HostScriptPath = "Scripts/";
    static constexpr const char* LuaScriptPath = "ScriptsLua/";
    static constexpr const char* LoadListPath = "GameAssets/AA_Asset/Load/";
    static constexpr const char* LuaEncryptedPath = "GameAssets/AA_Asset/Lua/";
    static constexpr const char* UIPanelPath = "GameAssets/AA_Asset/UI/UI_Panel/";
    static constexpr const char* SpriteAtlas = "GameAssets/AA_Asset/SpriteAtlas/";
    static constexpr const char* SpriteAtlas_Texture = "GameAssets/Local_Asset/SpriteAtlas_Texture/";
    // The same folder as ProtoListPath, one level below LoadListPath; moving it means changing all
    // three.
    static constexpr const char* LuaListPath = "GameAssets/AA_Asset/Load/Preload/";
    static constexpr const char* ProtoListPath = "GameAssets/AA_Asset/Load/Preload/";
    // Equals LuaEncryptedPath with the AA_AssetPath prefix taken off.
    static constexpr const char* LuaEncryptedSimplePath = "Lua/";
    static constexpr const char* LuaTemplatePath = "Assets/Scripts/Core/Editor/Lua/Template/";
};
