/*
 * Exposes the recycling scroll views to Lua: the plain list with its direction enum, the tips
 * list, the pager and the group list. RegisterScrollViewBindings hands BindUICircularScrollView to
 * ScriptEnv as a binding set, and that function binds the base view first, then the three classes
 * that name it as their base. ShowList goes through an adapter, because its second argument may be
 * a flag or a start position.
 */
#include "ui/scroll/UICircularScrollView_lua.h"

#include "core/events/Delegate_lua.h"
#include "core/events/EventArg.h"
#include "platform/script/FieldBinder.h"
#include "platform/script/LuaStack.h"
#include "ui/scroll/ExpandCircularScrollView.h"
#include "ui/scroll/ExpandTipsCircularScrollView.h"
#include "ui/scroll/FlipPageCircularScrollView.h"
#include "ui/scroll/UICircularScrollView.h"

namespace CircularScrollView {

namespace {
using platform::engine::Component;
using platform::engine::SceneObject;

// ShowList(num, keepLastPos) with a boolean, ShowList(num, initPos) with a number.
void ShowListFromScript(UICircularScrollView* view, int num, const EventArg& second) {
    const auto& v = second.value();
    if (std::holds_alternative<bool>(v)) return view->ShowList(num, std::get<bool>(v));
    // The int64_t and double alternatives are both narrowed to float, so a position held as 3 or
    // as 3.0 reaches ShowList as 3.0f.
    if (std::holds_alternative<int64_t>(v)) return view->ShowList(num, static_cast<float>(std::get<int64_t>(v)));
    if (std::holds_alternative<double>(v)) return view->ShowList(num, static_cast<float>(std::get<double>(v)));
    // Any other kind of value ends here, so a wrong call raises a BindError instead of showing the
    // list from a guessed position.
    throw platform::script::BindError(
        "ShowList(num, keepLastPos | initPos): the second argument is a boolean or a number");
}

void BindBase(platform::script::ScriptEnv& env) {
    env.BindEnum<e_Direction>("CircularScrollView.e_Direction",
                              {{"Horizontal", e_Direction::Horizontal}, {"Vertical", e_Direction::Vertical}});
    using V = UICircularScrollView;
    // GetCellObj and JumpIndex go through lambdas whose parameter lists settle what a script
    // passes: JumpIndex takes both an index and an interval here.
    platform::script::BindFields(env.BindClass<V>("CircularScrollView.UICircularScrollView").Base<Component>())
        .Method("Init", &V::Init)
        .Method("ShowList", &ShowListFromScript)
        .Method("ShowList_String", &V::ShowList_String)
        .Method("UpdateList", &V::UpdateList)
        .Method("UpdateCell", &V::UpdateCell)
        .Method("GetCellObj", [](V* v, int index) { return v->GetCellObj(index); })
        .Method("JumpIndex", [](V* v, int index, float interval) { v->JumpIndex(index, interval); })
        .Method("JumpPos", &V::JumpPos)
        .Method("UpdateSize", &V::UpdateSize)
        .Method("SetRowOrColumnCount", &V::SetRowOrColumnCount)
        .Method("SetRowSpacing", &V::SetRowSpacing)
        .Method("SetSpacing", &V::SetSpacing)
        .Method("DisposeAll", &V::DisposeAll)
        .Method("OnClickExpand", &V::OnClickExpand)
        .Method("SetToPageIndex", &V::SetToPageIndex);
}

void BindTips(platform::script::ScriptEnv& env) {
    // No fields or methods are added for this class, so scripts work with it through the base
    // view's binding.
    env.BindClass<ExpandTipsCircularScrollView>("CircularScrollView.ExpandTipsCircularScrollView")
        .Base<UICircularScrollView>();
}

void BindPager(platform::script::ScriptEnv& env) {
    using P = FlipPageCircularScrollView;
    platform::script::BindFields(
        env.BindClass<P>("CircularScrollView.FlipPageCircularScrollView").Base<UICircularScrollView>());
}

void BindGroups(platform::script::ScriptEnv& env) {
    using X = ExpandCircularScrollView;
    // JumpIndex and GetCellObj reuse the base view's names with a childIndex after the index, so
    // for a group list the interval is the third argument of JumpIndex.
    platform::script::BindFields(
        env.BindClass<X>("CircularScrollView.ExpandCircularScrollView").Base<UICircularScrollView>())
        .Method("FoldAll", &X::FoldAll)
        .Method("UnfoldAll", &X::UnfoldAll)
        .Method("JumpIndex",
                [](X* x, int index, int childIndex, float interval) { x->JumpIndex(index, childIndex, interval); })
        .Method("GetCellObj", [](X* x, int index, int childIndex) { return x->GetCellObj(index, childIndex); });
}
}  // namespace

void BindUICircularScrollView(platform::script::ScriptEnv& env) {
    BindBase(env);
    BindTips(env);
    BindPager(env);
    BindGroups(env);
}

void RegisterScrollViewBindings() {
    // The initializer of a function-local static runs once, so repeated calls do not add the
    // binding set again; the returned true only gives the static a value.
    static const bool registered = [] {
        platform::script::ScriptEnv::AddBindingSet(&BindUICircularScrollView);
        return true;
    }();
    (void)registered;
}

}  // namespace CircularScrollView
