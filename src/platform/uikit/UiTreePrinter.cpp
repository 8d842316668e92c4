/*
 * Writes a transform tree as indented text by walking it depth first, parents before children.
 * PrintAll joins the dumps of the root canvases, and each of them goes through Print into the
 * recursive PrintNode, which appends to one shared stream.
 */
#include "platform/uikit/UiTreePrinter.h"

#include <cstdio>
#include <sstream>

#include "platform/engine/scene/SceneObject.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/CanvasGroup.h"
#include "platform/uikit/CanvasUpdater.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/Text.h"
#include "platform/uikit/Toggle.h"

namespace platform::uikit {

namespace {

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

void PrintNode(const engine::Transform& t, int depth, std::ostringstream& out) {
    const engine::SceneObject* obj = t.sceneObject();
    // Returning here also skips the children, so an inactive object hides its whole subtree from
    // the dump.
    if (!obj || !obj->activeInHierarchy()) return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << obj->name();
    for (auto* text : obj->GetComponents<Text>())
        if (text->enabled()) out << " text=\"" << text->text() << "\"";
    // Image types other than Filled add nothing to the line; a filled one at a half shows as
    // fill=0.50.
    for (auto* image : obj->GetComponents<Image>())
        if (image->enabled() && image->type() == Image::Type::Filled) out << " fill=" << Number(image->fillAmount());
    for (auto* toggle : obj->GetComponents<Toggle>()) out << (toggle->isOn() ? " [on]" : " [off]");
    for (auto* button : obj->GetComponents<Button>()) out << (button->IsInteractable() ? " [button]" : " [button off]");
    for (auto* group : obj->GetComponents<CanvasGroup>())
        if (group->enabled() && group->alpha() < 1) out << " alpha=" << Number(group->alpha());
    out << "\n";
    for (const engine::Transform* child : t.children()) PrintNode(*child, depth + 1, out);
}

}  // namespace

std::string UiTreePrinter::Print(const engine::Transform& root) {
    std::ostringstream out;
    PrintNode(root, 0, out);
    return out.str();
}

std::string UiTreePrinter::PrintAll() {
    std::string all;
    // Without a current engine the result is an empty string, and the canvas updater is not
    // touched.
    if (!engine::Engine::HasCurrent()) return all;
    for (Canvas* c : CanvasUpdater::Instance().rootCanvases()) all += Print(c->transform());
    return all;
}

}  // namespace platform::uikit
