#pragma once
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/templates/FieldUse.h"

namespace platform::uikit {
class ContentSizeFitter;
class RectTransform;
}  // namespace platform::uikit

// Beside a content-size fitter (a text bubble, typically): the element grows in one direction
// up to a limit and then in the other direction instead. Active only with autoDirFitter.
class ContentSizeFitterExtend : public platform::engine::Component {
public:
    enum class DirType { Horizontal = 0, Vertical = 1 };

    float maxWidth = 0;
    float maxHeight = 0;
    bool autoDirFitter = false;
    DirType priorDir = DirType::Horizontal;
    float initWidth = 100;
    float initHeight = 100;

    // Set in the editor and bound for the scripts.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using Self = ContentSizeFitterExtend;
        d.Field("maxWidth", &Self::maxWidth, Template | Script);
        d.Field("maxHeight", &Self::maxHeight, Template | Script);
        d.Field("autoDirFitter", &Self::autoDirFitter, Template | Script);
        d.Field("priorDir", &Self::priorDir, Template | Script);
        d.Field("initWidth", &Self::initWidth, Template | Script);
        d.Field("initHeight", &Self::initHeight, Template | Script);
    }

    platform::engine::Ref<platform::uikit::RectTransform> rectTrans;
    platform::engine::Ref<platform::uikit::ContentSizeFitter> contentSizeFitter;

    // Fits again after the content changed; the final switch of the fitter takes effect in
    // the next layout pass.
    void UpdateContentFitter();

    void Awake() override;

private:
    void LookUp();
    // Back to growing in the first direction, laid out at once.
    void Reset();
};
