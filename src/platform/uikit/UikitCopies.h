#pragma once

namespace platform::uikit {

// Registers how each toolkit component is copied when a live tree is instantiated: the
// settings a template can give it (as the components' field descriptions say), with
// references into the copied tree turned to their copies. Listeners added by code stay with
// the original. Safe to call more than once.
void RegisterUikitCopies();

}  // namespace platform::uikit
