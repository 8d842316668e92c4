#pragma once
#include "platform/engine/Component.h"

// The scene component that receives the publisher SDK's callback messages and hands them to
// the platform manager.
class HBSDKEventHandler : public platform::engine::Component {};
