/*
 * Forwards log, quit and version requests to the engine; quitting and the version go through the
 * current Engine instance.
 */
#include "app/ApplicationBridge.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"

void ApplicationBridge::Log(const std::string& text) { platform::engine::EngineLog::Log(text); }

void ApplicationBridge::Quit(int code) { platform::engine::Engine::Current().Quit(code); }

std::string ApplicationBridge::version() { return platform::engine::Engine::Current().application().version; }
