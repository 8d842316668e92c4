#pragma once

// Pre-login text keys: the row's position in "Json/LoginTranslate", from 0 in file order.
enum class LoginTextKey : int {
    CheckVersion = 0,
    UpzipRes = 1,
    GameInit = 2,
    SDKLoginFailure = 3,
    Confirm = 4,
    DownloadProgress = 5,
    NeedUpdateApp = 6,
    CheckVersionFailure = 7,
    DownloadFailure = 8,
    Tips = 9,
    DownloadPatch_Content = 10,
    DownloadPatch_Goon = 11,
    DownloadPatch_EnterGame = 12,
    download_needMoreSpace = 13,
    Cancel = 14,
    RecommendUpdateApp = 15,
};
