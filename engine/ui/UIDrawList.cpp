// UISystem::CollectDrawList: the laid-out nodes turned into draw items.

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WheelFace.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

// The item does not hold its text: its characters and runs are added to the buffers shared by the
// whole list, and the item keeps the range of its runs. Empty text gives a runCount of 0.
void UISystem::AppendText(DrawList& out, DrawItem& item, std::string_view text,
                          const TextStyle& style, bool rich, float scale, float alpha) {
    item.firstRun = uint32_t(out.runs.size());
    ParseRichText(text, style, rich, out.text, out.runs);
    item.runCount = uint32_t(out.runs.size()) - item.firstRun;
    // Scaling after the parse treats sizes and colours set by tags like those of the base style.
    // Starting at firstRun leaves the runs of earlier items alone, which would otherwise be scaled
    // again.
    for (size_t i = item.firstRun; i < out.runs.size(); ++i) {
        out.runs[i].style.size *= scale;
        out.runs[i].style.color.a *= alpha;
    }
}

// Rebuilds the list from nothing. Refresh comes before the nodes are read, so the items follow the
// current layout. Within a node the order is image, wheel with its labels, widget, then label; the
// focus frame and an open drop-down's list come after all nodes so that they end up on top.
void UISystem::CollectDrawList(DrawList& out) {
    out.Clear();
    Refresh();
    const Rect screen{0, 0, screenSize().x, screenSize().y};
    for (const Node& n : m_nodes) {
        if (!(n.alpha > 0))
            continue;
        // Starts an item with what all items of this node share. Use the returned reference before
        // the next add, since growing out.items may move its elements.
        auto add = [&](DrawKind kind, Color color) -> DrawItem& {
            DrawItem& item = out.items.emplace_back();
            item.kind = kind;
            item.rect = n.rect;
            item.clip = n.clip;
            item.object = n.object;
            item.color = color.WithAlpha(color.a * n.alpha);
            return item;
        };
        // Kept as an index, which still finds the image item after the adds below have grown the
        // list; -1 means the node has no image.
        int imageItem = -1;
        if (n.image) {
            imageItem = int(out.items.size());
            DrawItem& item = add(DrawKind::Image, n.image->color);
            item.sprite = n.image->sprite;
            item.fill = n.image->ShownFill();
            item.fillMethod = n.image->fillMethod;
        }
        if (const WheelFace* wheel = n.wheel) {
            DrawItem& item = add(DrawKind::Wheel, Color::white());
            item.value = wheel->Turn();
            // The wheel is the largest circle that fits the box: 200 by 100 gives a radius of 50,
            // and label boxes 35 wide and 14 high.
            const float radius = std::min(n.rect.width, n.rect.height) * 0.5f;
            const Vector2 centre{n.rect.x + n.rect.width * 0.5f, n.rect.y + n.rect.height * 0.5f};
            const float box = radius * 0.7f;
            for (int i = 0; i < int(wheel->sectors.size()); ++i) {
                // SectorMiddle is in degrees, sin and cos take radians. A middle of 90 degrees
                // puts the label straight to the right of the centre.
                const float a = wheel->SectorMiddle(i) * 3.14159265f / 180.0f;
                const float r = radius * wheel->labelRadius;
                // Clockwise from the top: x grows with sin, y (up) with cos.
                const Vector2 at{centre.x + r * std::sin(a), centre.y + r * std::cos(a)};
                DrawItem& label = add(DrawKind::Label, wheel->labelColor);
                // Replaces the node's rect set by add. The offsets are half the label's width and
                // height, so the box is centred on the point.
                label.rect = {at.x - box * 0.5f, at.y - box * 0.2f, box, box * 0.4f};
                label.alignment = TextAnchor::MiddleCenter;
                // The style takes the unfaded labelColor because AppendText applies the node's
                // alpha itself; passing label.color would fade the text twice.
                AppendText(out, label, wheel->sectors[size_t(i)].label,
                           TextStyle{wheel->labelColor, wheel->labelSize, wheel->labelBold}, false,
                           n.scale, n.alpha);
            }
        }
        if (Selectable* s = n.selectable) {
            // Both the widget itself and the groups above it must allow interaction.
            const bool interactable = WidgetLetsInteract(*s) && n.groupsInteractable;
            const bool pressed = m_pressed.get() == s;
            DrawItem* item = nullptr;
            switch (s->uiKind()) {
            case UIKind::Toggle:
                item = &add(DrawKind::Toggle, Color::white());
                item->value = static_cast<Toggle*>(s)->isOn() ? 1.0f : 0.0f;
                break;
            case UIKind::Slider:
                item = &add(DrawKind::Slider, Color::white());
                item->value = static_cast<Slider*>(s)->normalizedValue();
                break;
            case UIKind::InputField: {
                auto* field = static_cast<InputField*>(s);
                bool empty = field->text().empty();
                item = &add(DrawKind::InputField, Color::white());
                item->placeholder = empty;
                // An empty field shows its placeholder text in the placeholder's colour, in the
                // same font size.
                TextStyle style{empty ? field->placeholderColor : field->textColor,
                                field->fontSize};
                AppendText(out, *item, empty ? field->placeholder : field->text(), style, false,
                           n.scale, n.alpha);
                // The caret sits after the last byte of the field's own text, so it is 0 while the
                // placeholder is showing.
                if (field->isFocused() && Eligible(*field))
                    item->caret = int(field->text().size());
                break;
            }
            case UIKind::Dropdown: {
                auto* dropdown = static_cast<Dropdown*>(s);
                item = &add(DrawKind::Dropdown, Color::white());
                AppendText(out, *item, dropdown->captionText(),
                           TextStyle{dropdown->textColor, dropdown->fontSize}, false, n.scale,
                           n.alpha);
                break;
            }
            // Other kinds, such as buttons, get no item of their own; their state shows only
            // through the image item below.
            default:
                break;
            }
            if (item) {
                item->interactable = interactable;
                item->pressed = pressed;
            }
            if (imageItem >= 0) { // the widget's own box (its background) shows its state too
                out.items[size_t(imageItem)].interactable = interactable;
                out.items[size_t(imageItem)].pressed = pressed;
            }
        }
        if (n.label) {
            DrawItem& item = add(DrawKind::Label, n.label->color);
            item.alignment = n.label->alignment;
            AppendText(out, item, n.label->text,
                       TextStyle{n.label->color, n.label->fontSize, n.label->bold},
                       n.label->richText, n.scale, n.alpha);
        }
    }

    // The focus frame lies over its widget and everything near it.
    if (m_focusFrame && m_focus) {
        // Looked up again here because the widget may have been hidden or disabled since it took
        // the focus; then no frame is drawn.
        const int focus = FocusableNode(*m_focus.get());
        if (focus >= 0) {
            DrawItem& item = out.items.emplace_back();
            item.kind = DrawKind::FocusFrame;
            item.rect = m_nodes[size_t(focus)].rect;
            // Clipped to the screen and not to the node's clip, so an enclosing viewport does not
            // cut the frame.
            item.clip = screen;
            item.object = m_nodes[size_t(focus)].object;
            item.color = Color::white();
        }
    }

    // An open drop-down's options lie over everything.
    int node = DropdownNode();
    if (node < 0)
        return;
    const Node& n = m_nodes[size_t(node)];
    const Dropdown& dropdown = *m_openDropdown.get();
    const int count = int(dropdown.options.size());
    if (count == 0)
        return;
    DrawItem& list = out.items.emplace_back();
    list.kind = DrawKind::DropdownList;
    // Taking the lower of the first and last rows works whether the options run down or up. Three
    // rows 20 high with bottoms at 80, 60 and 40 give a list at y 40, 60 high.
    Rect first = OptionRect(n.rect, 0, count), last = OptionRect(n.rect, count - 1, count);
    list.rect = {first.x, std::min(first.y, last.y), first.width, float(count) * first.height};
    list.clip = screen;
    list.object = n.object;
    list.color = Color::white().WithAlpha(n.alpha);
    // The list item is filled in completely before this loop, because adding options may move it
    // and leave `list` dangling.
    for (int i = 0; i < count; ++i) {
        DrawItem& item = out.items.emplace_back();
        item.kind = DrawKind::DropdownOption;
        item.rect = OptionRect(n.rect, i, count);
        item.clip = screen;
        item.object = n.object;
        item.color = Color::white().WithAlpha(n.alpha);
        // `selected` marks the drop-down's current value, `pressed` the option held by the
        // pointer; one row can be both.
        item.selected = i == dropdown.value();
        item.pressed = i == m_pressedOption;
        AppendText(out, item, dropdown.options[size_t(i)],
                   TextStyle{dropdown.textColor, dropdown.fontSize}, false, n.scale, n.alpha);
    }
}

} // namespace Engine::UI
