#pragma once

namespace platform::uikit {

// Registers every toolkit component (and the engine's camera and colliders) with the
// component registry under its type name, fields by their public names, so templates can
// hold them. Safe to call more than once.
struct UikitComponents {
    static void Register();
};

}  // namespace platform::uikit
