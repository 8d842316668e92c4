#pragma once

namespace KDV::UI {

// Adds the interface layer's script bindings (UIGlobal, TransformUtil, TranslateText and
// LanguageManager) to every script environment. Call once at start-up.
void RegisterUIBindings();

}  // namespace KDV::UI
