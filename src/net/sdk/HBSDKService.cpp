#include "net/sdk/HBSDKService.h"

#include "net/sdk/HBSDK.h"
#include "net/sdk/HBSDKCallbackHandler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"

using platform::engine::SceneObject;

HBSDKService* HBSDKService::Instance() {
    if (instance) return instance.get();
    SceneObject* handlerObject = SceneObject::Create(kHandlerObjectName);
    mCallbackHandler = handlerObject->AddComponent<HBSDKCallbackHandler>();
    SceneObject::DontDestroyOnLoad(handlerObject);
    // Stored before the platform side hears of it: whatever that call does, a second call
    // makes no second handler object.
    instance = std::make_unique<HBSDKService>();
    platform::engine::Engine::Current().AtEnd(&HBSDKService::ResetForTests);
    hbsdk::HBSDK::SetListener(mCallbackHandler);
    return instance.get();
}

void HBSDKService::ResetForTests() {
    instance.reset();
    mCallbackHandler = nullptr;
}
