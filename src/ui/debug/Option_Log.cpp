/*
 * The two buttons set the level on the host's Debuger and then run the scripts' SetLogLevel. That
 * chunk carries no level as an argument, so the host's level is set first.
 */
#include "ui/debug/Option_Log.h"

#include "core/Debuger.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_Log::Start() {
    DebugOptionUtil::BindClick(openButton, *this, &Option_Log::OnOpen);
    DebugOptionUtil::BindClick(closeButton, *this, &Option_Log::OnClose);
}

void Option_Log::OnOpen() {
    Debuger::SetLogLevel(kAllLevels);
    DebugOptionUtil::RunChunk("SetLogLevel()");
}

void Option_Log::OnClose() {
    Debuger::SetLogLevel(kErrorsOnly);
    DebugOptionUtil::RunChunk("SetLogLevel()");
}
