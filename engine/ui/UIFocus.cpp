// UISystem's keyboard and game-pad focus: moving it by links or by geometry, pressing the
// focused widget, and the keys of the frame that drive both.

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace Engine::UI {

namespace {
Vector2 Centre(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Vector2 Direction(UISystem::MoveDirection d) {
    switch (d) {
    case UISystem::MoveDirection::Left:
        return {-1, 0};
    case UISystem::MoveDirection::Right:
        return {1, 0};
    case UISystem::MoveDirection::Up:
        return {0, 1}; // screen points count up from the bottom
    case UISystem::MoveDirection::Down:
        return {0, -1};
    }
    return {};
}

// Down shares the final return, so every path yields a reference to a member of `n`, which must
// outlive the result.
const Ref<Selectable>& LinkOf(const Navigation& n, UISystem::MoveDirection d) {
    switch (d) {
    case UISystem::MoveDirection::Left:
        return n.selectOnLeft;
    case UISystem::MoveDirection::Right:
        return n.selectOnRight;
    case UISystem::MoveDirection::Up:
        return n.selectOnUp;
    case UISystem::MoveDirection::Down:
        break;
    }
    return n.selectOnDown;
}

// Tells whether a move without a usable link may search by position. None and Explicit never do;
// Horizontal and Vertical do so only along their own axis.
bool ModeMovesByGeometry(NavigationMode mode, UISystem::MoveDirection d) {
    const bool horizontal =
        d == UISystem::MoveDirection::Left || d == UISystem::MoveDirection::Right;
    switch (mode) {
    case NavigationMode::Automatic:
        return true;
    case NavigationMode::Horizontal:
        return horizontal;
    case NavigationMode::Vertical:
        return !horizontal;
    case NavigationMode::None:
    case NavigationMode::Explicit:
        break;
    }
    return false;
}
} // namespace

// Gives the index of the widget's node if it can take the focus now, otherwise -1. It reads
// m_nodes as they stand, so callers refresh the layout first. The first node holding the widget
// decides.
int UISystem::FocusableNode(const Selectable& widget) const {
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        if (n.selectable != &widget)
            continue;
        // A widget scrolled fully out of its clip counts as not visible, as does one faded to
        // nothing or without size.
        const bool visible = n.alpha > 0 && n.rect.width > 0 && n.rect.height > 0 &&
                             Rect::Intersect(n.rect, n.clip).width > 0;
        return n.navigable && n.groupsInteractable && visible && WidgetLetsInteract(widget) ? int(i)
                                                                                            : -1;
    }
    return -1;
}

int UISystem::FirstFocusable() const {
    // Reading order: the highest row first (rows a few pixels apart are one), then the left.
    int best = -1;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        if (!n.selectable || FocusableNode(*n.selectable) != int(i))
            continue;
        if (best < 0) {
            best = int(i);
            continue;
        }
        const Rect& b = m_nodes[size_t(best)].rect;
        // Tops at 300 and 303 count as one row, so the smaller x wins; a top at 310 beats one at
        // 300 wherever it lies.
        const float rowGap = n.rect.yMax() - b.yMax();
        if (rowGap > 4 || (std::fabs(rowGap) <= 4 && n.rect.x < b.x))
            best = int(i);
    }
    return best;
}

// `from` must be a valid node index. Candidates are compared by their centres, and -1 means
// nothing lies that way.
int UISystem::NearestFocusable(int from, Vector2 direction) const {
    const Vector2 start = Centre(m_nodes[size_t(from)].rect);
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        if (int(i) == from || !n.selectable || FocusableNode(*n.selectable) != int(i))
            continue;
        const Vector2 v = Centre(n.rect) - start;
        const float along = v.x * direction.x + v.y * direction.y;
        // Drops widgets beside or behind the start, which would otherwise win with a small or
        // negative score.
        if (along <= 1)
            continue;
        const float across = std::fabs(v.x * direction.y - v.y * direction.x);
        // Straight ahead beats a little nearer but off to the side.
        const float score = along + 2 * across;
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

Selectable* UISystem::focusedWidget() {
    Selectable* widget = m_focus.get();
    if (!widget)
        return nullptr;
    Refresh();
    // A widget that can no longer hold the focus loses it for good here; showing it again does not
    // bring the focus back.
    if (FocusableNode(*widget) < 0) {
        m_focus.Reset();
        return nullptr;
    }
    return widget;
}

bool UISystem::SetFocus(Selectable& widget) {
    Refresh();
    // A refused widget leaves the previous focus and frame as they were.
    if (FocusableNode(widget) < 0)
        return false;
    m_focus = Ref<Selectable>(widget);
    m_focusFrame = true;
    return true;
}

// Returns false only when there is nothing to focus. A move that is blocked or finds no neighbour
// still returns true and leaves the focus in place.
bool UISystem::Navigate(MoveDirection direction) {
    Selectable* current = focusedWidget();
    // focusedWidget returns before refreshing when nothing has the focus, and FirstFocusable needs
    // current nodes.
    Refresh();
    if (!current || !m_focusFrame) {
        // The first move shows where the focus is (or puts it on the first widget).
        const int first = current ? FocusableNode(*current) : FirstFocusable();
        if (first < 0)
            return false;
        m_focus = Ref<Selectable>(m_nodes[size_t(first)].selectable);
        m_focusFrame = true;
        return true;
    }
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    // Left and right change a slider's value instead of moving on, whatever its direction or
    // navigation mode. A range of 0..50 moves by 5, or by 1 with whole numbers; SetValue clamps at
    // the ends.
    if (current->uiKind() == UIKind::Slider && horizontal) {
        auto* slider = static_cast<Slider*>(current);
        const float step =
            slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) * 0.1f;
        slider->SetValue(slider->value() + (direction == MoveDirection::Right ? step : -step));
        return true;
    }
    const Navigation& navigation = current->navigation;
    // Tested before the links, so this mode ignores them too.
    if (navigation.mode == NavigationMode::None)
        return true;
    // A link is followed in every mode that gets this far. If it is empty or its target cannot
    // take the focus, the move falls through to the search by position.
    if (Selectable* linked = LinkOf(navigation, direction).get();
        linked && FocusableNode(*linked) >= 0) {
        m_focus = Ref<Selectable>(linked);
        return true;
    }
    if (!ModeMovesByGeometry(navigation.mode, direction))
        return true;
    const int next = NearestFocusable(FocusableNode(*current), Direction(direction));
    if (next >= 0)
        m_focus = Ref<Selectable>(m_nodes[size_t(next)].selectable);
    return true;
}

bool UISystem::SubmitFocus() {
    Selectable* widget = focusedWidget();
    if (!widget || !m_focusFrame) {
        // Like a first move: show where the focus is before anything is pressed.
        Navigate(MoveDirection::Down);
        return false;
    }
    if (widget->uiKind() == UIKind::Dropdown) {
        auto* dropdown = static_cast<Dropdown*>(widget);
        const int count = int(dropdown->options.size());
        // Submitting steps to the next option without opening the list and wraps at the end: value
        // 2 of 3 goes to 0. The count test also guards the division.
        return count > 0 && ChooseOption(*dropdown, (dropdown->value() + 1) % count);
    }
    return Click(*widget);
}

void UISystem::FrameNavigate(float /*dt*/) {
    // Read and cleared before the early return, so the flag cannot linger and swallow an Enter in
    // a later frame.
    const bool editEnded = std::exchange(m_editEnded, false);
    World* world = World::currentOrNull();
    if (!world || focusedInputField())
        return;
    const InputSystem& input = world->GetSystem<InputSystem>();
    const std::pair<Key, MoveDirection> moves[] = {{Key::Up, MoveDirection::Up},
                                                   {Key::Down, MoveDirection::Down},
                                                   {Key::Left, MoveDirection::Left},
                                                   {Key::Right, MoveDirection::Right}};
    // Moves come before the submit, so an arrow and Enter in the same frame act on the newly
    // focused widget. Arrows reported together are each applied, in the order of the table.
    for (const auto& [key, direction] : moves)
        if (input.keyDown(key))
            Navigate(direction);
    // The Enter that ended an edit is spent; the pad's A comes in as Space.
    if (!editEnded && (input.keyDown(Key::Enter) || input.keyDown(Key::Space)))
        SubmitFocus();
}

} // namespace Engine::UI
