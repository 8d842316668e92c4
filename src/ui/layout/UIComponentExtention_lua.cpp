/*
 * Offers the fade shortcuts to scripts as one DOFade function that finds the target's real type at
 * run time and forwards to the matching C++ form.
 */
#include <stdexcept>

#include "platform/script/ScriptEnv.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/Text.h"
#include "ui/layout/UIComponentExtention.h"
#include "ui/layout/UILayoutBindings_lua.h"

using platform::engine::Component;

// The two fade forms share one name: the target's type picks the form.
void BindUIComponentExtention(platform::script::ScriptEnv& env) {
    using platform::uikit::CanvasGroup;
    using platform::uikit::Text;
    // Both target classes are registered only if the environment does not know them yet, so this
    // can run before or after another binder that adds them.
    if (!env.FindClass(typeid(CanvasGroup))) env.BindClass<CanvasGroup>("CanvasGroup").Base<Component>();
    if (!env.FindClass(typeid(Text))) env.BindClass<Text>("Text").Base<Component>();
    env.BindClass<UIComponentExtention>("UIComponentExtention")
        .StaticFunction("DOFade", [](Component* target, float paramIndex, float value) -> platform::tween::TweenPtr {
            if (auto* group = dynamic_cast<CanvasGroup*>(target))
                return UIComponentExtention::DOFade(group, paramIndex, value);
            if (auto* text = dynamic_cast<Text*>(target)) return UIComponentExtention::DOFade(text, paramIndex, value);
            // A null target passes this test and returns no tween, as the C++ forms do; only a
            // real component of another type throws.
            if (target) throw std::invalid_argument("DOFade: the target is neither a canvas group nor a text label");
            return nullptr;
        });
}
