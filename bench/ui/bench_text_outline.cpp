// The outline effect rebuilding a long label (eight copies of every glyph), beside the floors:
// the same label rebuilt without the effect, and a plain copy of its vertices nine times.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Canvas.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Text.h"
#include "ui/text/OutlinePro.h"

using namespace platform::engine;
using namespace platform::uikit;

namespace {
constexpr int kCharacters = 2000;

Text* LongLabel() {
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    auto* obj = SceneObject::Create("label");
    auto* rt = EnsureRectTransform(obj);
    rt->SetParent(canvas->rectTransform(), false);
    rt->SetSizeDelta({1000, 2000});
    auto* label = obj->AddComponent<Text>();
    label->SetFontSize(20);
    std::string text;
    for (int i = 0; i < kCharacters; ++i) text.push_back(static_cast<char>('a' + i % 26));
    label->SetText(text);
    return label;
}

void Rebuild(benchmark::State& state, bool outline) {
    Engine engine;
    Text* label = LongLabel();
    if (outline) label->sceneObject()->AddComponent<TextPro::OutlinePro>()->SetEffectDistance({1, 1});
    size_t count = 0;
    for (auto _ : state) {
        label->SetVerticesDirty();
        count = label->vertices().size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["vertices"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * kCharacters);
}

void BM_LabelRebuildPlain(benchmark::State& state) { Rebuild(state, false); }
BENCHMARK(BM_LabelRebuildPlain);

void BM_LabelRebuildWithOutline(benchmark::State& state) { Rebuild(state, true); }
BENCHMARK(BM_LabelRebuildWithOutline);

// The least an outline must do: write nine vertices for every glyph vertex.
void BM_PlainNineCopies(benchmark::State& state) {
    const std::vector<UIVertex> glyphs(static_cast<size_t>(kCharacters) * 6);
    std::vector<UIVertex> out;
    for (auto _ : state) {
        out.clear();
        out.reserve(glyphs.size() * 9);
        for (int k = 0; k < 9; ++k) out.insert(out.end(), glyphs.begin(), glyphs.end());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_PlainNineCopies);
}  // namespace
