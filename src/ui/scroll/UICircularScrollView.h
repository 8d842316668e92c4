#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math/MathTypes.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/templates/FieldUse.h"
#include "platform/script/LuaCall.h"
#include "platform/script/LuaRef.h"
#include "platform/tween/Tween.h"
#include "platform/uikit/EventHandlers.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/ScrollRect.h"
#include "ui/scroll/CellInfo.h"
#include "ui/scroll/e_Direction.h"

namespace CircularScrollView {

// A recycling list or grid on the object that carries the scroll rect: only the cells near
// the visible part of the content exist as cell objects; the others go back to a pool and are
// taken again (or copied from the template) when they come into reach. What a cell shows is
// up to a Lua table that the scripts' factory makes once per cell object; the table hears
// "OnUpdateCellBase" each time its object shows another index. Main thread only.
//
// The scripts set addCellCallback, call Init once and then ShowList.
class UICircularScrollView : public platform::engine::Component,
                             public platform::uikit::BeginDragHandler,
                             public platform::uikit::DragHandler,
                             public platform::uikit::EndDragHandler {
public:
    using SceneObject = platform::engine::SceneObject;
    using Vector2 = platform::engine::Vector2;
    using Vector3 = platform::engine::Vector3;
    using RectTransform = platform::uikit::RectTransform;
    using PointerEventData = platform::uikit::PointerEventData;
    using LuaRef = platform::script::LuaRef;
    // (index, cell object) -> the cell's Lua table.
    using AddCellCallback = std::function<LuaRef(int, SceneObject*)>;

    // Set in the object template.
    platform::engine::Ref<SceneObject> m_PointingFirstArrow;
    platform::engine::Ref<SceneObject> m_PointingEndArrow;
    e_Direction m_Direction = e_Direction::Horizontal;
    int m_Row = 1;
    float m_RowSpacing = 10;
    float m_Spacing = 10;
    platform::engine::Ref<SceneObject> m_CellGameObject;
    // Set by the scripts.
    AddCellCallback addCellCallback;
    // First and last index in reach after the last ShowList (scrolling leaves them).
    int m_MinIndex = -1;
    int m_MaxIndex = -1;

    // The editor settings come with templates and copies (a cell may carry a list of its own);
    // the factory and the reach indices are the scripts'.
    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using V = UICircularScrollView;
        d.Field("m_PointingFirstArrow", &V::m_PointingFirstArrow, Authored);
        d.Field("m_PointingEndArrow", &V::m_PointingEndArrow, Authored);
        d.Field("m_Direction", &V::m_Direction, Authored);
        d.Field("m_Row", &V::m_Row, Authored);
        d.Field("m_RowSpacing", &V::m_RowSpacing, Authored);
        d.Field("m_Spacing", &V::m_Spacing, Authored);
        d.Field("m_CellGameObject", &V::m_CellGameObject, Authored);
        d.Field("addCellCallback", &V::addCellCallback, Script);
        d.Field("m_MinIndex", &V::m_MinIndex, Script);
        d.Field("m_MaxIndex", &V::m_MaxIndex, Script);
    }

    // Drag handlers (begin drag and end drag are also the OnBeginDrag / OnEndDrag slots).
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    virtual void Init();
    virtual void UpdateList();
    virtual void ShowList_String(const std::string& numStr);
    virtual void ShowList(int num, bool keepLastPos);
    virtual void ShowList(int num, float initPos);
    // index counted from 0; interval -1 moves at once, anything else tweens for that long.
    virtual void JumpIndex(int index, float interval);
    virtual void JumpPos(float pos, float interval);
    virtual void ScrollRectListener(Vector2 value);
    virtual SceneObject* GetPoolsObj();
    virtual void SetPoolsObj(SceneObject* cell);
    virtual void OnClickCell(SceneObject* cell);
    virtual void OnClickExpand(int index);
    virtual void SetToPageIndex(int index);

    // index counted from 1.
    void UpdateCell(int index);
    // index counted from 0; none out of range.
    SceneObject* GetCellObj(int index) const;
    void UpdateSize();
    void SetRowOrColumnCount(int count) { m_Row = count; }
    void SetRowSpacing(float spacing) { m_RowSpacing = spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    // Drops the factory and releases every held Lua table.
    void DisposeAll();

    // Read-outs for the derived views, the bindings and tests.
    bool isInited() const { return m_isInited; }
    int maxCount() const { return m_MaxCount; }
    float contentWidth() const { return m_ContentWidth; }
    float contentHeight() const { return m_ContentHeight; }
    float cellObjectWidth() const { return m_CellObjectWidth; }
    float cellObjectHeight() const { return m_CellObjectHeight; }
    const std::vector<CellInfo>& cellInfos() const { return m_CellInfos; }
    int pooledCount() const { return static_cast<int>(poolsObj.size()); }
    int heldLuaTableCount() const { return static_cast<int>(m_LuaTableDict.size()); }
    bool dragging() const { return m_Dragging; }
    platform::uikit::ScrollRect* scrollRect() const { return m_ScrollRect.Get(); }
    RectTransform* contentRectTransform() const { return m_ContentRectTrans.Get(); }

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    bool IsVertical() const { return m_Direction == e_Direction::Vertical; }
    // The content stretches along the cross axis; cells then share it by anchors.
    bool IsStretchMode() const;
    // The reach test with the content position and the viewport size read once.
    struct ReachTest {
        bool vertical = true;
        float offset = 0;    // the content's anchored position on the main axis
        float cellMain = 0;  // the cell length on the main axis
        float viewMain = 0;  // the viewport length on the main axis
        bool Out(float pos) const {
            const float v = pos + offset;
            return vertical ? v > cellMain || v < -viewMain : v < -cellMain || v > viewMain;
        }
    };
    ReachTest MakeReachTest() const;
    // pos is the main-axis coordinate of a cell's pos.
    bool IsOutRange(float pos) const { return MakeReachTest().Out(pos); }
    float MainCoordinate(const Vector3& pos) const { return IsVertical() ? pos.y : pos.x; }
    float ViewportWidth() const;
    float ViewportHeight() const;
    float ViewportMainSize() const { return IsVertical() ? ViewportHeight() : ViewportWidth(); }
    float ContentMainSize() const { return IsVertical() ? m_ContentHeight : m_ContentWidth; }
    float CellMainSize() const { return IsVertical() ? m_CellObjectHeight : m_CellObjectWidth; }
    // The content's anchored position on the main axis.
    float ContentMainPosition() const;
    // The scroll rect's normalised position on the main axis.
    float NormalizedMainPosition() const;
    // Sets the content's main size (cross size kept, 0 in stretch mode) and remembers it.
    void SetContentMainSize(float size);

    void RequireInit(const char* operation) const;
    RectTransform& ContentRect() const;
    void CheckVisibility();
    // The indices the visibility check must look at: every bound one and every one that may
    // be in reach (a line more on each side); outside them nothing can change.
    void CheckSpan(const ReachTest& reach, size_t& first, size_t& last) const;
    void PlaceCell(SceneObject* cell, int index, const Vector3& pos) const;
    static RectTransform* RectOf(SceneObject* obj);
    // Binds a cell object: the index is read back from its name.
    virtual void BindCell(SceneObject* cell);
    // The Lua table held for `owner`, made by the factory from (index, owner) when missing.
    LuaRef* TableFor(SceneObject* owner, int index);
    void ReleaseLuaTables();
    // Calls table.name(table, args...) when the table has such a function.
    template <class... A>
    static void CallTableFunction(const LuaRef& table, const char* name, A&&... args);
    static int ParseIndex(const std::string& text, const std::string& what);
    // Moves the content to `target` at once (-1) or over `interval` seconds.
    void MoveContentTo(Vector2 target, float interval);
    void UpdateArrows(Vector2 normalized);
    void ReturnAllCells();

    std::unordered_map<int64_t, LuaRef> m_LuaTableDict;  // by cell object instance id
    platform::engine::Ref<RectTransform> rectTrans;
    float m_ContentWidth = 0;
    float m_ContentHeight = 0;
    float m_CellObjectWidth = 0;
    float m_CellObjectHeight = 0;
    platform::engine::Ref<SceneObject> m_Content;
    platform::engine::Ref<RectTransform> m_ContentRectTrans;
    bool m_isInited = false;
    std::vector<CellInfo> m_CellInfos;
    bool m_IsInited = false;
    platform::engine::Ref<platform::uikit::ScrollRect> m_ScrollRect;
    int m_MaxCount = -1;
    bool m_Dragging = false;
    std::deque<platform::engine::Ref<SceneObject>> poolsObj;
    bool isInitShowList = false;

private:
    void NoteBound(size_t index);
    // Indices of m_CellInfos that may have an object (first > last: none).
    size_t boundFirst_ = 1;
    size_t boundLast_ = 0;
    // Cells per line and line stride of the last ShowList's layout.
    int layoutRow_ = 1;
    float layoutStride_ = 0;
    platform::tween::TweenPtr jumpTween_;
};

template <class... A>
void UICircularScrollView::CallTableFunction(const LuaRef& table, const char* name, A&&... args) {
    const LuaRef fn = table.Get(name);
    if (fn.IsFunction()) platform::script::Call<void>(fn, table, std::forward<A>(args)...);
}

}  // namespace CircularScrollView
