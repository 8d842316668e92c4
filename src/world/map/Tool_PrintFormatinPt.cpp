/*
 * Builds one vector literal per direct child, in child order, and logs the whole list as a single
 * message; without children only the braces remain.
 */
#include "world/map/Tool_PrintFormatinPt.h"

#include <cstdio>

#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/Transform.h"

namespace {
std::string ThreeDecimals(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    return text;
}
}  // namespace

std::string Tool_PrintFormatinPt::Format() const {
    std::string text = "{\n";
    for (const auto* child : transform().children()) {
        const auto p = child->localPosition();
        // The height is dropped: x 1.5 and z -2 become "new Vector3(1.500f, 0, -2.000f),".
        text += "new Vector3(" + ThreeDecimals(p.x) + "f, 0, " + ThreeDecimals(p.z) + "f),\n";
    }
    text += "}";
    return text;
}

void Tool_PrintFormatinPt::Print() { platform::engine::EngineLog::Log(Format()); }
