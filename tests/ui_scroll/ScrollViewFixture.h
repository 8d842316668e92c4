/*
 * Sets up the engine, a Lua state and the list objects for a test, and turns results into short
 * strings that are easy to compare. The constructor loads the bindings and factories; a test then
 * calls BuildList and AddView, sets further fields, and calls Init and ShowList itself. Bound
 * cells call their Lua tables, which write to a log that Log() reads and empties. The object
 * pointers refer to the list built last, so a second BuildList redirects them.
 */
#pragma once
// A scroll view as a panel template lays it out: the list object (viewport rect, scroll rect)
// with its content and a cell template under the content, and a real Lua state whose
// factories trace every call into the list Log.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "../support/TestSupport.h"
#include "core/timers/DynamicFrameRate.h"
#include "lua/LuaBindings.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/script/LuaCall.h"
#include "platform/script/ScriptEnv.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/PointerEventData.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "platform/uikit/UikitCopies.h"
#include "ui/scroll/UICircularScrollView.h"
#include "ui/scroll/UICircularScrollView_lua.h"

namespace kdvtest {

// Each table takes the current value of Made as its id, so "1@6=6" means the first table made is
// now bound to index 6. trace looks up the global Log at each call, which lets TakeLog swap in a
// new table. NilFactory counts before it returns nil, so a test can see that it was asked.
inline const char* const kFactories = R"(
    Made = 0
    Log = {}
    local function trace(text) Log[#Log + 1] = text end
    -- Plain cells: "<table id>@<index>=<object name>".
    function Factory(index, obj)
        Made = Made + 1
        local t = { id = Made }
        function t:OnUpdateCellBase(i, o) trace(self.id .. "@" .. i .. "=" .. o.name) end
        return t
    end
    -- Groups: headers "H<g>:<isExpand>", cells "C<g>.<j>=<name>", folds "F<g>:<isFold>".
    function GroupFactory(g, header)
        Made = Made + 1
        local t = { id = Made }
        function t:OnUpdateCellBase(i, h, isExpand) trace("H" .. i .. ":" .. tostring(isExpand)) end
        function t:OnUpdateChildCellBase(i, j, h, c) trace("C" .. i .. "." .. j .. "=" .. c.name) end
        function t:OnFoldState(i, h, isFold) trace("F" .. i .. ":" .. tostring(isFold)) end
        return t
    end
    function NilFactory(index, obj) Made = Made + 1 return nil end
    function TakeLog() local s = table.concat(Log, ",") Log = {} return s end
)";

struct ScrollViewFixture : ::testing::Test {
    using SceneObject = platform::engine::SceneObject;
    using RectTransform = platform::uikit::RectTransform;
    using Vector2 = platform::engine::Vector2;
    using e_Direction = CircularScrollView::e_Direction;

    EngineFixture fx;
    // Destroyed before fx, since members go in reverse order of declaration.
    std::unique_ptr<platform::script::ScriptEnv> env;
    SceneObject* root = nullptr;
    RectTransform* viewRect = nullptr;
    platform::uikit::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    SceneObject* cell = nullptr;

    ScrollViewFixture() {
        // The instance is shared by all tests in the process, so it is reset here and in the
        // destructor; otherwise a drag or hold time would carry over into the next test.
        DynamicFrameRate::ResetForTests();
        platform::uikit::RegisterUikitCopies();
        env = std::make_unique<platform::script::ScriptEnv>();
        KDV::Lua::RegisterBindings(*env);
        CircularScrollView::BindUICircularScrollView(*env);
        env->DoString(kFactories, "factories");
    }
    ~ScrollViewFixture() override { DynamicFrameRate::ResetForTests(); }
    void TearDown() override {
        if (HasFailure())
            for (const auto& e : fx.log.entries()) std::cerr << "log: " << e.text << "\n";
    }

    static RectTransform* MakeRect(const std::string& name, Vector2 size, platform::engine::Transform* parent) {
        SceneObject* obj = SceneObject::Create(name);
        RectTransform* rect = platform::uikit::EnsureRectTransform(obj);
        if (parent) obj->transform().SetParent(parent, false);
        rect->SetSizeDelta(size);
        return rect;
    }

    // The list object (viewport `view`) with content anchored at the start edge (stretched
    // across the cross axis when `stretch`) and a cell template of `cellSize`. The view's
    // component is added by the caller.
    void BuildList(e_Direction dir, Vector2 view, Vector2 cellSize, bool stretch = false) {
        const bool vertical = dir == e_Direction::Vertical;
        viewRect = MakeRect("List", view, nullptr);
        root = viewRect->sceneObject();
        scroll = root->AddComponent<platform::uikit::ScrollRect>();
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        content = MakeRect("Content", {0, 0}, &root->transform());
        // Stretching spreads the anchors over the cross axis, where a size delta of 0 means as
        // wide as the viewport. Otherwise the anchors meet and the delta is the size itself. The
        // length along the scroll axis stays 0 until ShowList sets it.
        if (vertical) {
            content->SetAnchorMin({0, 1});
            content->SetAnchorMax({stretch ? 1.0f : 0.0f, 1});
            content->SetSizeDelta({stretch ? 0 : view.x, 0});
        } else {
            content->SetAnchorMin({0, stretch ? 0.0f : 1.0f});
            content->SetAnchorMax({0, 1});
            content->SetSizeDelta({0, stretch ? 0 : view.y});
        }
        // With the pivot at the top left, scrolling onwards means a growing y in a vertical list
        // and a falling x in a horizontal one.
        content->SetPivot({0, 1});
        scroll->SetContent(content);
        RectTransform* cellRect = MakeRect("Cell", cellSize, content);
        cellRect->SetAnchorMin({0, 1});
        cellRect->SetAnchorMax({0, 1});
        cell = cellRect->sceneObject();
    }

    // Init is left to the caller, so that m_Row or the arrows can be set first.
    template <class V>
    V* AddView(e_Direction dir, const char* factory = "Factory") {
        V* view = root->AddComponent<V>();
        view->m_Direction = dir;
        view->addCellCallback =
            platform::script::LuaCallable<platform::script::LuaRef(int, SceneObject*)>(env->Global(factory));
        return view;
    }

    // Tests also call this just to discard earlier entries.
    std::string Log() { return Eval<std::string>("TakeLog()"); }
    int Made() { return Eval<int>("Made"); }
    // `expr` must be a Lua expression, not a statement, because "return " is put in front of it.
    template <class T>
    T Eval(const std::string& expr) {
        return platform::script::Call<T>(env->LoadString("return " + expr, "test"));
    }
    void Step(int frames = 1) { fx.Step(frames); }

    // Moves the content without a drag and without clamping, then runs one frame in which the view
    // rebinds its cells.
    void ScrollTo(Vector2 at) {
        content->SetAnchoredPosition(at);
        Step();
    }

    // The indices that have a cell object, "2,3,4".
    static std::string Bound(const CircularScrollView::UICircularScrollView& view) {
        std::ostringstream out;
        const auto& cells = view.cellInfos();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i].obj) continue;
            // tellp is 0 while the stream is empty, so the first index found gets no comma,
            // whatever its number.
            if (out.tellp() > 0) out << ",";
            out << i;
        }
        return out.str();
    }
    // Direct children of the content, the template included.
    int ContentChildren() const { return content->childCount(); }
    // Cells waiting for reuse stay under the content but inactive; ContentChildren includes them,
    // this count does not.
    int ActiveContentChildren() const {
        int n = 0;
        for (auto* child : content->children()) n += child->sceneObject()->activeSelf() ? 1 : 0;
        return n;
    }
    static RectTransform* RectOf(SceneObject* obj) { return dynamic_cast<RectTransform*>(&obj->transform()); }
};

}  // namespace kdvtest
