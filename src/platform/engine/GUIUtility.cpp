/*
 * Reads and writes one string held by the current engine's service instance, which whichever call
 * comes first creates.
 */
#include "platform/engine/GUIUtility.h"

#include "platform/engine/EngineService.h"

namespace platform::engine {

std::string GUIUtility::systemCopyBuffer() { return EngineService<GUIUtility>::Get().buffer_; }

void GUIUtility::SetSystemCopyBuffer(const std::string& text) { EngineService<GUIUtility>::Get().buffer_ = text; }

}  // namespace platform::engine
