#pragma once
#include <memory>
#include <string>

#include "core/tables/JsonData.h"
#include "core/tables/JsonDataSeria.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/TextAsset.h"

namespace platform::tween {
class Sequence;
}
namespace platform::uikit {
class Text;
}

// The opening video's captions: rows of "Json/CGCaption" shown in file order once the video
// time reaches each row's time, each faded in, held and faded out.
class CGCaption : public platform::engine::Component {
public:
    struct CGCaptionJson : JsonDataSeria<int> {
        std::string content;  // text key of the pre-login translation table
        float time = 0;       // video time at which it shows
        float duration = 0;   // seconds fully shown
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CGCaptionJson, id, content, time, duration)
    };

    static constexpr const char* kCaptionResource = "Json/CGCaption";
    static constexpr float kFadeSeconds = 0.2f;

    std::shared_ptr<platform::engine::TextAsset> jsonTextAsset;
    JsonData<CGCaptionJson, int> cgCaptionData{kCaptionResource};
    int captionIndex = 0;
    float captionTime = -1;  // start of the next caption; -1: none
    platform::engine::Ref<platform::uikit::Text> captionText;
    std::shared_ptr<platform::tween::Sequence> sequence;

    void OnCGPlayUpdate(double time);

    void Start() override;
    void OnDestroy() override;

private:
    void ShowCaption(const CGCaptionJson& row);
};
