// Label texts come from translation tables and servers: any bytes (broken UTF-8, unclosed
// or nested tags, line feeds) laid out under every text effect must give a finite mesh of
// the expected size. The first byte picks alignment, rich text and the box height.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "ui/text/BevelPro.h"
#include "ui/text/CurvePro.h"
#include "ui/text/GradientColorPro.h"
#include "ui/text/OutlinePro.h"
#include "ui/text/SkewPro.h"
#include "ui/text/SpacingPro.h"

using namespace platform::engine;
using namespace platform::uikit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int quiet = EngineLog::AddSink([](const LogEntry&) {});
    (void)quiet;
    if (size == 0 || size > 4096) return 0;
    Engine engine;
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    auto* obj = SceneObject::Create("label");
    auto* rt = EnsureRectTransform(obj);
    rt->SetParent(canvas->rectTransform(), false);
    rt->SetSizeDelta({120, static_cast<float>(24 * (data[0] >> 5))});
    auto* label = obj->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetAlignment(static_cast<TextAnchor>(data[0] % 9));
    label->SetSupportRichText((data[0] & 0x10) != 0);
    label->SetText(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    obj->AddComponent<TextPro::SpacingPro>()->Setoffset(25);
    auto* gradient = obj->AddComponent<TextPro::GradientColorPro>();
    gradient->SetgradientMode(TextPro::GradientColorPro::GradientMode::GlobalTextArea);
    obj->AddComponent<TextPro::CurvePro>()->Setstrength(4);
    obj->AddComponent<TextPro::SkewPro>()->SetupperLeftOffset({3, 1});
    obj->AddComponent<TextPro::BevelPro>();
    obj->AddComponent<TextPro::OutlinePro>();

    const auto& verts = label->vertices();
    size_t quads = 0;
    for (int q : label->layout().characterQuads)
        if (q >= 0) ++quads;
    if (verts.size() != quads * 6 * 6 * 9) std::abort();
    for (const auto& v : verts)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) std::abort();
    return 0;
}
