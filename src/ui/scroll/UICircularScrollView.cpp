/*
 * Gives each list entry a position and lends pooled cell objects to the entries in reach of the
 * viewport. Init measures the template and the content and hooks the scroll rect; ShowList then
 * sizes the content, fills m_CellInfos and binds the first cells. After that a reported scroll
 * runs CheckVisibility, which trades cells with poolsObj inside the span that CheckSpan allows.
 * BindCell reads the index back from the cell's name and calls the Lua table kept under the
 * object's instance id, so a cell must be named before it is bound. Jumps move the content and let
 * the same check follow.
 */
#include "ui/scroll/UICircularScrollView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/tween/Tweens.h"
#include "ui/objects/GameObjectExtention.h"
#include "ui/scroll/ScrollViewError.h"
#include "ui/scroll/ScrollViewFrameRate.h"
#include "ui/scroll/UIUtils.h"

namespace CircularScrollView {

using platform::engine::Ref;
using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {
constexpr float kMoveAtOnce = -1.0f;
// Content at most this much longer than the viewport shows no arrows.
constexpr float kArrowMinOverflow = 10.0f;

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Vertical lists keep their content and cells at the top edge (optionally stretched across);
// horizontal ones at the left edge (optionally stretched top to bottom).
void VerifyAnchors(platform::uikit::RectTransform& rect, bool vertical) {
    // Accepted anchors stay as they are; anything else becomes the stretched form. For the content
    // this also decides the layout, because IsStretchMode reads its anchors back.
    const Vector2 min = rect.anchorMin(), max = rect.anchorMax();
    if (vertical) {
        if (Same(min, {0, 1}) && (Same(max, {0, 1}) || Same(max, {1, 1}))) return;
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
    } else {
        if (Same(max, {0, 1}) && (Same(min, {0, 1}) || Same(min, {0, 0}))) return;
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 1});
    }
}
}  // namespace

// --- Set-up ---

void UICircularScrollView::Init() {
    // m_isInited is set only at the very end, so an Init that threw can be called again, while one
    // that succeeded is not repeated.
    if (m_isInited) return;
    auto* scroll = sceneObject()->GetComponent<platform::uikit::ScrollRect>();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content)
        throw ScrollViewError("UICircularScrollView.Init: no scroll rect with a content on " + sceneObject()->name());
    m_Content = content->sceneObject();
    m_ContentRectTrans = content;

    // Without a template from the settings, the content's first child serves as one. This has to
    // happen before any cell is added to the content.
    if (!m_CellGameObject && content->childCount() > 0) m_CellGameObject = content->GetChild(0)->sceneObject();
    RectTransform* cell = RectOf(m_CellGameObject.Get());
    if (!cell)
        throw ScrollViewError("UICircularScrollView.Init: no cell template with a rect transform on " +
                              sceneObject()->name());
    UIUtils::SetActive(m_CellGameObject.Get(), false);
    // With the pivot at the top left, a cell's stored position is its top-left corner, which the
    // layout and the reach test both count on.
    cell->SetPivot({0, 1});
    VerifyAnchors(*cell, IsVertical());
    cell->SetAnchoredPosition({0, 0});
    // Measured after the anchors are settled, since changing them can change the rect. These sizes
    // set the stride and the reach for all later layouts.
    m_CellObjectWidth = cell->rect().width;
    m_CellObjectHeight = cell->rect().height;

    rectTrans = RectOf(sceneObject());
    // Measured before the anchors may change. The cross-axis value is what SetContentMainSize
    // keeps when the content is not stretched.
    m_ContentWidth = content->rect().width;
    m_ContentHeight = content->rect().height;
    content->SetPivot({0, 1});
    VerifyAnchors(*content, IsVertical());

    m_ScrollRect = scroll;
    // This drops listeners that others added to the scroll rect earlier, so anyone else interested
    // must subscribe after Init.
    scroll->onValueChanged.RemoveAllListeners();
    // The listeners hold a Ref instead of a bare pointer, so a scroll reported after this view is
    // gone finds null and does nothing.
    const Ref<UICircularScrollView> self(this);
    scroll->onValueChanged.AddListener([self](Vector2 value) {
        if (auto* view = self.Get()) view->ScrollRectListener(value);
    });
    if (m_PointingFirstArrow || m_PointingEndArrow) {
        scroll->onValueChanged.AddListener([self](Vector2 value) {
            if (auto* view = self.Get()) view->UpdateArrows(value);
        });
        // m_MaxCount is still -1 here, so this call can only hide the arrows of short content;
        // ShowList sets them properly.
        UpdateArrows({0, 0});
    }
    m_isInited = true;
}

// For callers that cannot go on without the content. The read-only geometry helpers return 0 or
// false instead when it is gone.
UICircularScrollView::RectTransform& UICircularScrollView::ContentRect() const {
    RectTransform* content = m_ContentRectTrans.Get();
    if (!content) throw ScrollViewError("UICircularScrollView: the scroll content is gone");
    return *content;
}

void UICircularScrollView::RequireInit(const char* operation) const {
    if (!m_isInited) throw ScrollViewError(std::string("UICircularScrollView.") + operation + " before Init");
}

// --- Geometry ---

UICircularScrollView::RectTransform* UICircularScrollView::RectOf(SceneObject* obj) {
    // Gives null for a null or destroyed object and for one whose transform is not a
    // RectTransform, so callers need just one test.
    return obj && !obj->IsDestroyed() ? dynamic_cast<RectTransform*>(&obj->transform()) : nullptr;
}

// Read from the content's present anchors, not from a stored flag, so changing those anchors also
// changes how the next cells are placed.
bool UICircularScrollView::IsStretchMode() const {
    const RectTransform* content = m_ContentRectTrans.Get();
    if (!content) return false;
    const Vector2 min = content->anchorMin(), max = content->anchorMax();
    return IsVertical() ? Same(min, {0, 1}) && Same(max, {1, 1}) : Same(min, {0, 0}) && Same(max, {0, 1});
}

// The viewport's size is that of the object carrying this view, read anew on each call so that a
// resize is noticed.
float UICircularScrollView::ViewportWidth() const {
    const RectTransform* view = rectTrans.Get();
    return view ? view->rect().width : 0;
}

float UICircularScrollView::ViewportHeight() const {
    const RectTransform* view = rectTrans.Get();
    return view ? view->rect().height : 0;
}

float UICircularScrollView::ContentMainPosition() const {
    const RectTransform* content = m_ContentRectTrans.Get();
    if (!content) return 0;
    return IsVertical() ? content->anchoredPosition().y : content->anchoredPosition().x;
}

float UICircularScrollView::NormalizedMainPosition() const {
    const auto* scroll = m_ScrollRect.Get();
    if (!scroll) return 0;
    return IsVertical() ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
}

// Reads the position and sizes once for a whole pass over the cells. A missing content counts as
// offset 0.
UICircularScrollView::ReachTest UICircularScrollView::MakeReachTest() const {
    const RectTransform* content = m_ContentRectTrans.Get();
    const Vector2 at = content ? content->anchoredPosition() : Vector2{0, 0};
    ReachTest reach;
    reach.vertical = IsVertical();
    reach.offset = reach.vertical ? at.y : at.x;
    reach.cellMain = CellMainSize();
    reach.viewMain = ViewportMainSize();
    return reach;
}

// Needs at least one entry, because size() - 1 would wrap on an empty list; CheckVisibility
// returns before that. The full range set first is the fallback when the stride or the bounds
// cannot be used for division.
void UICircularScrollView::CheckSpan(const ReachTest& reach, size_t& first, size_t& last) const {
    first = 0;
    last = m_CellInfos.size() - 1;
    // Line t starts t * stride along the main axis (as the last ShowList laid it out); in
    // reach for t * stride in [lo, hi].
    const float stride = layoutStride_;
    // These bounds are ReachTest::Out solved for the line start. Vertical positions run negative,
    // so the offset keeps its sign there and is negated for horizontal lists.
    const float lo = reach.vertical ? reach.offset - reach.cellMain : -reach.offset - reach.cellMain;
    const float hi = reach.vertical ? reach.offset + reach.viewMain : reach.viewMain - reach.offset;
    if (!(stride > 0) || !std::isfinite(lo) || !std::isfinite(hi) || layoutRow_ < 1) return;
    const double n = static_cast<double>(m_CellInfos.size()), row = layoutRow_;
    const double firstLine = std::max(std::floor(static_cast<double>(lo) / stride) - 1, 0.0);
    const double lastLine = std::ceil(static_cast<double>(hi) / stride) + 1;
    // Empty when the content is scrolled wholly before the first line or past the last one.
    // Testing this first keeps negative values out of the size_t casts below.
    const bool reachEmpty = lastLine < firstLine || firstLine * row >= n;
    size_t reachFirst = 0, reachLast = 0;
    if (!reachEmpty) {
        reachFirst = static_cast<size_t>(firstLine * row);
        reachLast = static_cast<size_t>(std::min((lastLine + 1) * row - 1, n - 1));
    }
    const bool boundEmpty = boundFirst_ > boundLast_;
    if (reachEmpty && boundEmpty) {
        // First greater than last is the empty span, and the caller's loop then runs zero times.
        first = 1;
        last = 0;
        return;
    }
    // Bound cells are included even when far from the reach, or they would never return to the
    // pool. After a jump from entries 0 to 4 to entries 90 to 99, the span is 0 to 99.
    first = reachEmpty ? boundFirst_ : boundEmpty ? reachFirst : std::min(reachFirst, boundFirst_);
    last = reachEmpty ? boundLast_ : boundEmpty ? reachLast : std::max(reachLast, boundLast_);
    last = std::min(last, m_CellInfos.size() - 1);
}

// Only widens the range. It is narrowed when CheckVisibility completes a pass and emptied by
// ReturnAllCells.
void UICircularScrollView::NoteBound(size_t index) {
    if (boundFirst_ > boundLast_) {
        boundFirst_ = boundLast_ = index;
        return;
    }
    boundFirst_ = std::min(boundFirst_, index);
    boundLast_ = std::max(boundLast_, index);
}

void UICircularScrollView::SetContentMainSize(float size) {
    RectTransform* content = m_ContentRectTrans.Get();
    if (!content) return;
    // A stretched content takes its cross size from its parent, and the size delta is then the
    // difference from it, hence 0.
    const bool stretch = IsStretchMode();
    if (IsVertical()) {
        content->SetSizeDelta({stretch ? 0 : m_ContentWidth, size});
        m_ContentHeight = size;
    } else {
        content->SetSizeDelta({size, stretch ? 0 : m_ContentHeight});
        m_ContentWidth = size;
    }
}

void UICircularScrollView::PlaceCell(SceneObject* cell, int index, const Vector3& pos) const {
    RectTransform* rect = RectOf(cell);
    if (!rect) return;
    // Without stretching, each cell has a fixed size and sits at its stored position from the
    // content's top-left corner.
    if (!IsStretchMode()) {
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetSizeDelta({m_CellObjectWidth, m_CellObjectHeight});
        rect->SetAnchoredPosition({pos.x, pos.y});
        return;
    }
    const float col = static_cast<float>(index % m_Row);
    const float rows = static_cast<float>(m_Row);
    if (IsVertical()) {
        // Cells share the cross axis as fractions of one full line. With width 100, spacing 10 and
        // three columns the total is 320, so column 1 spans 110/320 to 210/320, about 0.344 to
        // 0.656. The anchors give the horizontal place, so pos.x is not used.
        const float total = m_CellObjectWidth * rows + m_Spacing * (rows - 1);
        rect->SetAnchorMin({(col * m_CellObjectWidth + col * m_Spacing) / total, 1});
        rect->SetAnchorMax({((col + 1) * m_CellObjectWidth + col * m_Spacing) / total, 1});
        rect->SetSizeDelta({0, m_CellObjectHeight});
        rect->SetAnchoredPosition({0, pos.y});
    } else {
        // Counted from the content's bottom edge.
        const float total = m_CellObjectHeight * rows + m_Spacing * (rows - 1);
        rect->SetAnchorMin({0, (col * m_CellObjectHeight + col * m_Spacing) / total});
        rect->SetAnchorMax({0, ((col + 1) * m_CellObjectHeight + col * m_Spacing) / total});
        rect->SetSizeDelta({m_CellObjectWidth, 0});
        rect->SetAnchoredPosition({pos.x, 0});
    }
}

// --- Showing ---

void UICircularScrollView::ShowList(int num, bool keepLastPos) {
    // Keeping the position means passing the content's present offset as the start position;
    // otherwise the list starts at 0.
    ShowList(num, keepLastPos ? ContentMainPosition() : 0.0f);
}

void UICircularScrollView::ShowList(int num, float initPos) {
    RequireInit("ShowList");
    // Asks LateUpdate for one more visibility check after this call.
    isInitShowList = true;
    m_MinIndex = m_MaxIndex = -1;
    // Reused cell objects get fresh tables too, because the factory is asked again for each cell
    // once the dictionary is empty.
    ReleaseLuaTables();
    if (m_Row < 1) throw ScrollViewError("UICircularScrollView.ShowList: m_Row must be at least 1");
    if (num < 0) throw ScrollViewError("UICircularScrollView.ShowList: negative list length " + std::to_string(num));

    // A partly filled last line counts in full: 7 entries in rows of 3 make 3 lines. With cell
    // length 100 and spacing 10 the content is 110 * 3 - 10 = 320 long, as no spacing follows the
    // last line.
    const float lines = std::ceil(static_cast<float>(num) / static_cast<float>(m_Row));
    SetContentMainSize((m_RowSpacing + CellMainSize()) * lines - m_RowSpacing);
    // initPos takes effect only when the count changes; with the same count the content stays
    // where it is. The first call always counts as a change, since m_MaxCount starts at -1.
    if (num != m_MaxCount) {
        RectTransform& content = ContentRect();
        Vector2 at = content.anchoredPosition();
        (IsVertical() ? at.y : at.x) = initPos;
        content.SetAnchoredPosition(at);
    }
    // Must come before the array is replaced, which would drop the references to the cells still
    // in use.
    ReturnAllCells();

    // All positions first, so that a failing binding leaves a consistent array.
    m_CellInfos.assign(static_cast<size_t>(num), CellInfo{});
    // Remembered because the setters can change m_Row and the spacing at any time, while CheckSpan
    // must go by the layout the positions were made with.
    layoutRow_ = m_Row;
    layoutStride_ = CellMainSize() + m_RowSpacing;
    for (int i = 0; i < num; ++i) {
        const float line = static_cast<float>(i / m_Row), col = static_cast<float>(i % m_Row);
        m_CellInfos[i].pos =
            IsVertical()
                ? Vector3{col * (m_CellObjectWidth + m_Spacing), -line * (m_CellObjectHeight + m_RowSpacing), 0}
                : Vector3{line * (m_CellObjectWidth + m_RowSpacing), -col * (m_CellObjectHeight + m_Spacing), 0};
    }
    // Taken after the content has been moved, so the first cells match the start position.
    const ReachTest reach = MakeReachTest();
    for (int i = 0; i < num; ++i) {
        CellInfo& info = m_CellInfos[i];
        if (reach.Out(MainCoordinate(info.pos))) continue;
        if (m_MinIndex == -1) m_MinIndex = i;
        m_MaxIndex = i;
        SceneObject* cell = GetPoolsObj();
        PlaceCell(cell, i, info.pos);
        cell->SetName(std::to_string(i));
        info.obj = cell;
        // Recorded before binding, so that a cell whose script throws is still found and returned
        // to the pool later.
        NoteBound(static_cast<size_t>(i));
        BindCell(cell);
    }
    // Set before UpdateArrows, whose thresholds depend on the count.
    m_MaxCount = num;
    // Distinct from m_isInited: this one says that a ShowList has completed, which GetCellObj and
    // JumpIndex require.
    m_IsInited = true;
    // The main-axis value fills both components, since UpdateArrows reads y for vertical lists and
    // x for horizontal ones.
    UpdateArrows({NormalizedMainPosition(), NormalizedMainPosition()});
}

// Does nothing in this class; being virtual, it can be given a body by a derived view.
void UICircularScrollView::ShowList_String(const std::string& /*numStr*/) {}

void UICircularScrollView::ReturnAllCells() {
    for (auto& info : m_CellInfos) {
        if (SceneObject* cell = info.obj.Get()) SetPoolsObj(cell);
        info.obj = nullptr;
    }
    boundFirst_ = 1;
    boundLast_ = 0;
}

// The reported value is not needed, because the check reads the content's position itself.
void UICircularScrollView::ScrollRectListener(Vector2 /*value*/) { CheckVisibility(); }

void UICircularScrollView::CheckVisibility() {
    if (m_CellInfos.empty()) return;
    const ReachTest reach = MakeReachTest();
    size_t first = 0, last = 0;
    CheckSpan(reach, first, last);
    // The bound range is rebuilt from the entries found in reach. It replaces the old one only
    // after the loop, so a throwing binding leaves the wider range in force.
    size_t boundFirst = 1, boundLast = 0;
    for (size_t i = first; i <= last && first <= last; ++i) {
        CellInfo& info = m_CellInfos[i];
        SceneObject* cell = info.obj.Get();
        if (reach.Out(MainCoordinate(info.pos))) {
            // Entries are visited in rising order, so when scrolling back toward the start the
            // cells are needed before the far ones are freed, and the pool may have to be topped
            // up with copies.
            if (cell) SetPoolsObj(cell);
            info.obj = nullptr;
            continue;
        }
        if (boundFirst > boundLast) boundFirst = i;
        boundLast = i;
        // An entry that kept its cell is not bound again; UpdateList and UpdateCell are the ways
        // to refresh its contents.
        if (cell) continue;
        cell = GetPoolsObj();
        cell->transform().SetLocalPosition(info.pos);
        cell->SetName(std::to_string(i));
        PlaceCell(cell, static_cast<int>(i), info.pos);
        info.obj = cell;
        NoteBound(i);
        BindCell(cell);
    }
    boundFirst_ = boundFirst;
    boundLast_ = boundLast;
}

void UICircularScrollView::LateUpdate() {
    if (!isInitShowList) return;
    // Cleared first, so a binding that throws is not retried every frame. The check picks up a
    // viewport size or content position that changed after ShowList read it.
    isInitShowList = false;
    ScrollRectListener({NormalizedMainPosition(), NormalizedMainPosition()});
}

// Refreshes existing cells without creating or pooling any, and keeps their Lua tables. Cells out
// of reach are placed but not bound.
void UICircularScrollView::UpdateList() {
    RequireInit("UpdateList");
    for (size_t i = 0; i < m_CellInfos.size(); ++i) {
        SceneObject* cell = m_CellInfos[i].obj.Get();
        if (!cell) continue;
        PlaceCell(cell, static_cast<int>(i), m_CellInfos[i].pos);
        if (!IsOutRange(MainCoordinate(m_CellInfos[i].pos))) BindCell(cell);
    }
}

void UICircularScrollView::UpdateCell(int index) {
    if (index < 1 || index > static_cast<int>(m_CellInfos.size()))
        throw ScrollViewError("UICircularScrollView.UpdateCell: index " + std::to_string(index) + " is not in 1.." +
                              std::to_string(m_CellInfos.size()));
    // The argument counts from 1, but the cell's name and the index its table hears count from 0:
    // UpdateCell(3) binds the cell named "2". An entry without a cell is skipped and gets bound
    // when it comes into reach.
    const CellInfo& info = m_CellInfos[index - 1];
    if (SceneObject* cell = info.obj.Get(); cell && !IsOutRange(MainCoordinate(info.pos))) BindCell(cell);
}

UICircularScrollView::SceneObject* UICircularScrollView::GetCellObj(int index) const {
    if (!m_IsInited) throw ScrollViewError("UICircularScrollView.GetCellObj before ShowList");
    // Null therefore has two meanings: the index is out of range, or the entry has no cell object
    // at the moment.
    if (index < 0 || index >= static_cast<int>(m_CellInfos.size())) return nullptr;
    return m_CellInfos[index].obj.Get();
}

void UICircularScrollView::UpdateSize() {
    // The layout reads the viewport's size when it needs it; this only refreshes the handle.
    rectTrans = RectOf(sceneObject());
}

// --- Pool ---

UICircularScrollView::SceneObject* UICircularScrollView::GetPoolsObj() {
    // Takes the cell that has waited longest and discards pooled references whose objects are
    // gone. The result is never null; the caller still has to name, place and bind it.
    SceneObject* cell = nullptr;
    while (!cell && !poolsObj.empty()) {
        cell = poolsObj.front().Get();
        poolsObj.pop_front();
    }
    SceneObject* content = m_Content.Get();
    if (!content) throw ScrollViewError("UICircularScrollView: the scroll content is gone");
    if (!cell) cell = GameObjectExtention::AddChild(content, m_CellGameObject.Get(), true);
    if (!cell) throw ScrollViewError("UICircularScrollView: the cell template is gone");
    cell->transform().SetParent(&content->transform(), true);
    // A pooled cell still has the position of its last use, so it is put back to a known state.
    // Copies of the template need activating too, since Init switched the template off.
    cell->transform().SetLocalScale({1, 1, 1});
    cell->transform().SetLocalPosition({0, 0, 0});
    UIUtils::SetActive(cell, true);
    return cell;
}

void UICircularScrollView::SetPoolsObj(SceneObject* cell) {
    if (!cell) return;
    // The cell's Lua table stays in the dictionary, so reuse finds it again. Duplicates are not
    // checked: a cell pooled twice would be handed out twice, which is why callers clear the
    // entry's reference right away.
    poolsObj.emplace_back(cell);
    UIUtils::SetActive(cell, false);
}

// --- Lua tables ---

int UICircularScrollView::ParseIndex(const std::string& text, const std::string& what) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number that fits an int, so an empty text, "12a" or an overflowing
    // value throws.
    if (text.empty() || ec != std::errc{} || ptr != end)
        throw ScrollViewError("UICircularScrollView: " + what + " \"" + text + "\" is not a decimal index");
    return value;
}

UICircularScrollView::LuaRef* UICircularScrollView::TableFor(SceneObject* owner, int index) {
    LuaRef& table = m_LuaTableDict[owner->GetInstanceID()];
    // The factory runs only for an object without a valid table. After a failure the entry stays
    // invalid, so the next binding asks the factory again.
    if (!table.Valid()) {
        table = addCellCallback(index, owner);
        if (!table.Valid()) {
            table.Reset();
            throw ScrollViewError("UICircularScrollView: the cell factory gave no table for " + owner->name());
        }
    }
    return &table;
}

void UICircularScrollView::BindCell(SceneObject* cell) {
    // Without a factory, cells are still placed and shown, just not bound.
    if (!addCellCallback || !cell) return;
    const int index = ParseIndex(cell->name(), "cell name");
    // A copy of the reference, because the script called next may run ShowList or DisposeAll,
    // which empty the dictionary.
    const LuaRef table = *TableFor(cell, index);
    CallTableFunction(table, "OnUpdateCellBase", index, cell);
}

void UICircularScrollView::ReleaseLuaTables() {
    for (auto& [id, table] : m_LuaTableDict) table.Reset();
    m_LuaTableDict.clear();
}

void UICircularScrollView::DisposeAll() {
    // With the factory gone, BindCell returns early, so later scrolling still moves cells but
    // creates no new tables.
    addCellCallback = nullptr;
    ReleaseLuaTables();
}

// --- Jumps ---

void UICircularScrollView::MoveContentTo(Vector2 target, float interval) {
    RectTransform* content = m_ContentRectTrans.Get();
    if (!content) return;
    // An earlier jump is stopped first, or two tweens would pull the same content toward different
    // targets.
    if (jumpTween_) jumpTween_->Kill();
    jumpTween_.reset();
    // Only exactly -1 moves at once; an interval of 0 still goes to the tween. The listener is
    // called directly so the cells are in place when this returns.
    if (interval == kMoveAtOnce) {
        content->SetAnchoredPosition(target);
        ScrollRectListener({NormalizedMainPosition(), NormalizedMainPosition()});
        return;
    }
    // Each step moves the content; the scroll rect reports it and the cells follow.
    jumpTween_ = platform::tween::Tweens::AnchorPos(content, target, interval);
}

void UICircularScrollView::JumpIndex(int index, float interval) {
    // The high rate is requested for at least one second: an interval of -1 gives 1, one of 2.5
    // gives 2.5.
    ScrollViewFrameRate::SetForceHigh(std::max(interval, 1.0f));
    RequireInit("JumpIndex");
    if (!m_IsInited) throw ScrollViewError("UICircularScrollView.JumpIndex before ShowList");
    if (m_Row < 1) throw ScrollViewError("UICircularScrollView.JumpIndex: m_Row must be at least 1");
    const int count = static_cast<int>(m_CellInfos.size());
    // Indices out of range go to the nearest end, and the inner max keeps the upper bound at 0 for
    // an empty list.
    index = std::clamp(index, 0, std::max(count - 1, 0));
    const float line = static_cast<float>(index / m_Row);
    // Starting from the present position leaves the cross-axis coordinate untouched.
    Vector2 target = ContentRect().anchoredPosition();
    if (IsVertical()) {
        if (m_ContentHeight <= ViewportHeight()) return;
        // Stops where the content's end meets the viewport's end. With stride 110, content 1090
        // and viewport 400, entry 9 of a single column would need 990 but gets 690.
        target.y = std::min(line * (m_CellObjectHeight + m_RowSpacing), m_ContentHeight - ViewportHeight());
    } else {
        if (m_ContentWidth <= ViewportWidth()) return;
        // The content moves left, so offsets are negative and max is the limit: the same numbers
        // give -690 instead of -990.
        target.x = std::max(-line * (m_CellObjectWidth + m_RowSpacing), ViewportWidth() - m_ContentWidth);
    }
    MoveContentTo(target, interval);
}

void UICircularScrollView::JumpPos(float pos, float interval) {
    ScrollViewFrameRate::SetForceHigh(std::max(interval, 1.0f));
    RequireInit("JumpPos");
    // pos is used as the content's raw offset without clamping, and the cross axis is set to 0.
    // Horizontal lists scroll forward with negative values.
    MoveContentTo(IsVertical() ? Vector2{0, pos} : Vector2{pos, 0}, interval);
}

// --- Arrows ---

void UICircularScrollView::UpdateArrows(Vector2 normalized) {
    if (ContentMainSize() - ViewportMainSize() < kArrowMinOverflow) {
        UIUtils::SetActive(m_PointingFirstArrow.Get(), false);
        UIUtils::SetActive(m_PointingEndArrow.Get(), false);
        return;
    }
    // Nothing is known about the entries before the first ShowList or in an empty list, and the
    // division below needs a positive count.
    if (m_MaxCount < 1) return;
    // One entry's share of the scroll range serves as the margin at both ends. With 20 entries t
    // is 0.05: the first arrow is hidden from n = 0.95 up, the end arrow at 0.05 or below, and
    // both show in between.
    const float t = 1.0f / static_cast<float>(m_MaxCount);
    // n runs from the first cell (1) to the last (0): a vertical list starts at the top (1),
    // a horizontal one at the left (0), so its position is turned round.
    const float n = IsVertical() ? normalized.y : 1 - normalized.x;
    if (n >= 1 - t) {
        UIUtils::SetActive(m_PointingFirstArrow.Get(), false);
        UIUtils::SetActive(m_PointingEndArrow.Get(), true);
    } else {
        UIUtils::SetActive(m_PointingFirstArrow.Get(), true);
        UIUtils::SetActive(m_PointingEndArrow.Get(), n > t);
    }
}

// --- Hooks and dragging ---

void UICircularScrollView::OnClickCell(SceneObject* /*cell*/) {}
void UICircularScrollView::OnClickExpand(int /*index*/) {}
void UICircularScrollView::SetToPageIndex(int /*index*/) {}

void UICircularScrollView::OnBeginDrag(PointerEventData& /*eventData*/) {
    // Remembered so that OnDestroy can withdraw the scrolling report if the view goes in the
    // middle of a drag.
    m_Dragging = true;
    ScrollViewFrameRate::SetForce_Scrolling(true);
}

void UICircularScrollView::OnEndDrag(PointerEventData& /*eventData*/) {
    m_Dragging = false;
    ScrollViewFrameRate::DragEnded();
}

void UICircularScrollView::OnDrag(PointerEventData& /*eventData*/) {}

void UICircularScrollView::OnDestroy() {
    // OnEndDrag may not come for a view destroyed while dragged, and the governor would stay in
    // its scrolling state. No hold is requested here.
    if (m_Dragging) {
        m_Dragging = false;
        ScrollViewFrameRate::SetForce_Scrolling(false);
    }
    // The tween works on the content, not on this view, so it has to be stopped explicitly.
    if (jumpTween_) jumpTween_->Kill();
    jumpTween_.reset();
    DisposeAll();
}

}  // namespace CircularScrollView
