// A fast scroll over a recycling list of 10,000 cells (viewport 400 x 800, cells 100 x 50, a
// line every 60): one pass from the top to the end in steps of 240 units (four lines a step),
// with and without a Lua table per cell. Beside it the floor: a plain list that made its
// visible cells once and on each step only moves (and, with Lua, tells) the cells of the
// visible window, without a reach test over the list or a pool.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lua/LuaBindings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "ui/scroll/UICircularScrollView.h"

using CircularScrollView::UICircularScrollView;
using platform::engine::Engine;
using platform::engine::SceneObject;
using platform::script::LuaRef;
using platform::uikit::RectTransform;

namespace {
constexpr int kCells = 10000;
constexpr float kLine = 60;
constexpr float kStep = 240;
constexpr float kViewHeight = 800;
constexpr float kEnd = kLine * kCells - 10 - kViewHeight;

const char* const kFactory = R"(
    function Factory(index, obj)
        local t = { shown = -1 }
        function t:OnUpdateCellBase(i, o) self.shown = i end
        return t
    end)";

RectTransform* MakeRect(const std::string& name, float w, float h, platform::engine::Transform* parent) {
    SceneObject* obj = SceneObject::Create(name);
    RectTransform* rect = platform::uikit::EnsureRectTransform(obj);
    if (parent) obj->transform().SetParent(parent, false);
    rect->SetSizeDelta({w, h});
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 1});
    return rect;
}

struct ListScene {
    Engine engine;
    platform::script::ScriptEnv env;
    RectTransform* view = MakeRect("List", 400, kViewHeight, nullptr);
    RectTransform* content = MakeRect("Content", 400, 0, view);
    RectTransform* cell = MakeRect("Cell", 100, 50, content);
    ListScene() {
        KDV::Lua::RegisterBindings(env);
        env.DoString(kFactory, "bench");
        view->sceneObject()->AddComponent<platform::uikit::ScrollRect>()->SetContent(content);
    }
    UICircularScrollView::AddCellCallback Factory() {
        return platform::script::LuaCallable<LuaRef(int, SceneObject*)>(env.Global("Factory"));
    }
};

void ScrollRecycling(benchmark::State& state, bool withLua) {
    ListScene scene;
    auto* list = scene.view->sceneObject()->AddComponent<UICircularScrollView>();
    list->m_Direction = CircularScrollView::e_Direction::Vertical;
    if (withLua) list->addCellCallback = scene.Factory();
    list->Init();
    list->ShowList(kCells, false);
    int steps = 0;
    for (auto _ : state) {
        for (float y = 0; y <= kEnd; y += kStep, ++steps) {
            scene.content->SetAnchoredPosition({0, y});
            list->ScrollRectListener({0, 0});  // what the scroll rect's value event runs
        }
        scene.content->SetAnchoredPosition({0, 0});
        list->ScrollRectListener({0, 0});
    }
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["pooled"] = list->pooledCount();
}

// The floor: the visible window's cells made once, moved and told on each step.
void ScrollPlain(benchmark::State& state, bool withLua) {
    ListScene scene;
    const int window = static_cast<int>(kViewHeight / kLine) + 2;
    std::vector<RectTransform*> cells;
    std::vector<LuaRef> tables;
    auto factory = scene.Factory();
    for (int k = 0; k < window; ++k) {
        cells.push_back(MakeRect(std::to_string(k), 100, 50, scene.content));
        if (withLua) tables.push_back(factory(k, cells.back()->sceneObject()));
    }
    LuaRef update = withLua ? tables.front().Get("OnUpdateCellBase") : LuaRef();
    int steps = 0;
    for (auto _ : state) {
        for (float y = 0; y <= kEnd; y += kStep, ++steps) {
            scene.content->SetAnchoredPosition({0, y});
            const int first = static_cast<int>(y / kLine);
            for (int k = 0; k < window && first + k < kCells; ++k) {
                const int index = first + k;
                cells[k]->SetAnchoredPosition({0, -kLine * static_cast<float>(index)});
                if (withLua) platform::script::Call<void>(update, tables[k], index, cells[k]->sceneObject());
            }
        }
    }
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
}

void BM_RecyclingScroll(benchmark::State& state) { ScrollRecycling(state, false); }
BENCHMARK(BM_RecyclingScroll)->Unit(benchmark::kMillisecond);
void BM_RecyclingScrollWithLua(benchmark::State& state) { ScrollRecycling(state, true); }
BENCHMARK(BM_RecyclingScrollWithLua)->Unit(benchmark::kMillisecond);
void BM_PlainVisibleWindowScroll(benchmark::State& state) { ScrollPlain(state, false); }
BENCHMARK(BM_PlainVisibleWindowScroll)->Unit(benchmark::kMillisecond);
void BM_PlainVisibleWindowScrollWithLua(benchmark::State& state) { ScrollPlain(state, true); }
BENCHMARK(BM_PlainVisibleWindowScrollWithLua)->Unit(benchmark::kMillisecond);
}  // namespace
