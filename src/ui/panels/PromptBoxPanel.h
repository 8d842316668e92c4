#pragma once
#include <functional>
#include <string>

#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/tween/Tween.h"

namespace platform::engine {
class SceneObject;
}
namespace platform::uikit {
class Button;
class CanvasGroup;
class Text;
}  // namespace platform::uikit

// The system's own modal message box (title, text, one or two buttons), built from the
// built-in template "PromptBox/PromptBoxPanel" so it works before any download. At most one
// box exists at a time. Main thread only.
class PromptBoxPanel : public platform::engine::Component {
public:
    using Action = std::function<void()>;
    template <class T>
    using Ref = platform::engine::Ref<T>;

    static constexpr const char* kTemplatePath = "PromptBox/PromptBoxPanel";

    // The box that exists now; a destroyed box reads as none.
    static inline Ref<PromptBoxPanel> panel;

    Ref<platform::engine::SceneObject> blur;
    Ref<platform::uikit::Text> titleText;
    Ref<platform::uikit::Text> contentText;
    Ref<platform::uikit::Text> button1Text;
    Ref<platform::uikit::Button> button1;
    Ref<platform::uikit::Text> button2Text;
    Ref<platform::uikit::Button> button2;
    Ref<platform::uikit::CanvasGroup> canvasGroup;
    platform::engine::TexturePtr blurRT;
    Action button1Action;
    Action button2Action;
    bool autoDestroy = true;
    bool isClosed = false;
    float animationTime = 0.15f;

    // The parts of the built-in template; the actions and the state are set by Open.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        d.Field("blur", &PromptBoxPanel::blur, Template);
        d.Field("titleText", &PromptBoxPanel::titleText, Template);
        d.Field("contentText", &PromptBoxPanel::contentText, Template);
        d.Field("button1Text", &PromptBoxPanel::button1Text, Template);
        d.Field("button1", &PromptBoxPanel::button1, Template);
        d.Field("button2Text", &PromptBoxPanel::button2Text, Template);
        d.Field("button2", &PromptBoxPanel::button2, Template);
        d.Field("canvasGroup", &PromptBoxPanel::canvasGroup, Template);
        d.Field("animationTime", &PromptBoxPanel::animationTime, Template);
    }

    // The new box, or null when a box still exists (also while it fades out) or the
    // template cannot be built.
    static PromptBoxPanel* Open(const std::string& title, const std::string& content, const std::string& button1Text,
                                Action button1Action, const std::string& button2Text, Action button2Action,
                                bool autoDestroy);
    // A box exists and is not closing.
    static bool IsOpened();
    static void Close();
    // Registers the box as the prompt service of the layers below the interface.
    static void RegisterAsPromptBoxService();
    static void UnregisterAsPromptBoxService();

    void DestroyThis();
    void SetParams(const std::string& title, const std::string& content, const std::string& button1Label,
                   Action confirmAction, const std::string& button2Label, Action cancelAction, bool destroyOnPress);
    void OnConfirmClick();
    void OnCancelClick();
    void EnterAnimation();
    void ExitAnimation();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::engine::Routine Show();
    void BindButtons();
    void PrepareBlur();
    void Press(const Action& action);
    void Finish();

    platform::tween::TweenPtr enterScale_;
    platform::tween::TweenPtr enterFade_;
    bool exitStarted_ = false;
    bool blurReleased_ = false;
};
