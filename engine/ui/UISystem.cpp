/*
 * Lays out the enabled root canvases and turns pointer, wheel, text and scripted clicks into calls
 * on widgets. Refresh rebuilds m_nodes parent first, in draw order; hit tests read that list from
 * the back and climb the parent indices to the widget or scroll view that answers. Node indices
 * hold only until the next Refresh, so what must outlast a call (press, drag, edit, open list) is
 * kept in Ref handles and looked up again. Listeners run inside these calls and may change the UI,
 * so eligibility is tested on the live objects, sometimes twice.
 */
#include "engine/ui/UISystem.h"

#include "engine/platform/Device.h"

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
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
#include "engine/ui/WheelFace.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
// The cast is unchecked: the caller must have matched uiKind() to the slot's type first.
template <class T> void Take(T*& slot, UIComponent* c) {
    if (!slot) // the first of a kind counts, as GetComponent would find it
        slot = static_cast<T*>(c);
}
} // namespace

// The UI components of one object, sorted out with one cast per component.
UISystem::Parts::Parts(const SceneObject& object) {
    for (const auto& c : object.components()) {
        auto* ui = dynamic_cast<UIComponent*>(c.get());
        if (!ui || !Object::Resolve(ui->id())) // retired, awaiting its memory going
            continue;
        switch (ui->uiKind()) {
        case UIKind::RectTransform:
            Take(rectTransform, ui);
            break;
        case UIKind::Canvas:
            // Taken even when disabled, because Visit must see a disabled canvas to stop at it.
            Take(canvas, ui);
            break;
        case UIKind::CanvasGroup:
            // Testing enabled before Take lets a later, enabled group fill the slot when the first
            // is disabled. The kinds below work the same way.
            if (ui->enabled())
                Take(group, ui);
            break;
        case UIKind::Image:
            if (ui->enabled())
                Take(image, ui);
            break;
        case UIKind::Label:
            if (ui->enabled())
                Take(label, ui);
            break;
        // These five kinds share one slot, so a node has at most one widget: the object's first
        // enabled one.
        case UIKind::Button:
        case UIKind::Toggle:
        case UIKind::Slider:
        case UIKind::InputField:
        case UIKind::Dropdown:
            if (ui->enabled())
                Take(selectable, ui);
            break;
        case UIKind::ScrollRect:
            if (ui->enabled())
                Take(scroll, ui);
            break;
        case UIKind::LayoutGroup:
            if (ui->enabled())
                Take(layout, ui);
            break;
        case UIKind::Wheel:
            if (ui->enabled())
                Take(wheel, ui);
            break;
        }
    }
}

namespace {

float GroupAlpha(float alpha) {
    // 1.5 becomes 1 and -0.2 becomes 0. NaN and infinity become 0, since the result is multiplied
    // into the alpha of the whole subtree.
    return std::isfinite(alpha) ? Mathf::Clamp01(alpha) : 0.0f;
}

} // namespace

void UISystem::SetScreenSize(Vector2 size) {
    if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) {
        Log::Error("[UI] Refused screen size " + std::to_string(size.x) + " x " +
                   std::to_string(size.y));
        return;
    }
    // Adding a half before the cut to int rounds to the nearest pixel: 1279.6 is passed on as
    // 1280.
    Screen::SetResolution(int(size.x + 0.5f), int(size.y + 0.5f));
}

Vector2 UISystem::screenSize() const {
    return {float(Screen::width()), float(Screen::height())};
}

void UISystem::Register(Canvas& canvas) {
    // The sequence number only grows, so canvases of equal sortOrder keep the order in which they
    // registered.
    m_canvases.push_back({Ref<Canvas>(canvas), ++m_canvasSequence});
}

void UISystem::Unregister(Canvas& canvas) {
    std::erase_if(m_canvases, [&](const CanvasEntry& e) { return e.canvas.get() == &canvas; });
}

// --- layout pass -----------------------------------------------------------------------------

void UISystem::Refresh() {
    // Every node index from the previous pass becomes invalid here.
    m_nodes.clear();
    m_layoutChildren.clear();
    // Entries whose canvas is gone must go first, because the loop below uses each pointer without
    // a null check.
    std::erase_if(m_canvases, [](const CanvasEntry& e) { return !e.canvas; });

    // Root canvases: enabled, active, with no canvas above them.
    m_rootScratch.clear();
    for (const CanvasEntry& e : m_canvases) {
        Canvas* c = e.canvas.get();
        if (!c->enabled() || !c->sceneObject().activeInHierarchy())
            continue;
        bool nested = false;
        // A canvas above counts even when disabled. The nested one is then reached only through
        // Visit, which stops at a disabled canvas and so hides it too.
        for (Transform* t = c->transform().parent(); t && !nested; t = t->parent())
            nested = t->sceneObject().GetComponent<Canvas>() != nullptr;
        if (!nested)
            m_rootScratch.push_back(e);
    }
    // A higher sortOrder comes later in m_nodes and so lies on top for HitTest. std::sort is not
    // stable, hence the tie-break on sequence.
    std::sort(m_rootScratch.begin(), m_rootScratch.end(),
              [](const CanvasEntry& a, const CanvasEntry& b) {
                  int sa = a.canvas.get()->sortOrder, sb = b.canvas.get()->sortOrder;
                  return sa != sb ? sa < sb : a.sequence < b.sequence;
              });

    const Rect screen{0, 0, screenSize().x, screenSize().y};
    for (const CanvasEntry& e : m_rootScratch) {
        Canvas& c = *e.canvas.get();
        Inherited top;
        top.rect = top.clip = screen;
        top.scale = c.ScaleFactor(screenSize());
        Visit(c.sceneObject(), -1, top, 0, true);
    }
}

void UISystem::Visit(SceneObject& object, int parent, const Inherited& from, int depth,
                     bool isRootCanvas) {
    if (!object.activeInHierarchy())
        return;
    const Parts parts(object);
    // Returning before a node is added takes the whole subtree out of layout and hit testing.
    if (parts.canvas && !parts.canvas->enabled())
        return;

    Inherited here = from;
    // Kept as a lambda because it may run twice, before and after the fit to content. A root
    // canvas, or an object without a rect transform, takes over the rect it was given.
    auto place = [&] {
        if (isRootCanvas || !parts.rectTransform)
            return from.rect;
        return parts.rectTransform->PlaceIn(from.rect, from.scale);
    };
    here.rect = place();
    // The fit needs a placed size and then changes it, so the object is placed, fitted and placed
    // again. Dividing by the scale turns pixels into layout units: 300 pixels at scale 1.5 are 200
    // units.
    if (parts.layout && parts.layout->sizeToContent && parts.rectTransform && !isRootCanvas) {
        FitToContent(*parts.rectTransform, *parts.layout, here.rect.size() / from.scale);
        here.rect = place();
    }
    if (parts.canvas && parts.canvas->keyboardNavigation)
        here.navigable = true;
    // Group effects only add up on the way down: alpha 0.5 inside 0.5 gives 0.25, and a flag once
    // false stays false for the subtree.
    if (parts.group) {
        here.alpha *= GroupAlpha(parts.group->alpha);
        here.blocks = here.blocks && parts.group->blocksRaycasts;
        here.groupsInteractable = here.groupsInteractable && GroupLetsInteract(parts.group);
    }

    // Children get the index, not a pointer, because their own emplace_back may move the vector.
    // For the same reason `node` must be filled in completely before the loop over the children.
    const int index = int(m_nodes.size());
    Node& node = m_nodes.emplace_back();
    node.object = &object;
    node.parent = parent;
    node.depth = depth;
    node.rect = here.rect;
    // An object is clipped by the scroll views above it, not by its own; that clip is added
    // further down for its children only.
    node.clip = from.clip;
    node.scale = from.scale;
    node.alpha = here.alpha;
    node.blocks = here.blocks;
    node.groupsInteractable = here.groupsInteractable;
    node.navigable = here.navigable;
    // Assigns just the Parts base, leaving the fields set above as they are.
    static_cast<Parts&>(node) = parts;

    // Must come before the children are visited, since their visits place them from what Arrange
    // has set.
    if (parts.layout) {
        // Remembers the top of the shared stack, so that this group uses and then drops only its
        // own entries.
        size_t first = m_layoutChildren.size();
        GatherLayoutChildren(object);
        std::span<RectTransform* const> kids(m_layoutChildren.data() + first,
                                             m_layoutChildren.size() - first);
        parts.layout->Arrange(here.rect.size() / from.scale, kids);
        m_layoutChildren.resize(first);
    }

    // Intersecting with the clip from above means a nested scroll view never shows more than the
    // outer one allows.
    if (parts.scroll)
        here.clip = Rect::Intersect(from.clip, here.rect);
    for (Transform* child : object.transform().children())
        Visit(child->sceneObject(), index, here, depth + 1, false);
}

// Appends the object's active children that have a RectTransform, fitting any child that sizes
// itself to its content first, so the parent places it at its new size.
void UISystem::GatherLayoutChildren(const SceneObject& object) {
    for (Transform* child : object.transform().children()) {
        SceneObject& o = child->sceneObject();
        if (!o.activeInHierarchy())
            continue;
        const Parts parts(o);
        if (!parts.rectTransform)
            continue;
        // The child has no rect in this pass yet, so its current sizeDelta serves as the starting
        // size. Nested fits push and pop above the siblings already gathered, leaving those in
        // place.
        if (parts.layout && parts.layout->sizeToContent)
            FitToContent(*parts.rectTransform, *parts.layout, parts.rectTransform->sizeDelta);
        m_layoutChildren.push_back(parts.rectTransform);
    }
}

// Calls GatherLayoutChildren, which calls back here for self-sizing children, so the innermost
// groups get their size first and the outer ones measure the result.
void UISystem::FitToContent(RectTransform& rect, const LayoutGroup& group, Vector2 size) {
    size_t first = m_layoutChildren.size();
    GatherLayoutChildren(rect.sceneObject());
    // The span points into the vector's storage, so it is taken only after gathering, when no
    // further push can move it.
    std::span<RectTransform* const> kids(m_layoutChildren.data() + first,
                                         m_layoutChildren.size() - first);
    rect.sizeDelta = group.ContentSize(size, kids);
    m_layoutChildren.resize(first);
}

// --- hit testing -----------------------------------------------------------------------------

int UISystem::HitTest(Vector2 point) const {
    // Going backwards meets later canvases before earlier ones and children before their parents,
    // so the first match is the topmost.
    for (int i = int(m_nodes.size()) - 1; i >= 0; --i) {
        const Node& n = m_nodes[size_t(i)];
        if (!n.blocks)
            continue;
        // A node that does not catch lets the point fall through to what lies behind it.
        bool catches = (n.image && n.image->raycastTarget) || (n.label && n.label->raycastTarget) ||
                       n.selectable || n.scroll;
        if (catches && n.rect.Contains(point) && n.clip.Contains(point))
            return i;
    }
    return -1;
}

int UISystem::HandlerNode(int node) const {
    // Starts at the hit node itself, then climbs, so a hit on a label inside a button leads to the
    // button.
    for (int i = node; i >= 0; i = m_nodes[size_t(i)].parent)
        if (m_nodes[size_t(i)].selectable)
            return i;
    return -1;
}

int UISystem::ScrollNode(int node) const {
    for (int i = node; i >= 0; i = m_nodes[size_t(i)].parent)
        if (m_nodes[size_t(i)].scroll)
            return i;
    return -1;
}

// Gives -1 for an object the last pass did not lay out, such as an inactive one, so callers must
// check before indexing.
int UISystem::NodeOf(const SceneObject& object) const {
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].object == &object)
            return int(i);
    return -1;
}

bool UISystem::Eligible(const Selectable& widget) const {
    return widget.enabled() && IsShown(widget.sceneObject()) && IsInteractable(widget);
}

SceneObject* UISystem::WidgetAt(Vector2 point) {
    Refresh();
    // The open list has no nodes of its own; its options exist only as computed rects, so they are
    // tested ahead of the nodes.
    if (DropdownNode() >= 0 && OptionAt(point) >= 0)
        return &m_openDropdown.get()->sceneObject();
    int hit = HitTest(point);
    return hit >= 0 ? m_nodes[size_t(hit)].object : nullptr;
}

// --- drop-down list --------------------------------------------------------------------------

int UISystem::DropdownNode() {
    Dropdown* d = m_openDropdown.get();
    int node = d && Eligible(*d) ? NodeOf(d->sceneObject()) : -1;
    if (node < 0)
        m_openDropdown.Reset();
    return node;
}

Rect UISystem::OptionRect(const Rect& box, int index, int count) const {
    const float h = box.height;
    // The list goes above only if it would pass the bottom edge and fits under the top. With y 20,
    // height 30, three options and a 720 screen, 20 - 90 is below 0 and 50 + 90 fits, so option 0
    // sits at 110 and option 2 at 50. If neither side fits, it goes below.
    if (box.y - float(count) * h < 0 && box.yMax() + float(count) * h <= screenSize().y)
        return {box.x, box.yMax() + float(count - 1 - index) * h, box.width, h}; // above
    return {box.x, box.y - float(index + 1) * h, box.width, h};
}

int UISystem::OptionAt(Vector2 point) {
    int node = DropdownNode();
    if (node < 0)
        return -1;
    int count = int(m_openDropdown.get()->options.size());
    for (int i = 0; i < count; ++i)
        if (OptionRect(m_nodes[size_t(node)].rect, i, count).Contains(point))
            return i;
    return -1;
}

void UISystem::OpenDropdown(Dropdown& dropdown) {
    // Opening the list that is already open closes it, which makes this a toggle.
    if (m_openDropdown.get() == &dropdown)
        m_openDropdown.Reset();
    else
        m_openDropdown = Ref<Dropdown>(dropdown);
}

Dropdown* UISystem::openDropdown() const {
    return m_openDropdown.get();
}

bool UISystem::ChooseOption(Dropdown& dropdown, int index) {
    if (!Eligible(dropdown) || index < 0 || size_t(index) >= dropdown.options.size())
        return false;
    // The list closes before the value is set, so whatever reacts to the new value finds it
    // closed.
    if (m_openDropdown.get() == &dropdown)
        CloseDropdown();
    dropdown.SetValue(index);
    return true;
}

// --- pointer ---------------------------------------------------------------------------------

bool UISystem::PointerDown(Vector2 point) {
    m_focusFrame = false;
    m_pointer = m_pressPoint = point;
    m_pointerDown = true;
    // Clears what an earlier press may have left, in case its release never arrived.
    m_dragScrolling = false;
    m_pressedOption = -1;
    m_pressed.Reset();
    m_pressScroll.Reset();
    Refresh();

    // An open list takes the whole press: an option, or a click outside that only closes it.
    if (DropdownNode() >= 0) {
        // The option is only remembered here; PointerUp chooses it if the release lands on the
        // same one.
        m_pressedOption = OptionAt(point);
        if (m_pressedOption < 0)
            CloseDropdown();
        return true;
    }

    int hit = HitTest(point);
    int handler = hit >= 0 ? HandlerNode(hit) : -1;
    InputField* focused = m_focused.get();
    // A press on the focused field itself keeps the edit going; one on another widget or on empty
    // space ends it.
    if (focused && (handler < 0 || m_nodes[size_t(handler)].selectable != focused)) {
        EndEdit(); // its listeners may change the UI: look again
        Refresh();
        hit = HitTest(point);
        handler = hit >= 0 ? HandlerNode(hit) : -1;
    }
    if (hit < 0)
        return false;
    // Looked up from the hit node, not the widget, so a press on a button inside a scroll view can
    // still turn into a drag.
    if (int s = ScrollNode(hit); s >= 0)
        m_pressScroll = Ref<ScrollRect>(m_nodes[size_t(s)].scroll);
    if (handler >= 0) {
        Selectable& widget = *m_nodes[size_t(handler)].selectable;
        // A widget that is not eligible gets no press, yet the call still returns true, so the
        // press does not reach the game behind it.
        if (Eligible(widget)) {
            m_pressed = Ref<Selectable>(widget);
            widget.OnPress(point, m_nodes[size_t(handler)].rect);
        }
    }
    return true;
}

void UISystem::PointerMove(Vector2 point) {
    m_pointer = point;
    if (!m_pointerDown)
        return;
    Refresh();
    ScrollRect* scroll = m_pressScroll.get();
    if (m_dragScrolling) {
        // The target is the position at the press plus the whole movement since, not a sum of
        // steps, so being held at an edge builds up no error. At scale 1.5, 30 pixels move the
        // content by 20 units.
        if (int node = scroll ? NodeOf(scroll->sceneObject()) : -1; node >= 0)
            MoveContent(*scroll, node,
                        m_contentAtPress + (point - m_pressPoint) / m_nodes[size_t(node)].scale);
        return;
    }
    if (Selectable* widget = m_pressed.get(); widget && Eligible(*widget)) {
        // The widget has first call on the movement: if OnDrag returns true, the scroll view does
        // not start dragging.
        if (int node = NodeOf(widget->sceneObject());
            node >= 0 && widget->OnDrag(point, m_nodes[size_t(node)].rect))
            return;
    }
    // The distance must exceed the threshold, so a move of exactly 10 pixels can still end as a
    // click.
    if (scroll && scroll->content && Vector2::Distance(point, m_pressPoint) > k_DragThreshold) {
        m_dragScrolling = true;
        m_pressed.Reset(); // the press became a drag: no click
        m_contentAtPress = scroll->content.get()->anchoredPosition;
        // Calls itself once: with m_dragScrolling now set, the inner call takes the branch above
        // and applies the distance already covered.
        PointerMove(point);
    }
}

bool UISystem::PointerUp(Vector2 point) {
    m_pointer = point;
    if (!m_pointerDown)
        return false;
    m_pointerDown = false;
    m_dragScrolling = false;
    m_pressScroll.Reset();
    // Read before the reset. It is null after a drag or a press that reached no eligible widget,
    // and then no click follows.
    Selectable* widget = m_pressed.get();
    m_pressed.Reset();
    Refresh();

    if (m_pressedOption >= 0) {
        // The index is taken and cleared in one step, so it cannot leak into the next press.
        int option = std::exchange(m_pressedOption, -1);
        Dropdown* dropdown = m_openDropdown.get();
        if (!dropdown || OptionAt(point) != option)
            return false;
        return ChooseOption(*dropdown, option);
    }
    if (!widget)
        return false;
    int hit = HitTest(point);
    int handler = hit >= 0 ? HandlerNode(hit) : -1;
    // Only the two ends of the gesture count: a pointer that slid off the widget and came back
    // still clicks.
    if (handler < 0 || m_nodes[size_t(handler)].selectable != widget || !Eligible(*widget))
        return false;
    // Set before OnClick, so a listener that moves the focus has the last word.
    if (m_nodes[size_t(handler)].navigable)
        m_focus = Ref<Selectable>(widget); // the keys go on from what was clicked
    widget->OnClick(*this);
    return true;
}

void UISystem::Scroll(Vector2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y))
        return;
    Refresh();
    // Wheel input carries no position, so the last pointer position decides which scroll view gets
    // it.
    int hit = HitTest(m_pointer);
    int node = hit >= 0 ? ScrollNode(hit) : -1;
    if (node < 0)
        return;
    ScrollRect& scroll = *m_nodes[size_t(node)].scroll;
    // Y points up, so the wheel's Y is negated: one step of +1 at sensitivity 20 lowers the
    // content by 20 units.
    if (RectTransform* content = scroll.content.get())
        MoveContent(scroll, node,
                    content->anchoredPosition +
                        Vector2{delta.x, -delta.y} * scroll.scrollSensitivity);
}

// Takes the target in layout units, limits it in screen pixels and converts back. Both nodes must
// come from the current pass.
void UISystem::MoveContent(ScrollRect& scroll, int scrollNode, Vector2 target) {
    RectTransform* content = scroll.content.get();
    int contentNode = content ? NodeOf(content->sceneObject()) : -1;
    if (contentNode < 0 || !std::isfinite(target.x) || !std::isfinite(target.y))
        return;
    const Rect view = m_nodes[size_t(scrollNode)].rect;
    const Rect now = m_nodes[size_t(contentNode)].rect;
    const float scale = m_nodes[size_t(contentNode)].scale;
    const Vector2 start = content->anchoredPosition;
    // An axis that may not scroll keeps its present value, whatever the caller asked for.
    if (!scroll.horizontal)
        target.x = start.x;
    if (!scroll.vertical)
        target.y = start.y;

    // Where the content's corner would go, kept so the content covers the viewport.
    Vector2 corner = now.min() + (target - start) * scale;
    // With a view from 100 to 300 and content 500 wide, the left corner may lie from -200 to 100.
    // Content no wider than the view is pinned to the left.
    if (scroll.horizontal)
        corner.x = now.width <= view.width
                       ? view.x
                       : Mathf::Clamp(corner.x, view.xMax() - now.width, view.x);
    // Short content is pinned to the top: 50 high in a view from 0 to 200 puts its corner at 150.
    // Content 500 high may range from -300 to 0.
    if (scroll.vertical)
        corner.y = now.height <= view.height
                       ? view.yMax() - now.height
                       : Mathf::Clamp(corner.y, view.yMax() - now.height, view.y);
    Vector2 moved = start + (corner - now.min()) / scale;
    // At the limit nothing changes, so the listeners are not told.
    if (moved == start)
        return;
    content->anchoredPosition = moved;
    scroll.onValueChanged.Invoke(moved);
}

// --- keyboard --------------------------------------------------------------------------------

InputField* UISystem::focusedInputField() const {
    return m_focused.get();
}

void UISystem::Focus(InputField& field) {
    // Focusing the same field again must not end its edit, or onEndEdit would be raised in the
    // middle of typing.
    if (m_focused.get() == &field)
        return;
    EndEdit();
    m_focused = Ref<InputField>(field);
    field.m_focused = true;
}

void UISystem::EndEdit() {
    InputField* field = m_focused.get();
    // Cleared before the event is raised, so a listener that ends the edit again finds no field
    // and one that focuses another field is not overridden.
    m_focused.Reset();
    if (!field)
        return;
    field->m_focused = false;
    m_editEnded = true;
    field->onEndEdit.Invoke(field->text());
}

void UISystem::TypeText(std::string_view utf8) {
    InputField* field = m_focused.get();
    if (!field)
        return;
    // The field may have been hidden or disabled since it got the focus; the edit then ends and
    // the text is dropped.
    if (!Eligible(*field)) {
        EndEdit();
        return;
    }
    // "ab\ncd" types "ab" and submits. Without a line break, substr takes the whole text.
    size_t newline = utf8.find_first_of("\r\n");
    field->Type(utf8.substr(0, newline));
    if (newline != std::string_view::npos)
        Submit();
}

void UISystem::Backspace() {
    InputField* field = m_focused.get();
    if (!field)
        return;
    if (!Eligible(*field)) {
        EndEdit();
        return;
    }
    field->Backspace();
}

void UISystem::Submit() {
    EndEdit();
}

// --- pressing by code ------------------------------------------------------------------------

bool UISystem::Click(Selectable& widget) {
    if (!Eligible(widget))
        return false;
    if (m_focused.get() && m_focused.get() != &widget) {
        EndEdit();
        // Listeners of the ended edit may have hidden or disabled this widget, so the rule is
        // checked again.
        if (!Eligible(widget))
            return false;
    }
    // The open drop-down itself is excepted, so its own OnClick decides what happens to the list.
    if (m_openDropdown.get() && m_openDropdown.get() != &widget)
        CloseDropdown();
    widget.OnClick(*this);
    return true;
}

bool UISystem::Click(std::string_view pathOrName) {
    SceneObject* object = Find(pathOrName);
    // Only the named object is searched, not its children; an object without a widget is reported
    // like a missing one.
    Selectable* widget = object ? object->GetComponent<Selectable>() : nullptr;
    if (!widget) {
        Log::Warning("[UI] No widget to click at \"" + std::string(pathOrName) + "\"");
        return false;
    }
    return Click(*widget);
}

void UISystem::OnSceneUnloading() {
    m_pointerDown = m_dragScrolling = false;
    m_pressedOption = -1;
    m_pressed.Reset();
    m_pressScroll.Reset();
    // The flag is cleared directly instead of through EndEdit, so no onEndEdit listener runs while
    // the scene is being unloaded.
    if (InputField* field = m_focused.get())
        field->m_focused = false;
    m_focused.Reset();
    m_openDropdown.Reset();
    m_focus.Reset();
    m_focusFrame = false;
}

} // namespace Engine::UI
