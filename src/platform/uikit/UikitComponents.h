#pragma once

namespace platform::uikit {

// Registers every toolkit component (and the engine's camera and colliders) with the
// component registry under its type name, fields by their public names, so templates can
// hold them, and their copiers. Both are made from the components' field descriptions.
// Safe to call more than once.
struct UikitComponents {
    static void Register();
    // Only the copiers (RegisterUikitCopies registers them with those of the other kinds).
    static void RegisterCopies();
};

}  // namespace platform::uikit
