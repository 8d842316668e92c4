#pragma once
#include <string>

namespace platform::engine {
class Transform;
}

namespace platform::uikit {

// A text dump of the live interface: one line per active object, indented by depth, with
// the texts, fills and toggle states it shows.
struct UiTreePrinter {
    static std::string Print(const engine::Transform& root);
    // Every active root canvas of the current engine.
    static std::string PrintAll();
};

}  // namespace platform::uikit
