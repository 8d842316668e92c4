/*
 * Tracks the publisher login through flags that the SDK answers set, and supplies the asset code
 * with free space and the account id. Init creates the callback receiver and installs both
 * suppliers before it starts a login. A successful answer stores the account, raises the success
 * flag and tells the rest of the program through an event. A failed authentication check blocks
 * further logins until a logout lifts the block.
 */
#include "net/PlatformManager.h"

#include <algorithm>
#include <limits>

#include "assets/AssetProcessImpl.h"
#include "assets/PolicyUtil.h"
#include "core/CSEventManager.h"
#include "core/DebugUtils.h"
#include "net/HBSDKEventHandler.h"
#include "net/LogPointEvent.h"
#include "net/LogPointManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

using platform::engine::SceneObject;

void PlatformManager::Init() {
    CreateSdkHandler();
    KDV::Asset::AssetProcessImpl::SetFreeSpaceQuery(&PlatformManager::GetFreeSpaceInMb);
    // The id is looked up at each query, so a switched account is seen without installing this
    // again. Before the first login the answer is empty.
    KDV::Asset::PolicyUtil::sources().account = [] {
        PlatformManager* manager = PlatformManager::Instance();
        return manager && manager->mLoginData ? manager->mLoginData->userId : std::string();
    };
    // Comes after the suppliers, because intranet mode skips the login but still needs them.
    if (DebugUtils::IntranetMode()) return;
    Login();
    // The age-rating icon and the app configuration are asked of the SDK here; without one
    // linked into this build nothing answers.
}

void PlatformManager::CreateSdkHandler() {
    // Keeps a repeated call from making a second receiver.
    if (sdkHandler) return;
    SceneObject* handler = SceneObject::Create(kSdkHandlerName);
    handler->AddComponent<HBSDKEventHandler>();
    SceneObject::DontDestroyOnLoad(handler);
    sdkHandler = handler;
}

void PlatformManager::Login() {
    // Set by OnAuthCheckFailed and cleared by OnLogout.
    if (IsLoginKill) return;
    LogPointManager::Instance().SendLogPoint(LogPointEvent::Event_SDKLoginStart);
    IsLoginCancel = false;
}

int PlatformManager::GetFreeSpaceInMb() {
    // The engine's device state: set in tests, read from the file system otherwise.
    if (!platform::engine::Engine::HasCurrent()) return std::numeric_limits<int>::max();
    auto& engine = platform::engine::Engine::Current();
    const int64_t mb = engine.device().FreeDiskBytes(engine.application().persistentDataPath) / 1048576;
    // Capped while still 64-bit, since the cast alone could not hold a larger count. Megabytes are
    // rounded down: 1572864 bytes give 1.
    return static_cast<int>(std::min<int64_t>(mb, std::numeric_limits<int>::max()));
}

// The data and the flag are set before the event, so listeners already read the new account.
void PlatformManager::OnLoginSuccess(const LoginData& data) {
    mLoginData = data;
    IsLoginSuccess = true;
    CSEventManager::Dispatch(CSEventType::OnLoginSDKSuccess);
}

void PlatformManager::OnSwitchAccountSuccess(const LoginData& data) {
    IsLoginCancel = false;
    OnLoginSuccess(data);
}

void PlatformManager::OnLoginFailed() {
    IsLoginSuccess = false;
    IsLoginCancel = true;
}

void PlatformManager::OnLoginCancel() { IsLoginCancel = true; }
void PlatformManager::OnSwitchAccountFailed() { IsLoginCancel = true; }

void PlatformManager::OnLogout() {
    IsLoginSuccess = false;
    IsLoginKill = false;
    IsLoginCancel = true;
}

void PlatformManager::OnAuthCheckFailed() {
    IsLoginKill = true;
    IsLoginSuccess = false;
}
