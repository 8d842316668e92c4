#pragma once

namespace platform::script {
class ScriptEnv;
}

namespace KDV::UI {
// The guide classes for the scripts: GuideMask, GuideMask2, GuideMaskItem, GuideShowItem,
// CursorDirection and GuideArrowType.
void BindGuideShowItem(platform::script::ScriptEnv& env);
void BindGuideMask(platform::script::ScriptEnv& env);
void BindGuideMask2(platform::script::ScriptEnv& env);
// All of the above.
void BindGuides(platform::script::ScriptEnv& env);
}  // namespace KDV::UI
