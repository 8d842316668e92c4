#pragma once
#include <functional>
#include <string>

#include "assets/process/AssetProcessType.h"
#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Routine.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/uikit/Sprite.h"

namespace platform::engine {
class SceneObject;
}
namespace platform::uikit {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform::uikit

// The screen from the creation of the asset process until the scripts remove it: background,
// logo, version text, progress bar with percentage and marker, content and tips lines and the
// publisher's age-rating icon. It only listens to the host bus and reacts to taps; it never
// calls the asset process. Root component of the built-in template "PreLogin/PreLoginPanel".
class PreLoginPanel : public platform::engine::Component {
public:
    template <class T>
    using Ref = platform::engine::Ref<T>;
    using Color = platform::engine::Color;

    static constexpr const char* kTemplatePath = "PreLogin/PreLoginPanel";
    static constexpr const char* kLogoPrefix = "PreLogin/logo_";
    static constexpr const char* kVersionPrefix = "版本号 ";

    static constexpr Color kRed{1, 0, 0, 1};
    static constexpr Color kBlack{0, 0, 0, 1};
    static constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Color kGreen{0, 1, 0, 1};
    static constexpr Color kCyan{0, 1, 1, 1};

    // What the panel needs of the publisher side, which lives in a later layer; the network
    // layer registers it. Without it a background tap and the icon tap do nothing.
    struct PlatformHooks {
        std::function<bool()> isLoginCancel;
        std::function<void()> login;
        std::function<void()> showAgeAppropriateDialog;
    };
    static void SetPlatformHooks(PlatformHooks hooks);

    Ref<platform::uikit::Image> logo;
    Ref<platform::engine::SceneObject> progressNode;
    Ref<platform::uikit::Image> progressImage;
    Ref<platform::uikit::RectTransform> progressEffect;
    Ref<platform::uikit::Text> contentTf;
    Ref<platform::uikit::Text> tipTf;
    Ref<platform::uikit::Text> rateTf;
    Ref<platform::uikit::Button> bgButton;
    Ref<platform::uikit::RectTransform> topArea;
    Ref<platform::uikit::Text> versionTf;
    Ref<platform::uikit::Button> ageAppropriateIcon;
    platform::engine::Vector3 effectPosition{0, 5, 0};

    // The built-in template names the panel's parts; nothing else sets them.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("logo", &PreLoginPanel::logo, Template);
        d.Field("progressNode", &PreLoginPanel::progressNode, Template);
        d.Field("progressImage", &PreLoginPanel::progressImage, Template);
        d.Field("progressEffect", &PreLoginPanel::progressEffect, Template);
        d.Field("contentTf", &PreLoginPanel::contentTf, Template);
        d.Field("tipTf", &PreLoginPanel::tipTf, Template);
        d.Field("rateTf", &PreLoginPanel::rateTf, Template);
        d.Field("bgButton", &PreLoginPanel::bgButton, Template);
        d.Field("topArea", &PreLoginPanel::topArea, Template);
        d.Field("versionTf", &PreLoginPanel::versionTf, Template);
        d.Field("ageAppropriateIcon", &PreLoginPanel::ageAppropriateIcon, Template);
        d.Field("effectPosition", &PreLoginPanel::effectPosition, Template);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnSafeAreaSetted();
    void OnAssetProcessEnd(KDV::Asset::AssetProcessType type);
    void OnAgeAppropriateIconSuccess(std::string iconUrl);
    void OnContent(std::string content);
    void OnProgress(float progress);
    void OnTips(std::string tips);
    void OnVersionChanged();
    void OnPolicyDataInitialized();
    void OnClickVersionTF();
    void OnClickBg();
    void OnAgeAppropriateIconClick();

    // "50%", "12.34%", "120%": progress x 100 in single precision, rounded to 2 decimals with
    // midpoints to the even neighbour, without trailing zeros.
    static std::string FormatPercent(float progress);
    // Makes the panel buildable from templates (call once at start-up).
    static void RegisterTemplateType();

private:
    static PlatformHooks& platformHooks();
    static bool IsGameStarted();
    void SetVersionText();
    void SetVersionColor(const Color& c);
    void LoadLogo();
    platform::engine::Routine DownloadIcon(std::string iconUrl);

    // Seen at the end of the previous frame: the tap that closes a prompt box does not count
    // as a confirming touch, whichever component runs first in that frame.
    bool promptOpenLastFrame_ = false;
};
