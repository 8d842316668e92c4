#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ui/scroll/ExpandInfo.h"
#include "ui/scroll/UICircularScrollView.h"

namespace CircularScrollView {

// A recycling list of foldable groups: each group has a header (a copy of the header
// template, with a button that folds and unfolds it) and its cells in lines below it (beside
// it in a horizontal list). The scripts' factory is asked once per header object; that one
// Lua table hears about the header ("OnUpdateCellBase", "OnFoldState") and about every cell
// of its group ("OnUpdateChildCellBase"). Shown with ShowList_String("3|0|12").
class ExpandCircularScrollView : public UICircularScrollView {
public:
    // Set in the object template.
    platform::engine::Ref<SceneObject> m_ExpandButton;
    float m_BackgroundMargin = 0;
    bool m_IsExpand = false;
    float m_ExpandSpacing = 30;
    float m_StartOffset = 0;
    int foldDefaultCount = 0;

    template <class D>
    static void DescribeFields(D& d) {
        using enum platform::engine::FieldUse;
        using X = ExpandCircularScrollView;
        UICircularScrollView::DescribeFields(d);
        d.Field("m_ExpandButton", &X::m_ExpandButton, Authored);
        d.Field("m_BackgroundMargin", &X::m_BackgroundMargin, Authored);
        d.Field("m_IsExpand", &X::m_IsExpand, Authored);
        d.Field("m_ExpandSpacing", &X::m_ExpandSpacing, Authored);
        d.Field("m_StartOffset", &X::m_StartOffset, Authored);
        d.Field("foldDefaultCount", &X::foldDefaultCount, Authored);
    }

    void Init() override;
    void ShowList_String(const std::string& numStr) override;
    void ScrollRectListener(Vector2 value) override;
    void OnClickCell(SceneObject* cell) override;
    // Toggles group `index` (counted from 0).
    void OnClickExpand(int index) override;
    void FoldAll();
    void UnfoldAll();
    using UICircularScrollView::GetCellObj;
    using UICircularScrollView::JumpIndex;
    // Group and cell counted from 1.
    void JumpIndex(int index, int childIndex, float interval);
    SceneObject* GetCellObj(int index, int childIndex) const;

    const std::vector<ExpandInfo>& expandInfos() const { return m_ExpandInfos; }
    int pooledHeaderCount() const { return static_cast<int>(buttonPoolsObj.size()); }

private:
    static std::vector<int> ParseCounts(const std::string& numStr);
    void ReturnAllGroups();
    SceneObject* TakeHeader();
    void AttachHeaderListener(SceneObject* header);
    void AttachCellListener(SceneObject* cell);
    // Lines a group takes: all its cells unfolded, foldDefaultCount cells folded.
    int VisibleLines(const ExpandInfo& info) const;
    int VisibleCells(const ExpandInfo& info) const;
    float HeaderMainSize() const { return IsVertical() ? m_ExpandButtonHeight : m_ExpandButtonWidth; }
    float LinesOffset(int linesBefore) const;
    void PlaceHeader(SceneObject* header, int group, int linesBefore) const;
    Vector3 CellPos(int group, int cell, int linesBefore) const;
    // Takes a cell object for (group, cell) at pos and names it; no binding.
    SceneObject* TakeCell(int group, int cell, const Vector3& pos);
    void UpdateContentSize();
    void UpdateBackground(int group);
    void OnHeaderClick(SceneObject* header);
    void Toggle(int group);
    void RequireGroup(int group, const char* operation) const;

    void BindCell(SceneObject* cell) override;
    void BindHeader(SceneObject* header);
    // The header's table, or none without a factory.
    const LuaRef* HeaderTable(SceneObject* header, int group);
    void CallFoldState(int group);
    static int GroupOfName(const std::string& name);
    static int CellOfName(const std::string& name);

    float m_ExpandButtonX = 0;
    float m_ExpandButtonY = 0;
    float m_ExpandButtonWidth = 0;
    float m_ExpandButtonHeight = 0;
    Vector2 m_BackgroundOriginSize{0, 0};
    std::vector<ExpandInfo> m_ExpandInfos;
    std::set<int64_t> m_IsAddedListener;  // by object instance id
    std::vector<platform::engine::Ref<SceneObject>> buttonPoolsObj;
};

}  // namespace CircularScrollView
