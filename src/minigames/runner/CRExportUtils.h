#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/runner/CRLevelParams.h"

// The runner level tools' export records, their JSON form and the JSON-to-Lua conversion the
// runner's scripts load their level data through.
class CRExportUtils {
public:
    // Marks a block scene parameter record with the EGetResType value it stands for.
    struct TypeEnumAttribute {
        std::string name;
    };

    struct Vector2 {
        float x = 0, y = 0;
        Vector2() = default;
        Vector2(float ax, float ay) : x(ax), y(ay) {}
    };
    struct Vector3 {
        float x = 0, y = 0, z = 0;
        Vector3() = default;
        Vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    };

    struct CRBlockObjectInfo {
        int resId = 0;
        int gamePlayId = 0;
        Vector3 localPos;
    };
    struct CRBlockSceneInfo {
        int getResType = static_cast<int>(CREnum::EGetResType::ById);
        std::shared_ptr<CRBlockSceneParam::ParamBase> paramInfo;
    };
    struct CRBlockContent {
        int blockId = 0;
        int length = 0;
        CRBlockSceneInfo blockSceneInfo;
        std::map<int, CRBlockObjectInfo> blockObjectInfos;
    };

    struct CRLevelCameraInfo {
        Vector2 cameraLookAt;
        float cameraRotation = 50;
        float cameraFOV = 20;
        float cameraDistance = 60;
    };
    struct CRLevelBlockParamInfo {
        std::map<int, std::shared_ptr<CRLevelBlockEventParam::ParamBase>> eventParam;
        std::vector<std::shared_ptr<CRLevelBlockEntityParam::ParamBase>> entityParam;
    };
    struct CRLevelBlockInfo {
        int blockId = 0;
        int count = 1;
        std::map<int, CRLevelBlockParamInfo> paramInfo;
    };
    struct CRLevelContent {
        CRLevelCameraInfo cameraInfo;
        std::vector<CRLevelBlockInfo> levelBlockInfos;
    };

    // The two serialiser settings: no type names, or a "__type" member in an object whose
    // record type differs from the declared one (so derived parameters read back).
    enum class JsonSettings { None, Auto };
    static constexpr JsonSettings JsonSettingsNone = JsonSettings::None;
    static constexpr JsonSettings JsonSettingsAuto = JsonSettings::Auto;

    // Integer-keyed maps are written as arrays in ascending key order: bare numeric keys are
    // not Lua keys once converted.
    static nlohmann::json ToJson(const CRBlockContent& content, JsonSettings settings);
    static nlohmann::json ToJson(const CRLevelContent& content, JsonSettings settings);

    static std::string JsonToLua(const std::string& json, const std::string& luaClassName);
    // The id-keyed table at the path: id -> text of the member valueName of each "datas" row.
    static std::optional<std::map<int, std::string>> LoadJsonData(const std::string& configFilePath,
                                                                  const std::string& valueName);
    static std::optional<std::string> GetLoadStylePathName(int loadStyle);
};
