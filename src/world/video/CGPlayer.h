#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"

namespace platform::engine {
class AudioSource;
class VideoPlayer;
}  // namespace platform::engine
namespace platform::uikit {
class Button;
}
class CGCaption;

// The opening cut-scene: a full-screen video with a voice track in the player's language,
// timed captions and a skip button shown after six seconds. The statics are the scripts' side.
class CGPlayer : public platform::engine::Component {
public:
    using Func2 = std::function<std::string(std::string)>;

    static constexpr const char* kTemplate = "UI_Item/CGPlayer.prefab";
    static constexpr const char* kVideoFile = "CG/CG.mp4";
    static constexpr float kSkipDelaySeconds = 6;

    static inline bool IsRunning = false;
    static inline std::function<void()> OnPlayEndCallback;
    static inline int64_t GameUid = -1;

    platform::engine::Ref<CGCaption> cgCaption;
    platform::engine::Ref<platform::engine::VideoPlayer> player;
    platform::engine::Ref<platform::engine::AudioSource> audioSource;
    platform::engine::Ref<platform::uikit::Button> skipButton;

    // Refused (false) only when the call before passed 0; the argument is stored either way.
    static bool Play(int64_t gameUid);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPrepared();
    void PlayVoice();
    void OnPlayEnd();
    void OnPlayError(const std::string& message);
    void OnSkip();
    void DestroyThis();
    platform::engine::Routine ShowSkipButtonLater();

    bool closed_ = false;
};
