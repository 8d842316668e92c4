#pragma once
#include <memory>

#include "platform/engine/scene/Ref.h"

class HBSDKCallbackHandler;

// Owns the scene object that receives the SDK's answers ("HBSDKEventHandler"), made once and
// handed to the SDK as its listener.
class HBSDKService {
public:
    static constexpr const char* kHandlerObjectName = "HBSDKEventHandler";

    static HBSDKService* Instance();
    // Forgets the service, as a new run would (at the end of its engine).
    static void ResetForTests();

    static inline std::unique_ptr<HBSDKService> instance;
    static inline platform::engine::Ref<HBSDKCallbackHandler> mCallbackHandler;
};
