/*
 * Shows start-up progress and lets taps start a login or confirm super login. Awake subscribes the
 * handlers to CSEventManager, whose events then drive the texts, the bar and the icon; OnDestroy
 * undoes the same subscriptions. The colour of the version text is state as well as display:
 * OnPolicyDataInitialized turns it yellow for super_login, Update turns it green on a tap, and
 * OnAssetProcessEnd withdraws super_login if it is still yellow. The parts are references that may
 * be empty, so they are tested before use.
 */
#include "ui/panels/PreLoginPanel.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/AssetLoader.h"
#include "assets/GameGlobal.h"
#include "assets/patch/PolicyUtil.h"
#include "assets/patch/VersionUtil.h"
#include "core/Debuger.h"
#include "core/events/CSEventManager.h"
#include "platform/device/DebugConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/io/ImageDecoder.h"
#include "platform/engine/io/WebRequest.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/engine/templates/TemplateContext.h"
#include "platform/engine/templates/TextAsset.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "ui/layout/CanvasAdapt.h"
#include "ui/panels/PromptBoxPanel.h"

using KDV::Asset::AssetProcessType;
using KDV::Asset::PolicyUtil;
using platform::engine::EngineLog;
using platform::engine::Routine;
using platform::engine::SceneObject;

namespace {

// The whole texture as a sprite, pivot at the centre.
platform::uikit::SpritePtr SpriteOf(const platform::engine::TexturePtr& texture) {
    auto sprite = std::make_shared<platform::uikit::Sprite>(
        texture->name(),
        platform::engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        texture);
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
}

template <class... Args>
void Listen(CSEventType kind, const Delegate<Args...>& d, bool add) {
    if (add) CSEventManager::AddListener(kind, d);
    else CSEventManager::RemoveListener(kind, d);
}

// The age-rating icon is a small picture.
constexpr size_t kIconMaxBytes = 4 * platform::engine::WebRequest::MiB;
}  // namespace

// Kept inside the function so the set exists from its first use, whether registration or a tap
// comes first. The hooks start empty, and calling an empty std::function throws, so callers test a
// hook before using it.
PreLoginPanel::PlatformHooks& PreLoginPanel::platformHooks() {
    static PlatformHooks hooks;
    return hooks;
}

void PreLoginPanel::SetPlatformHooks(PlatformHooks hooks) { platformHooks() = std::move(hooks); }

bool PreLoginPanel::IsGameStarted() {
    GameGlobal* global = GameGlobal::Instance();
    return global && global->IsGameStarted;
}

void PreLoginPanel::Awake() {
    Listen(CSEventType::OnSafeAreaSetted, Delegate<>::Bind(this, &PreLoginPanel::OnSafeAreaSetted), true);
    Listen(CSEventType::OnAssetProcessEnd, Delegate<AssetProcessType>::Bind(this, &PreLoginPanel::OnAssetProcessEnd),
           true);
    Listen(CSEventType::OnAgeAppropriateIconSuccess,
           Delegate<std::string>::Bind(this, &PreLoginPanel::OnAgeAppropriateIconSuccess), true);
    Listen(CSEventType::OnPreLoginContent, Delegate<std::string>::Bind(this, &PreLoginPanel::OnContent), true);
    Listen(CSEventType::OnPreLoginProgress, Delegate<float>::Bind(this, &PreLoginPanel::OnProgress), true);
    Listen(CSEventType::OnPreLoginTips, Delegate<std::string>::Bind(this, &PreLoginPanel::OnTips), true);
    Listen(CSEventType::OnPreLoginVersionChanged, Delegate<>::Bind(this, &PreLoginPanel::OnVersionChanged), true);
    Listen(CSEventType::OnPolicyDataInitialized, Delegate<>::Bind(this, &PreLoginPanel::OnPolicyDataInitialized), true);

    // The click handlers hold a Ref instead of the raw pointer, so a click that arrives after the
    // panel is gone finds null and does nothing.
    Ref<PreLoginPanel> self(this);
    if (auto* bg = bgButton.Get())
        bg->onClick.AddListener([self] {
            if (PreLoginPanel* panel = self.Get()) panel->OnClickBg();
        });
    if (auto* top = topArea.Get()) top->sceneObject()->SetActive(false);
    if (auto* icon = ageAppropriateIcon.Get()) {
        icon->sceneObject()->SetActive(false);
        icon->onClick.AddListener([self] {
            if (PreLoginPanel* panel = self.Get()) panel->OnAgeAppropriateIconClick();
        });
    }
}

// No delegate is kept from Awake; equal ones are bound again here. Each kind and method must match
// a line there, or the bus would go on holding a delegate to a destroyed panel.
void PreLoginPanel::OnDestroy() {
    Listen(CSEventType::OnSafeAreaSetted, Delegate<>::Bind(this, &PreLoginPanel::OnSafeAreaSetted), false);
    Listen(CSEventType::OnAssetProcessEnd, Delegate<AssetProcessType>::Bind(this, &PreLoginPanel::OnAssetProcessEnd),
           false);
    Listen(CSEventType::OnAgeAppropriateIconSuccess,
           Delegate<std::string>::Bind(this, &PreLoginPanel::OnAgeAppropriateIconSuccess), false);
    Listen(CSEventType::OnPreLoginContent, Delegate<std::string>::Bind(this, &PreLoginPanel::OnContent), false);
    Listen(CSEventType::OnPreLoginProgress, Delegate<float>::Bind(this, &PreLoginPanel::OnProgress), false);
    Listen(CSEventType::OnPreLoginTips, Delegate<std::string>::Bind(this, &PreLoginPanel::OnTips), false);
    Listen(CSEventType::OnPreLoginVersionChanged, Delegate<>::Bind(this, &PreLoginPanel::OnVersionChanged), false);
    Listen(CSEventType::OnPolicyDataInitialized, Delegate<>::Bind(this, &PreLoginPanel::OnPolicyDataInitialized),
           false);
}

void PreLoginPanel::Start() {
    transform().SetAsFirstSibling();
    SetVersionText();
    if (!platform::device::DebugConsole::IsHiddenTriggerMode()) {
        SetVersionColor(kRed);
        if (auto* text = versionTf.Get())
            if (auto* button = text->sceneObject()->GetComponent<platform::uikit::Button>()) {
                Ref<PreLoginPanel> self(this);
                button->onClick.AddListener([self] {
                    if (PreLoginPanel* panel = self.Get()) panel->OnClickVersionTF();
                });
            }
    }
    LoadLogo();
}

void PreLoginPanel::SetVersionText() {
    if (auto* text = versionTf.Get()) text->SetText(kVersionPrefix + KDV::Asset::VersionUtil::GetLocalVersion());
}

void PreLoginPanel::SetVersionColor(const Color& c) {
    if (auto* text = versionTf.Get()) text->SetColor(c);
}

void PreLoginPanel::LoadLogo() {
    const std::string path = kLogoPrefix + KDV::Asset::VersionUtil::GetLocalization_Static();
    auto resource = KDV::Asset::AssetLoader::LoadResource<platform::engine::TextAsset>(path);
    // Stands for a resource that was not found; a failed decode gets the same string to write its
    // own reason into, so one warning covers both cases.
    std::string error = "missing";
    auto texture =
        resource ? platform::engine::ImageDecoder::DecodePng(resource->bytes(), resource->name(), &error) : nullptr;
    if (!texture) {
        EngineLog::Warning("PreLoginPanel logo " + path + ": " + error);
        return;
    }
    if (auto* image = logo.Get()) image->SetSprite(SpriteOf(texture));
}

// A tap counts only while super_login is set and no prompt box is open now or was at the end of
// the last frame. Any colour other than yellow makes OnAssetProcessEnd keep super_login, so
// turning green is the confirmation.
void PreLoginPanel::Update() {
    auto& policy = PolicyUtil::policyData();
    if (!policy || !policy->super_login) return;
    if (PromptBoxPanel::IsOpened() || promptOpenLastFrame_) return;
    if (platform::engine::Engine::Current().input().GetMouseButtonDown(0)) SetVersionColor(kGreen);
}

// Stored after the frame's Update: if a tap closes a box before this panel's next Update, that
// Update still sees true here, and the tap does not turn the text green.
void PreLoginPanel::LateUpdate() { promptOpenLastFrame_ = PromptBoxPanel::IsOpened(); }

void PreLoginPanel::OnSafeAreaSetted() {
    auto* top = topArea.Get();
    if (!top) return;
    top->sceneObject()->SetActive(true);
    auto position = top->anchoredPosition();
    position.y -= KDV::UI::CanvasAdapt::paddingTop;
    top->SetAnchoredPosition(position);
}

void PreLoginPanel::OnContent(std::string content) {
    if (IsGameStarted()) return;
    if (auto* text = contentTf.Get()) text->SetText(content);
}

void PreLoginPanel::OnTips(std::string tips) {
    if (auto* text = tipTf.Get()) text->SetText(tips);
}

std::string PreLoginPanel::FormatPercent(float progress) {
    // A progress of 0.5 gives 50, scaled to 5000 and back, printed as "50%". At a midpoint, a
    // percent of 0.125 scales to 12.5, rounds to the even 12 and prints "0.12%", while 0.375
    // scales to 37.5, rounds to 38 and prints "0.38%".
    const float percent = progress * 100.0f;
    // Two decimals, midpoints to even: scale, round in the default (to-nearest-even) mode, scale back.
    const double rounded = std::nearbyint(static_cast<double>(percent) * 100.0) / 100.0;
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // hence no trailing zeros. A rounded -0.0 compares equal to 0 and is replaced by 0.0;
    // otherwise a tiny negative progress would print "-0%".
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), rounded == 0 ? 0.0 : rounded, std::chars_format::fixed);
    if (ec != std::errc()) return "0%";
    return std::string(buffer, end) + "%";
}

void PreLoginPanel::OnProgress(float progress) {
    if (IsGameStarted()) return;
    auto* bar = progressImage.Get();
    if (bar) bar->SetFillAmount(progress);
    if (auto* text = rateTf.Get()) text->SetText(FormatPercent(progress));
    if (!bar) return;
    // Uses the fill read back from the bar: 0.25 on a width of 800 puts the marker at x = 200.
    // Only x changes; y and z keep the template's values, or 5 and 0 by default.
    effectPosition.x = bar->fillAmount() * bar->rectTransform()->rect().width;
    if (auto* marker = progressEffect.Get()) marker->SetLocalPosition(effectPosition);
}

void PreLoginPanel::OnVersionChanged() { SetVersionText(); }

void PreLoginPanel::OnPolicyDataInitialized() {
    const auto& policy = PolicyUtil::policyData();
    if (!policy) return;
    if (auto* node = progressNode.Get()) {
        // Applied both ways, so the parts return if a later policy clears app_store_examine. The
        // two texts are switched only when progressNode is set.
        const bool show = !policy->app_store_examine;
        node->SetActive(show);
        if (auto* text = contentTf.Get()) text->sceneObject()->SetActive(show);
        if (auto* text = rateTf.Get()) text->sceneObject()->SetActive(show);
    }
    // The order matters: with both conditions true the text ends cyan, and OnAssetProcessEnd,
    // which looks for yellow, then leaves super_login as it is.
    if (policy->super_login) SetVersionColor(kYellow);
    if (PolicyUtil::sources().is58Test && PolicyUtil::sources().is58Test()) SetVersionColor(kCyan);
}

// The end of RequireLuas is the deadline for the confirming tap. super_login is cleared in the
// shared policy data, so later readers see it too; without a version text there is no colour to
// test and it stays.
void PreLoginPanel::OnAssetProcessEnd(AssetProcessType type) {
    if (type != AssetProcessType::RequireLuas) return;
    auto* text = versionTf.Get();
    auto& policy = PolicyUtil::policyData();
    if (text && policy && text->color() == kYellow) policy->super_login = false;
}

void PreLoginPanel::OnClickVersionTF() {
    Debuger::SetLogLevel(7);
    SetVersionColor(kBlack);
}

// A background tap logs in only before the game has started and while isLoginCancel reports true;
// an unset isLoginCancel counts as false.
void PreLoginPanel::OnClickBg() {
    if (IsGameStarted()) return;
    auto& hooks = platformHooks();
    if (!hooks.isLoginCancel || !hooks.isLoginCancel()) return;
    EngineLog::Log("SDK 点击背景登录");
    if (hooks.login) hooks.login();
}

void PreLoginPanel::OnAgeAppropriateIconClick() {
    if (auto& show = platformHooks().showAgeAppropriateDialog) show();
}

void PreLoginPanel::OnAgeAppropriateIconSuccess(std::string iconUrl) { StartRoutine(DownloadIcon(std::move(iconUrl))); }

// Takes the url by value so that it lives in the coroutine's frame and is still valid when the
// routine resumes after the download.
Routine PreLoginPanel::DownloadIcon(std::string iconUrl) {
    auto request = platform::engine::WebRequest::Get(iconUrl, kIconMaxBytes);
    // Disposed in every case, also when the routine is stopped early.
    struct Dispose {
        // Holds its own share of the request. On a normal end the request is done and Abort is
        // skipped; if the frame is destroyed during the wait, the destructor aborts the transfer.
        std::shared_ptr<platform::engine::WebRequest> request;
        ~Dispose() {
            if (request && !request->isDone()) request->Abort();
        }
    } dispose{request};
    request->SendWebRequest();
    co_await platform::engine::WaitFor(request);
    std::string error;
    platform::engine::TexturePtr texture;
    if (request->result() == platform::engine::WebRequest::Result::Success)
        texture = platform::engine::ImageDecoder::DecodePng(request->text(), iconUrl, &error);
    else error = request->error();
    if (!texture) {
        EngineLog::Log("图片下载失败: " + error);
        co_return;
    }
    // Looked up only after the wait, since the button may have gone meanwhile. The object is
    // activated after the sprite is set.
    auto* icon = ageAppropriateIcon.Get();
    if (!icon) co_return;
    if (auto* image = icon->sceneObject()->GetComponent<platform::uikit::Image>()) image->SetSprite(SpriteOf(texture));
    icon->sceneObject()->SetActive(true);
    EngineLog::Log("图片下载成功");
}

void PreLoginPanel::RegisterTemplateType() {
    using nlohmann::json;
    platform::engine::FieldList<PreLoginPanel>::Hooks hooks;
    // The array is checked before the field is touched: [0, 5, 0] is accepted, while two elements
    // or a string among the three throws TemplateError.
    hooks.Read("effectPosition", [](PreLoginPanel& p, const json& v, platform::engine::TemplateContext&) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw platform::engine::TemplateError("field effectPosition is not [x, y, z]");
        p.effectPosition = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    });
    platform::engine::FieldList<PreLoginPanel>::Register("PreLoginPanel", {.hooks = std::move(hooks), .options = {}});
}
