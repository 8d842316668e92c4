#pragma once

namespace KDV::UI {

// Adds the interface layer's script bindings (the UI root, object helpers, widgets, tools,
// overlays, scroll views, text effects, and the small scene components below them) to every
// script environment. Call once at start-up.
void RegisterUIBindings();

}  // namespace KDV::UI
