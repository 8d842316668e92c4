/*
 * Clears the default package's sandbox, then marks the clean-up and resets the saved version
 * state.
 */
#include "ui/debug/Option_CleanSandbox.h"

#include "assets/patch/VersionUtil.h"
#include "core/Debuger.h"
#include "core/prefs/LocalSaveManager.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/bundles/ResourcePackage.h"
#include "platform/engine/Engine.h"
#include "ui/debug/DebugOptionUtil.h"

void Option_CleanSandbox::Start() {
    DebugOptionUtil::BindClick(cleanButton, *this, &Option_CleanSandbox::OnClick);
    // Hidden in every console mode; the click is already bound, so the button works once the entry
    // is shown.
    DebugOptionUtil::HideEntry(*this);
}

void Option_CleanSandbox::OnClick() {
    Debuger::LogError("【清理沙盒】 ");
    // Without a default package only this step is skipped, and the saved values are still reset.
    if (auto package = platform::bundles::BundleSystem::GetDefaultPackage()) package->ClearSandbox();
    KDV::Asset::VersionUtil::SetCleanSandbox();
    LocalSaveManager& saved = LocalSaveManager::Instance();
    saved.common_Version.SetValue(platform::engine::Engine::Current().application().version);
    saved.common_PatchAlready.SetValue(false);
}
