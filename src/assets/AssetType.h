/*
 * Numbers the asset categories; the values index the name table behind AssetTypeName, so keep them
 * contiguous from 0.
 */
#pragma once

namespace KDV::Asset {

enum class AssetType {
    None = 0,
    Load = 1,
    Lua = 2,
    Proto = 3,
    Json = 4,
    Font = 5,
    SpriteAtlas = 6,
    UI_Sprite = 7,
    UI_RenderTexture = 8,
    UI_Panel = 9,
    UI_Item = 10,
    Audio = 11,
    SpriteAsset = 12,
    Prefab = 13,
    Material = 14,
};

const char* AssetTypeName(AssetType type);

}  // namespace KDV::Asset
