/*
 * Shows a scrolling list of foldable groups, each with a header and a grid of cells, using pooled
 * objects. ShowList_String builds the groups from a text of counts, ScrollRectListener takes and
 * returns cells as they cross the visible range, and Toggle lays the list out again after a fold.
 * The object name carries the identity: "2" is the header of group 2, "2-5" its cell 5, both from
 * 0, and clicks and Lua bindings parse it back. Init must run first; m_ExpandInfos is the state
 * shared by all steps.
 */
#include "ui/scroll/ExpandCircularScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/Button.h"
#include "ui/objects/GameObjectExtention.h"
#include "ui/scroll/ScrollViewError.h"
#include "ui/scroll/ScrollViewFrameRate.h"
#include "ui/scroll/UIUtils.h"

namespace CircularScrollView {

using platform::engine::Ref;
using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {
constexpr const char* kHeaderTemplateName = "Button";
constexpr const char* kBackgroundName = "background";

std::string CellName(int group, int cell) { return std::to_string(group) + "-" + std::to_string(cell); }

// Rounds up, so 7 cells at 3 per line take 3 lines and no cells take none. perLine must not be 0,
// which ShowList_String checks through m_Row.
int Lines(int cells, int perLine) {
    return static_cast<int>(std::ceil(static_cast<float>(cells) / static_cast<float>(perLine)));
}
}  // namespace

// --- Set-up ---

void ExpandCircularScrollView::Init() {
    // m_isInited guards this set-up; m_IsInited, with a capital I, is set by ShowList_String once
    // a list has been shown.
    if (m_isInited) return;
    UICircularScrollView::Init();
    if (!m_ExpandButton) {
        if (auto* found = m_ContentRectTrans->Find(kHeaderTemplateName)) m_ExpandButton = found->sceneObject();
    }
    SceneObject* header = m_ExpandButton.Get();
    RectTransform* rect = RectOf(header);
    if (!rect) return;
    // Headers keep the template's position across the scroll direction; PlaceHeader computes only
    // the other coordinate.
    m_ExpandButtonX = rect->anchoredPosition().x;
    m_ExpandButtonY = rect->anchoredPosition().y;
    // The template serves again as the first header.
    buttonPoolsObj.emplace_back(header);
    UIUtils::SetActive(header, false);
    m_ExpandButtonWidth = rect->rect().width;
    m_ExpandButtonHeight = rect->rect().height;
    if (auto* background = dynamic_cast<RectTransform*>(rect->Find(kBackgroundName)))
        m_BackgroundOriginSize = background->sizeDelta();
}

// --- Names and counts ---

std::vector<int> ExpandCircularScrollView::ParseCounts(const std::string& numStr) {
    std::vector<int> counts;
    if (numStr.empty()) return counts;
    size_t start = 0;
    while (true) {
        const size_t bar = numStr.find('|', start);
        const std::string part = numStr.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        const int count = ParseIndex(part, "group count");
        if (count < 0) throw ScrollViewError("ExpandCircularScrollView: group count " + part + " is negative");
        counts.push_back(count);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return counts;
}

// Takes the part before the dash, or the whole name if there is none, so it serves headers and
// cells alike.
int ExpandCircularScrollView::GroupOfName(const std::string& name) {
    return ParseIndex(name.substr(0, name.find('-')), "group of " + name);
}

int ExpandCircularScrollView::CellOfName(const std::string& name) {
    const size_t dash = name.find('-');
    if (dash == std::string::npos)
        throw ScrollViewError("ExpandCircularScrollView: cell name \"" + name + "\" has no '-'");
    return ParseIndex(name.substr(dash + 1), "cell of " + name);
}

// The number of cells that may have an object: all when open, at most foldDefaultCount when
// folded.
int ExpandCircularScrollView::VisibleCells(const ExpandInfo& info) const {
    return info.isExpand ? info.cellCount : std::min(info.cellCount, foldDefaultCount);
}

int ExpandCircularScrollView::VisibleLines(const ExpandInfo& info) const {
    // A folded group reserves the lines of foldDefaultCount cells, however many it has.
    return Lines(info.isExpand ? info.cellCount : foldDefaultCount, m_Row);
}

// --- Geometry ---

float ExpandCircularScrollView::LinesOffset(int linesBefore) const {
    return static_cast<float>(linesBefore) * (CellMainSize() + m_RowSpacing);
}

// Places a header after all earlier headers and lines. With no start offset, headers of 40 plus 10
// spacing and lines of 100 plus 5, group 2 after 3 lines lies at 2 * 50 + 3 * 105 = 415, which is
// y -415 in a vertical list.
void ExpandCircularScrollView::PlaceHeader(SceneObject* header, int group, int linesBefore) const {
    RectTransform* rect = RectOf(header);
    if (!rect) return;
    const float main =
        m_StartOffset + static_cast<float>(group) * (HeaderMainSize() + m_ExpandSpacing) + LinesOffset(linesBefore);
    rect->SetAnchoredPosition(IsVertical() ? Vector2{m_ExpandButtonX, -main} : Vector2{main, m_ExpandButtonY});
}

Vector3 ExpandCircularScrollView::CellPos(int group, int cell, int linesBefore) const {
    const int line = cell / m_Row, col = cell % m_Row;
    const float C = CellMainSize();
    // Headers count as group + 1 because the group's own header lies above its cells.
    const float m = m_StartOffset + static_cast<float>(group) * m_ExpandSpacing +
                    static_cast<float>(group + 1) * HeaderMainSize() + LinesOffset(linesBefore) +
                    static_cast<float>(line) * C + static_cast<float>(line + 1) * m_RowSpacing;
    const float crossSize = IsVertical() ? m_CellObjectWidth : m_CellObjectHeight;
    const float k = static_cast<float>(col) * (crossSize + m_Spacing);
    return IsVertical() ? Vector3{k, -m, 0} : Vector3{m, -k, 0};
}

// Adds up the same header and line steps as PlaceHeader and CellPos. These must change together,
// or the content's end no longer matches the last group.
void ExpandCircularScrollView::UpdateContentSize() {
    // The first header starts m_StartOffset in, so the content is that much longer; without
    // it the last cells would hang past the content's end.
    float sum = m_ExpandInfos.empty() ? 0 : m_StartOffset;
    for (const auto& info : m_ExpandInfos)
        sum += (m_RowSpacing + CellMainSize()) * static_cast<float>(VisibleLines(info)) +
               (m_ExpandSpacing + HeaderMainSize());
    SetContentMainSize(sum);
}

void ExpandCircularScrollView::UpdateBackground(int group) {
    const ExpandInfo& info = m_ExpandInfos[group];
    RectTransform* header = RectOf(info.button.Get());
    auto* background = header ? dynamic_cast<RectTransform*>(header->Find(kBackgroundName)) : nullptr;
    if (!background) return;
    // Starts from the template's size each time, so repeated folding doesn't add up.
    Vector2 size = m_BackgroundOriginSize;
    if (info.isExpand) {
        if (!IsVertical()) size.x += info.size + m_BackgroundMargin;
        else if (info.size > 3) size.y += info.size + m_BackgroundMargin;
    }
    background->SetSizeDelta(size);
}

// --- Pools and listeners ---

ExpandCircularScrollView::SceneObject* ExpandCircularScrollView::TakeHeader() {
    SceneObject* header = nullptr;
    // Pooled headers may have been destroyed meanwhile; such entries are skipped, and the template
    // is cloned only when the pool has nothing usable.
    while (!header && !buttonPoolsObj.empty()) {
        header = buttonPoolsObj.back().Get();
        buttonPoolsObj.pop_back();
    }
    SceneObject* content = m_Content.Get();
    if (!content) throw ScrollViewError("ExpandCircularScrollView: the scroll content is gone");
    if (!header) header = GameObjectExtention::AddChild(content, m_ExpandButton.Get(), false);
    if (!header) throw ScrollViewError("ExpandCircularScrollView: no header template");
    header->transform().SetParent(&content->transform(), false);
    header->transform().SetLocalScale({1, 1, 1});
    UIUtils::SetActive(header, true);
    return header;
}

void ExpandCircularScrollView::AttachHeaderListener(SceneObject* header) {
    // A pooled header comes by here again, and a second listener would toggle the group twice per
    // click. The click reads the name at that moment, so a reused header acts for its present
    // group.
    if (!m_IsAddedListener.insert(header->GetInstanceID()).second) return;
    auto* button = header->GetComponent<platform::uikit::Button>();
    if (!button) return;
    // References instead of raw pointers, as the button may outlive the view.
    const Ref<ExpandCircularScrollView> self(this);
    const Ref<SceneObject> target(header);
    button->onClick.AddListener([self, target] {
        if (auto* view = self.Get(); view && target) view->OnHeaderClick(target.Get());
    });
    // Drawn beneath the cells.
    header->transform().SetAsFirstSibling();
}

void ExpandCircularScrollView::AttachCellListener(SceneObject* cell) {
    // Cells share this set of instance ids with the headers, for the same reason.
    if (!m_IsAddedListener.insert(cell->GetInstanceID()).second) return;
    auto* button = cell->GetComponent<platform::uikit::Button>();
    if (!button) return;
    const Ref<ExpandCircularScrollView> self(this);
    const Ref<SceneObject> target(cell);
    button->onClick.AddListener([self, target] {
        if (auto* view = self.Get(); view && target) view->OnClickCell(target.Get());
    });
}

// Places and names a pooled cell. The caller stores it in its CellInfo and then calls BindCell,
// which relies on the name set here.
ExpandCircularScrollView::SceneObject* ExpandCircularScrollView::TakeCell(int group, int cell, const Vector3& pos) {
    SceneObject* obj = GetPoolsObj();
    if (RectTransform* rect = RectOf(obj)) rect->SetAnchoredPosition({pos.x, pos.y});
    obj->SetName(CellName(group, cell));
    AttachCellListener(obj);
    return obj;
}

void ExpandCircularScrollView::ReturnAllGroups() {
    // Backwards, because TakeHeader takes from the end of the pool: group 0 gets its former header
    // back first.
    for (auto g = m_ExpandInfos.rbegin(); g != m_ExpandInfos.rend(); ++g) {
        if (SceneObject* header = g->button.Get()) {
            buttonPoolsObj.emplace_back(header);
            UIUtils::SetActive(header, false);
        }
        g->button = nullptr;
        for (auto& c : g->cellInfos) {
            SetPoolsObj(c.obj.Get());
            c.obj = nullptr;
        }
    }
}

// --- Showing ---

void ExpandCircularScrollView::ShowList_String(const std::string& numStr) {
    RequireInit("ShowList_String");
    if (m_Row < 1) throw ScrollViewError("ExpandCircularScrollView.ShowList_String: m_Row must be at least 1");
    // Read the counts first: a bad text changes nothing.
    const std::vector<int> counts = ParseCounts(numStr);
    ReturnAllGroups();
    ReleaseLuaTables();
    if (!m_IsInited || counts.size() != m_ExpandInfos.size()) {
        m_ExpandInfos.assign(counts.size(), ExpandInfo{});
        for (auto& info : m_ExpandInfos) info.isExpand = m_IsExpand;
    }
    int linesBefore = 0;
    for (int g = 0; g < static_cast<int>(counts.size()); ++g) {
        ExpandInfo& info = m_ExpandInfos[g];
        SceneObject* header = TakeHeader();
        header->SetName(std::to_string(g));
        AttachHeaderListener(header);
        PlaceHeader(header, g, linesBefore);
        const int d = counts[g];
        // Set before the cells are bound, because BindCell skips a cell whose group has no header.
        info.button = header;
        info.cellCount = d;
        info.cellInfos.assign(static_cast<size_t>(d), CellInfo{});
        // Counts the lines of all cells, even when folded, since UpdateBackground uses it for the
        // open state.
        info.size = (CellMainSize() + m_RowSpacing) * static_cast<float>(Lines(d, m_Row));
        for (int j = 0; j < VisibleCells(info); ++j) {
            CellInfo& cell = info.cellInfos[j];
            cell.pos = CellPos(g, j, linesBefore);
            // Cells out of range get only a position; ScrollRectListener gives them an object when
            // they come into view. Headers are not recycled this way, each group keeps one.
            if (IsOutRange(MainCoordinate(cell.pos))) continue;
            SceneObject* obj = TakeCell(g, j, cell.pos);
            cell.obj = obj;
            BindCell(obj);
        }
        linesBefore += VisibleLines(info);
        BindHeader(header);
    }
    UpdateContentSize();
    m_IsInited = true;
}

// Uses the positions stored by the last layout and computes none. A cell that stays in range keeps
// its object and is not bound again.
void ExpandCircularScrollView::ScrollRectListener(Vector2 /*value*/) {
    for (int g = 0; g < static_cast<int>(m_ExpandInfos.size()); ++g) {
        ExpandInfo& info = m_ExpandInfos[g];
        for (int j = 0; j < VisibleCells(info); ++j) {
            CellInfo& cell = info.cellInfos[j];
            SceneObject* obj = cell.obj.Get();
            if (IsOutRange(MainCoordinate(cell.pos))) {
                SetPoolsObj(obj);
                cell.obj = nullptr;
            } else if (!obj) {
                obj = TakeCell(g, j, cell.pos);
                cell.obj = obj;
                BindCell(obj);
            }
        }
    }
}

// --- Folding ---

void ExpandCircularScrollView::RequireGroup(int group, const char* operation) const {
    if (group < 0 || group >= static_cast<int>(m_ExpandInfos.size()))
        throw ScrollViewError(std::string("ExpandCircularScrollView.") + operation + ": no group " +
                              std::to_string(group));
}

// Counts groups from 0, unlike JumpIndex and GetCellObj, which count from 1.
void ExpandCircularScrollView::OnClickExpand(int index) {
    RequireGroup(index, "OnClickExpand");
    Toggle(index);
}

// Flips one group and lays out that group and those after it. Earlier groups don't move, but their
// lines are still added up for the offset.
void ExpandCircularScrollView::Toggle(int group) {
    m_ExpandInfos[group].isExpand = !m_ExpandInfos[group].isExpand;
    UpdateContentSize();
    int linesBefore = 0;
    for (int g = 0; g < static_cast<int>(m_ExpandInfos.size()); ++g) {
        ExpandInfo& info = m_ExpandInfos[g];
        if (g >= group) {
            PlaceHeader(info.button.Get(), g, linesBefore);
            // Runs over all cells, not just the visible ones, so that those folded away return
            // their objects: with 8 cells and foldDefaultCount 3, cells 3 to 7 are given back.
            for (int j = 0; j < info.cellCount; ++j) {
                CellInfo& cell = info.cellInfos[j];
                SceneObject* obj = cell.obj.Get();
                if (!info.isExpand && j >= foldDefaultCount) {
                    SetPoolsObj(obj);
                    cell.obj = nullptr;
                    continue;
                }
                cell.pos = CellPos(g, j, linesBefore);
                if (IsOutRange(MainCoordinate(cell.pos))) {
                    SetPoolsObj(obj);
                    cell.obj = nullptr;
                    continue;
                }
                // A cell that already had an object only moves and shows the same data, so just
                // newly taken objects are bound.
                const bool taken = obj == nullptr;
                if (taken) obj = GetPoolsObj();
                if (RectTransform* rect = RectOf(obj)) rect->SetAnchoredPosition({cell.pos.x, cell.pos.y});
                obj->SetName(CellName(g, j));
                AttachCellListener(obj);
                cell.obj = obj;
                if (taken) BindCell(obj);
            }
        }
        linesBefore += VisibleLines(info);
    }
    UpdateBackground(group);
    BindHeader(m_ExpandInfos[group].button.Get());
    CallFoldState(group);
}

void ExpandCircularScrollView::OnHeaderClick(SceneObject* header) {
    const int group = GroupOfName(header->name());
    RequireGroup(group, "header click");
    Toggle(group);
    CallFoldState(group);
}

// Each open group goes through a full toggle, so the groups after it are laid out again every
// time.
void ExpandCircularScrollView::FoldAll() {
    for (auto& info : m_ExpandInfos)
        if (info.isExpand) OnHeaderClick(info.button.Get());
}

void ExpandCircularScrollView::UnfoldAll() {
    for (auto& info : m_ExpandInfos)
        if (!info.isExpand) OnHeaderClick(info.button.Get());
}

void ExpandCircularScrollView::OnClickCell(SceneObject* cell) {
    if (cell) (void)GroupOfName(cell->name());
}

// --- Lua tables ---

const ExpandCircularScrollView::LuaRef* ExpandCircularScrollView::HeaderTable(SceneObject* header, int group) {
    if (!addCellCallback || !header) return nullptr;
    return TableFor(header, group);
}

void ExpandCircularScrollView::BindHeader(SceneObject* header) {
    if (!addCellCallback || !header) return;
    const int group = GroupOfName(header->name());
    RequireGroup(group, "header binding");
    // A copy, so the table stays referenced during the call even if the script shows a new list
    // and the stored tables are released.
    const LuaRef table = *HeaderTable(header, group);
    CallTableFunction(table, "OnUpdateCellBase", group, header, m_ExpandInfos[group].isExpand);
}

void ExpandCircularScrollView::BindCell(SceneObject* cell) {
    if (!addCellCallback || !cell) return;
    const int group = GroupOfName(cell->name());
    const int index = CellOfName(cell->name());
    RequireGroup(group, "cell binding");
    SceneObject* header = m_ExpandInfos[group].button.Get();
    if (!header) return;
    // Cells have no table of their own; the update goes to the table of their group's header, with
    // both indexes from 0.
    const LuaRef table = *HeaderTable(header, group);
    CallTableFunction(table, "OnUpdateChildCellBase", group, index, header, cell);
}

void ExpandCircularScrollView::CallFoldState(int group) {
    SceneObject* header = m_ExpandInfos[group].button.Get();
    const LuaRef* table = HeaderTable(header, group);
    if (!table) return;
    const LuaRef held = *table;
    // The last argument is true when the group is folded, the reverse of what OnUpdateCellBase
    // gets.
    CallTableFunction(held, "OnFoldState", group, header, !m_ExpandInfos[group].isExpand);
}

// --- Jumps ---

void ExpandCircularScrollView::JumpIndex(int index, int childIndex, float interval) {
    ScrollViewFrameRate::SetForceHigh(std::max(interval, 1.0f));
    RequireInit("JumpIndex");
    if (index < 1 || childIndex < 1)
        throw ScrollViewError("ExpandCircularScrollView.JumpIndex: group and cell count from 1");
    if (m_ExpandInfos.empty()) throw ScrollViewError("ExpandCircularScrollView.JumpIndex: no groups shown");
    index = std::min(index, static_cast<int>(m_ExpandInfos.size()));
    const ExpandInfo& info = m_ExpandInfos[index - 1];
    if (info.cellCount < 1)
        throw ScrollViewError("ExpandCircularScrollView.JumpIndex: group " + std::to_string(index) + " has no cells");
    childIndex = std::min(childIndex, info.cellCount);
    const Vector3 pos = info.cellInfos[childIndex - 1].pos;
    Vector2 target{0, 0};
    if (IsVertical()) {
        // Content that fits the viewport has nowhere to scroll.
        if (m_ContentHeight <= ViewportHeight()) return;
        // Stops at the content's end: a cell at y -900 in content of 1500 with a viewport of 800
        // gives min(900, 700) = 700.
        target.y = std::min(-pos.y, m_ContentHeight - ViewportHeight());
    } else {
        if (m_ContentWidth <= ViewportWidth()) return;
        // The horizontal target is negative, hence max: x 900 with the same sizes gives max(-900,
        // -700) = -700.
        target.x = std::max(-pos.x, ViewportWidth() - m_ContentWidth);
    }
    MoveContentTo(target, interval);
}

// Counts from 1 and throws below that. Null means the index is past the end or the cell has no
// object now, being folded away or scrolled out of range.
ExpandCircularScrollView::SceneObject* ExpandCircularScrollView::GetCellObj(int index, int childIndex) const {
    if (index < 1 || childIndex < 1)
        throw ScrollViewError("ExpandCircularScrollView.GetCellObj: group and cell count from 1");
    if (index > static_cast<int>(m_ExpandInfos.size())) return nullptr;
    const ExpandInfo& info = m_ExpandInfos[index - 1];
    if (childIndex > info.cellCount) return nullptr;
    return info.cellInfos[childIndex - 1].obj.Get();
}

}  // namespace CircularScrollView
