/*
 * Registers four interface component types with FieldList under their class names, so templates
 * can name them; the input field's entry says its copier is registered elsewhere, and the other
 * three use the defaults.
 */
#include "ui/tools/UIToolsComponentTypes.h"

#include "platform/engine/templates/FieldList.h"
#include "platform/uikit/InputField.h"
#include "platform/uikit/RectTransform.h"
#include "ui/assets/AtlasLoader.h"
#include "ui/layout/UIDock.h"
#include "ui/text/TextInputLengthEx.h"

using platform::engine::FieldList;

void UIToolsComponentTypes::Register() {
    // The toolkit registers the input field's copier.
    FieldList<platform::uikit::InputField>::Register("InputField", {.copierElsewhere = true});
    FieldList<TextInputLengthEx>::Register("TextInputLengthEx");
    FieldList<UIDock>::Register("UIDock");
    FieldList<KDV::UI::AtlasLoader>::Register("AtlasLoader");
}
