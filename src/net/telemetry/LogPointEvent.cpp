#include "net/telemetry/LogPointEvent.h"

#include "net/telemetry/LogPointType.h"

const LogPointEventData LogPointEvent::Event_RetryTimesOver{"RETRYTIMES_OVER", LogPointType::Login, 9};
const LogPointEventData LogPointEvent::Event_SDKInitStart{"SDK_INIT", LogPointType::Login, 10};
const LogPointEventData LogPointEvent::Event_SDKInitEnd{"SDK_INIT_OK", LogPointType::Login, 20};
const LogPointEventData LogPointEvent::Event_SDKLoginStart{"SDK_LOGIN", LogPointType::Login, 30};
const LogPointEventData LogPointEvent::Event_SDKLoginEnd{"SDK_LOGIN_OK", LogPointType::Login, 40};
const LogPointEventData LogPointEvent::Event_GetPolicy{"STRATGET_REQ", LogPointType::Login, 50};
const LogPointEventData LogPointEvent::Event_GetPolicyOver{"STRATGET_REQ_OK", LogPointType::Login, 60};
const LogPointEventData LogPointEvent::Event_InitAssets{"RES_INIT_ASSETS", LogPointType::Login, 73};
const LogPointEventData LogPointEvent::Event_InitAssetsOver{"RES_INIT_ASSETS_OK", LogPointType::Login, 74};
const LogPointEventData LogPointEvent::Event_CheckBundlesCompleteness{"RES_CHECKCOMPLETENESS", LogPointType::Login, 85};
const LogPointEventData LogPointEvent::Event_CheckBundlesCompleteness_Empty{"RES_CHECKCOMPLETENESS_EMPTY",
                                                                            LogPointType::Login, 86};
const LogPointEventData LogPointEvent::Event_CheckBundlesCompleteness_DownloadOK{"RES_CHECKCOMPLETENESS_DOWNLOAD_Ok",
                                                                                 LogPointType::Login, 87};
const LogPointEventData LogPointEvent::Event_CheckBundlesCompleteness_DownloadError{
    "RES_CHECKCOMPLETENESS_DOWNLOAD_ERROR", LogPointType::Login, 88};
const LogPointEventData LogPointEvent::Event_UpdateStaticVersion{"RES_UPDATESTATICVERSION", LogPointType::Login, 75};
const LogPointEventData LogPointEvent::Event_UpdateStaticVersionOver{"RES_UPDATESTATICVERSION_Ok", LogPointType::Login,
                                                                     76};
const LogPointEventData LogPointEvent::Event_UpdateStaticVersionError{"RES_UPDATESTATICVERSION_ERROR",
                                                                      LogPointType::Login, 81};
const LogPointEventData LogPointEvent::Event_UpdatePatchManifest{"RES_UPDATEPATCHMANIFEST", LogPointType::Login, 77};
const LogPointEventData LogPointEvent::Event_UpdatePatchManifestOver{"RES_UPDATEPATCHMANIFEST_Ok", LogPointType::Login,
                                                                     78};
const LogPointEventData LogPointEvent::Event_UpdatePatchManifestError{"RES_UPDATEPATCHMANIFEST_ERROR",
                                                                      LogPointType::Login, 82};
const LogPointEventData LogPointEvent::Event_DownLoadRes_Download{"RES_DOWNLOAD_DOWNLOAD", LogPointType::Login, 93};
const LogPointEventData LogPointEvent::Event_DownLoadRes_DownloadOver{"RES_DOWNLOAD_DOWNLOAD_OK", LogPointType::Login,
                                                                      94};
const LogPointEventData LogPointEvent::Event_DownLoadResEmpty{"RES_DOWNLOAD_EMPTY", LogPointType::Login, 95};
const LogPointEventData LogPointEvent::Event_DownLoadResSpeed{"RES_DOWNLOAD_SPEED", LogPointType::Login, 96};
const LogPointEventData LogPointEvent::Event_DownLoadResError{"RES_DOWNLOAD_ERROR", LogPointType::Login, 97};
const LogPointEventData LogPointEvent::Event_DownLoadResOK{"RES_DOWNLOAD_OK", LogPointType::Login, 100};
const LogPointEventData LogPointEvent::Event_UnpackRes{"RES_UNPACK", LogPointType::Login, 110};
const LogPointEventData LogPointEvent::Event_UnpackResOver{"RES_UNPACK_OK", LogPointType::Login, 120};
const LogPointEventData LogPointEvent::Event_LoadRes{"RES_LOAD", LogPointType::Login, 130};
const LogPointEventData LogPointEvent::Event_LoadResOver{"RES_LOAD_OK", LogPointType::Login, 140};
const LogPointEventData LogPointEvent::Event_LuaVmInit{"LUA_VM_INIT", LogPointType::Login, 150};
const LogPointEventData LogPointEvent::Event_LuaVmInitOver{"LUA_VM_INIT_OK", LogPointType::Login, 160};
const LogPointEventData LogPointEvent::Event_DownLoadPatchChoose{"PATCH_DOWNLOAD_CHOOSE", LogPointType::Login, 300};
const LogPointEventData LogPointEvent::Event_DownLoadPatchChooseDownload{"PATCH_DOWNLOAD_CHOOSEDOWNLOAD",
                                                                         LogPointType::Login, 301};
const LogPointEventData LogPointEvent::Event_DownLoadPatchChooseEnterGame{"PATCH_DOWNLOAD_CHOOSEENTERGAME",
                                                                          LogPointType::Login, 302};
const LogPointEventData LogPointEvent::Event_DownLoadPatchChooseDownloadResult{"PATCH_DOWNLOAD_CHOOSEDOWNLOADRESULT",
                                                                               LogPointType::Login, 303};
const LogPointEventData LogPointEvent::Event_DownLoadPatchBegin{"PATCH_DOWNLOAD_BEGIN", LogPointType::Login, 305};
const LogPointEventData LogPointEvent::Event_DownLoadPatchSpeed{"PATCH_DOWNLOAD_SPEED", LogPointType::Login, 306};
const LogPointEventData LogPointEvent::Event_DownLoadPatchError{"PATCH_DOWNLOAD_ERROR", LogPointType::Login, 307};
const LogPointEventData LogPointEvent::Event_DownLoadPatchOK{"PATCH_DOWNLOAD_OK", LogPointType::Login, 308};
const LogPointEventData LogPointEvent::Event_DownLoadPatchNotEnough{"PATCH_DOWNLOAD_NOTENOUGH", LogPointType::Login,
                                                                    309};
const LogPointEventData LogPointEvent::Network_Ping{"NETWORK_PING", LogPointType::Network, 10};
const LogPointEventData LogPointEvent::Network_GetIPError{"NETWORK_IPERROR", LogPointType::Network, 11};
const LogPointEventData LogPointEvent::Custom_PrefsSave{"CUSTOM_PREFSSAVE", LogPointType::Custom, 1000};

const std::vector<std::pair<std::string, const LogPointEventData*>>& LogPointEvent::All() {
    static const std::vector<std::pair<std::string, const LogPointEventData*>> all = {
        {"Event_RetryTimesOver", &Event_RetryTimesOver},
        {"Event_SDKInitStart", &Event_SDKInitStart},
        {"Event_SDKInitEnd", &Event_SDKInitEnd},
        {"Event_SDKLoginStart", &Event_SDKLoginStart},
        {"Event_SDKLoginEnd", &Event_SDKLoginEnd},
        {"Event_GetPolicy", &Event_GetPolicy},
        {"Event_GetPolicyOver", &Event_GetPolicyOver},
        {"Event_InitAssets", &Event_InitAssets},
        {"Event_InitAssetsOver", &Event_InitAssetsOver},
        {"Event_CheckBundlesCompleteness", &Event_CheckBundlesCompleteness},
        {"Event_CheckBundlesCompleteness_Empty", &Event_CheckBundlesCompleteness_Empty},
        {"Event_CheckBundlesCompleteness_DownloadOK", &Event_CheckBundlesCompleteness_DownloadOK},
        {"Event_CheckBundlesCompleteness_DownloadError", &Event_CheckBundlesCompleteness_DownloadError},
        {"Event_UpdateStaticVersion", &Event_UpdateStaticVersion},
        {"Event_UpdateStaticVersionOver", &Event_UpdateStaticVersionOver},
        {"Event_UpdateStaticVersionError", &Event_UpdateStaticVersionError},
        {"Event_UpdatePatchManifest", &Event_UpdatePatchManifest},
        {"Event_UpdatePatchManifestOver", &Event_UpdatePatchManifestOver},
        {"Event_UpdatePatchManifestError", &Event_UpdatePatchManifestError},
        {"Event_DownLoadRes_Download", &Event_DownLoadRes_Download},
        {"Event_DownLoadRes_DownloadOver", &Event_DownLoadRes_DownloadOver},
        {"Event_DownLoadResEmpty", &Event_DownLoadResEmpty},
        {"Event_DownLoadResSpeed", &Event_DownLoadResSpeed},
        {"Event_DownLoadResError", &Event_DownLoadResError},
        {"Event_DownLoadResOK", &Event_DownLoadResOK},
        {"Event_UnpackRes", &Event_UnpackRes},
        {"Event_UnpackResOver", &Event_UnpackResOver},
        {"Event_LoadRes", &Event_LoadRes},
        {"Event_LoadResOver", &Event_LoadResOver},
        {"Event_LuaVmInit", &Event_LuaVmInit},
        {"Event_LuaVmInitOver", &Event_LuaVmInitOver},
        {"Event_DownLoadPatchChoose", &Event_DownLoadPatchChoose},
        {"Event_DownLoadPatchChooseDownload", &Event_DownLoadPatchChooseDownload},
        {"Event_DownLoadPatchChooseEnterGame", &Event_DownLoadPatchChooseEnterGame},
        {"Event_DownLoadPatchChooseDownloadResult", &Event_DownLoadPatchChooseDownloadResult},
        {"Event_DownLoadPatchBegin", &Event_DownLoadPatchBegin},
        {"Event_DownLoadPatchSpeed", &Event_DownLoadPatchSpeed},
        {"Event_DownLoadPatchError", &Event_DownLoadPatchError},
        {"Event_DownLoadPatchOK", &Event_DownLoadPatchOK},
        {"Event_DownLoadPatchNotEnough", &Event_DownLoadPatchNotEnough},
        {"Network_Ping", &Network_Ping},
        {"Network_GetIPError", &Network_GetIPError},
        {"Custom_PrefsSave", &Custom_PrefsSave},
    };
    return all;
}

const LogPointEventData* LogPointEvent::Find(const std::string& fieldName) {
    for (const auto& [name, data] : All())
        if (name == fieldName) return data;
    return nullptr;
}
