#pragma once
#include <string>
#include <utility>
#include <vector>

#include "net/telemetry/LogPointEventData.h"

// The named telemetry events.
struct LogPointEvent {
    static const LogPointEventData Event_RetryTimesOver;
    static const LogPointEventData Event_SDKInitStart;
    static const LogPointEventData Event_SDKInitEnd;
    static const LogPointEventData Event_SDKLoginStart;
    static const LogPointEventData Event_SDKLoginEnd;
    static const LogPointEventData Event_GetPolicy;
    static const LogPointEventData Event_GetPolicyOver;
    static const LogPointEventData Event_InitAssets;
    static const LogPointEventData Event_InitAssetsOver;
    static const LogPointEventData Event_CheckBundlesCompleteness;
    static const LogPointEventData Event_CheckBundlesCompleteness_Empty;
    static const LogPointEventData Event_CheckBundlesCompleteness_DownloadOK;
    static const LogPointEventData Event_CheckBundlesCompleteness_DownloadError;
    static const LogPointEventData Event_UpdateStaticVersion;
    static const LogPointEventData Event_UpdateStaticVersionOver;
    static const LogPointEventData Event_UpdateStaticVersionError;
    static const LogPointEventData Event_UpdatePatchManifest;
    static const LogPointEventData Event_UpdatePatchManifestOver;
    static const LogPointEventData Event_UpdatePatchManifestError;
    static const LogPointEventData Event_DownLoadRes_Download;
    static const LogPointEventData Event_DownLoadRes_DownloadOver;
    static const LogPointEventData Event_DownLoadResEmpty;
    static const LogPointEventData Event_DownLoadResSpeed;
    static const LogPointEventData Event_DownLoadResError;
    static const LogPointEventData Event_DownLoadResOK;
    static const LogPointEventData Event_UnpackRes;
    static const LogPointEventData Event_UnpackResOver;
    static const LogPointEventData Event_LoadRes;
    static const LogPointEventData Event_LoadResOver;
    static const LogPointEventData Event_LuaVmInit;
    static const LogPointEventData Event_LuaVmInitOver;
    static const LogPointEventData Event_DownLoadPatchChoose;
    static const LogPointEventData Event_DownLoadPatchChooseDownload;
    static const LogPointEventData Event_DownLoadPatchChooseEnterGame;
    static const LogPointEventData Event_DownLoadPatchChooseDownloadResult;
    static const LogPointEventData Event_DownLoadPatchBegin;
    static const LogPointEventData Event_DownLoadPatchSpeed;
    static const LogPointEventData Event_DownLoadPatchError;
    static const LogPointEventData Event_DownLoadPatchOK;
    static const LogPointEventData Event_DownLoadPatchNotEnough;
    static const LogPointEventData Network_Ping;
    static const LogPointEventData Network_GetIPError;
    static const LogPointEventData Custom_PrefsSave;

    // Every event with its field name, in declaration order.
    static const std::vector<std::pair<std::string, const LogPointEventData*>>& All();
    // The event of a field name, or nullptr.
    static const LogPointEventData* Find(const std::string& fieldName);
};
