// UISystem lookups: finding widgets, visibility rules and the text dump.

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

#include <cstdio>

namespace Engine::UI {

// Searches the world's objects rather than m_nodes, so the answer does not depend on when the
// layout pass last ran. An empty name or no current world gives null.
SceneObject* UISystem::Find(std::string_view pathOrName) const {
    World* world = World::currentOrNull();
    if (!world || pathOrName.empty())
        return nullptr;
    const size_t slash = pathOrName.find('/');
    // For "Menu/Page/Ok" the slash is at 4, so head is "Menu" and "Page/Ok" goes to
    // Transform::Find. Without a slash, substr takes the whole string.
    const std::string_view head = pathOrName.substr(0, slash);
    SceneObject* found = nullptr;
    int matches = 0;
    world->ForEachObject([&](SceneObject& o) {
        if (slash == std::string_view::npos) {
            // Counting goes on after the first match, because a second one makes the bare name
            // ambiguous.
            if (o.name == pathOrName && ++matches == 1)
                found = &o;
            return;
        }
        // Only an object without a parent can start a path. If a root of the right name lacks the
        // rest of the path, found stays null and the next root of that name gets its turn.
        if (found || o.transform().parent() || o.name != head)
            return;
        if (Transform* t = o.transform().Find(std::string(pathOrName.substr(slash + 1))))
            found = &t->sceneObject();
    });
    // Paths leave matches at 0, so this refusal concerns bare names only.
    if (matches > 1) {
        Log::Warning("[UI] " + std::to_string(matches) + " objects are named \"" +
                     std::string(pathOrName) + "\"; give a path");
        return nullptr;
    }
    return found;
}

bool UISystem::IsShown(const SceneObject& object) const {
    if (!object.activeInHierarchy())
        return false;
    bool underCanvas = false;
    // The walk begins at the object itself, so its own canvas and group count as well as those
    // above it.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        if (const Canvas* c = o.GetComponent<Canvas>()) {
            if (!c->enabled())
                return false;
            underCanvas = true;
        }
        const CanvasGroup* g = o.GetComponent<CanvasGroup>();
        // Negating the comparison makes a NaN alpha count as hidden, along with 0 and negative
        // values.
        if (g && g->enabled() && !(g->alpha > 0))
            return false;
    }
    return underCanvas;
}

bool UISystem::WidgetLetsInteract(const Selectable& widget) {
    return widget.interactable && widget.enabled();
}

bool UISystem::GroupLetsInteract(const CanvasGroup* group) {
    // An object without a group, or with a disabled one, puts no limit on the widgets below it.
    return !group || !group->enabled() || group->interactable;
}

// Reads the live hierarchy instead of the nodes' groupsInteractable, so it stays right between
// layout passes. It says nothing about visibility; Eligible combines both tests.
bool UISystem::IsInteractable(const Selectable& widget) const {
    if (!WidgetLetsInteract(widget))
        return false;
    for (const Transform* t = &widget.transform(); t; t = t->parent())
        if (!GroupLetsInteract(t->sceneObject().GetComponent<CanvasGroup>()))
            return false;
    return true;
}

Button* UISystem::FindButtonByLabel(std::string_view text) {
    Refresh();
    for (const Node& n : m_nodes) {
        auto* button = dynamic_cast<Button*>(n.selectable);
        if (!button || !Eligible(*button))
            continue;
        // One label is tested per button. If that one is disabled, hidden or shows other text, the
        // button is passed over.
        const Label* label = n.object->GetComponentInChildren<Label>();
        if (label && label->enabled() && IsShown(label->sceneObject()) &&
            label->displayedText() == text)
            return button;
    }
    return nullptr;
}

std::string UISystem::PathOf(const SceneObject& object) {
    std::string path = object.name;
    // Each ancestor's name goes in front, so the root ends up first.
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name + "/" + path;
    return path;
}

namespace {

std::string Number(float v) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 1 gives "1" and a
    // third gives "0.333333".
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

const char* KindName(UIKind kind) {
    switch (kind) {
    case UIKind::RectTransform:
        return "RectTransform";
    case UIKind::Canvas:
        return "Canvas";
    case UIKind::CanvasGroup:
        return "CanvasGroup";
    case UIKind::Image:
        return "Image";
    case UIKind::Label:
        return "Label";
    case UIKind::Button:
        return "Button";
    case UIKind::Toggle:
        return "Toggle";
    case UIKind::Slider:
        return "Slider";
    case UIKind::InputField:
        return "InputField";
    case UIKind::Dropdown:
        return "Dropdown";
    case UIKind::ScrollRect:
        return "ScrollRect";
    case UIKind::LayoutGroup:
        return "LayoutGroup";
    case UIKind::Wheel:
        return "WheelFace";
    }
    // Reached only by a value that matches no case above.
    return "?";
}

} // namespace

std::string UISystem::DumpTree() {
    Refresh();
    std::string out;
    for (const Node& n : m_nodes) {
        // Node alpha is already the product of the groups above, so everything under a group at 0
        // is skipped here one node at a time.
        if (!(n.alpha > 0))
            continue;
        std::string line(size_t(n.depth) * 2, ' ');
        line += PathOf(*n.object);
        std::string kinds;
        // Goes through the components themselves, not the node's Parts, so disabled components and
        // second ones of a kind are listed too. Retired ones no longer resolve and are left out.
        for (const auto& c : n.object->components())
            if (auto* ui = dynamic_cast<const UIComponent*>(c.get());
                ui && ui->uiKind() != UIKind::RectTransform && Object::Resolve(ui->id()))
                kinds += std::string(kinds.empty() ? "" : " ") + KindName(ui->uiKind());
        if (!kinds.empty())
            line += " [" + kinds + "]";
        if (n.label)
            line += " \"" + n.label->displayedText() + "\"";
        if (n.image && !n.image->sprite.empty())
            line += " sprite=" + n.image->sprite;
        if (n.image && n.image->filled)
            line += " fill=" + Number(n.image->ShownFill());
        if (const auto* toggle = dynamic_cast<const Toggle*>(n.selectable))
            line += toggle->isOn() ? " on" : " off";
        if (const auto* slider = dynamic_cast<const Slider*>(n.selectable))
            line += " value=" + Number(slider->value());
        if (const auto* field = dynamic_cast<const InputField*>(n.selectable))
            line += " text=\"" + field->text() + "\"";
        if (const auto* dropdown = dynamic_cast<const Dropdown*>(n.selectable))
            line += " value=" + std::to_string(dropdown->value()) + " \"" +
                    std::string(dropdown->captionText()) + "\"";
        // Asks the live rule, which covers the widget's own flag and every group above it; the
        // node's groupsInteractable holds only the groups' share.
        if (n.selectable && !IsInteractable(*n.selectable))
            line += " (not interactable)";
        out += line + "\n";
    }
    return out;
}

} // namespace Engine::UI
