/*
 * Each button runs its own fixed Lua chunk, so the copying itself happens in the scripts.
 */
#include "ui/debug/Option_GetId.h"

#include "ui/debug/DebugOptionUtil.h"

void Option_GetId::Start() {
    DebugOptionUtil::BindClick(account, *this, &Option_GetId::OnAccountClick);
    DebugOptionUtil::BindClick(gameUid, *this, &Option_GetId::OnGameUidClick);
}

void Option_GetId::OnAccountClick() { DebugOptionUtil::RunChunk(kCopyAccount); }

void Option_GetId::OnGameUidClick() { DebugOptionUtil::RunChunk(kCopyGameUid); }
