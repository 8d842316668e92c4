#pragma once
#include "platform/engine/scene/Component.h"

// A marker component: nothing at creation or per frame.
class ForbidInput : public platform::engine::Component {};
