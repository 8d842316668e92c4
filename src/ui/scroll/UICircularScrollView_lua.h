#pragma once
#include "platform/script/ScriptEnv.h"

namespace CircularScrollView {

// The recycling views' members the scripts reach: the plain list, the pager and the group
// list, as "CircularScrollView.<class>", with e_Direction beside them.
void BindUICircularScrollView(platform::script::ScriptEnv& env);
// Adds BindUICircularScrollView to every script environment (once).
void RegisterScrollViewBindings();

}  // namespace CircularScrollView
