#include "net/HBSDKService.h"

#include "net/HBSDK.h"
#include "net/HBSDKCallbackHandler.h"
#include "platform/engine/SceneObject.h"

using platform::engine::SceneObject;

HBSDKService* HBSDKService::Instance() {
    // The handler object lives for the whole run; it is only missing when a new engine
    // (a new run) has replaced the one it lived in.
    if (instance && mCallbackHandler) return instance.get();
    SceneObject* handlerObject = SceneObject::Create(kHandlerObjectName);
    mCallbackHandler = handlerObject->AddComponent<HBSDKCallbackHandler>();
    SceneObject::DontDestroyOnLoad(handlerObject);
    hbsdk::HBSDK::SetListener(mCallbackHandler);
    instance = std::make_unique<HBSDKService>();
    return instance.get();
}

void HBSDKService::ResetForTests() {
    instance.reset();
    mCallbackHandler = nullptr;
}
