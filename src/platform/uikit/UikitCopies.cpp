/*
 * Tells the object copier how to duplicate the toolkit's components, in one pass guarded by a once
 * flag. The toolkit's own batch goes first; after it come the rectangle transform as a transform
 * kind, the raycasters by plain registration, further kinds through copiers built from their field
 * descriptions, and Shadow through a function written by hand.
 */
#include "platform/uikit/UikitCopies.h"

#include <mutex>

#include "platform/engine/scene/ObjectCopy.h"
#include "platform/engine/templates/FieldList.h"
#include "platform/uikit/Graphic.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/Mask.h"
#include "platform/uikit/MaskableGraphic.h"
#include "platform/uikit/Physics2DRaycaster.h"
#include "platform/uikit/PhysicsRaycaster.h"
#include "platform/uikit/RectTransform.h"
#include "platform/uikit/Selectable.h"
#include "platform/uikit/Shadow.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/UikitComponents.h"

namespace platform::uikit {

namespace {

using engine::FieldList;
using engine::ObjectCopy;

// Copied as described, though this library does not register its template reader (a base
// kind, or one whose reader another library registers).
template <class C>
void CopyAsDescribed(const char* typeName) {
    FieldList<C>::RegisterCopier(FieldList<C>::Describe(typeName, {}));
}

}  // namespace

void RegisterUikitCopies() {
    static std::once_flag once;
    // Callers that arrive while the first is still registering wait for it to end; if it throws,
    // the flag stays unset and a later call runs the whole list again.
    std::call_once(once, [] {
        UikitComponents::RegisterCopies();
        ObjectCopy::RegisterTransformKind<RectTransform>();
        ObjectCopy::Register<PhysicsRaycaster>();
        ObjectCopy::Register<Physics2DRaycaster>();
        CopyAsDescribed<Graphic>("Graphic");
        CopyAsDescribed<MaskableGraphic>("MaskableGraphic");
        CopyAsDescribed<Selectable>("Selectable");
        CopyAsDescribed<Mask>("Mask");
        CopyAsDescribed<Slider>("Slider");
        CopyAsDescribed<InputField>("InputField");
        // Shadow is copied through its getters and setters, so a setting added to it later needs a
        // line here to reach the copies.
        ObjectCopy::Register<Shadow>([](const Shadow& from, Shadow& to) {
            to.SetEffectColor(from.effectColor());
            to.SetEffectDistance(from.effectDistance());
            to.SetUseGraphicAlpha(from.useGraphicAlpha());
        });
    });
}

}  // namespace platform::uikit
