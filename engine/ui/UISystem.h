#pragma once
// The UI model of one world: screen size, the layout pass, pointer and keyboard input for
// widgets, the draw list, and lookups for scripts and tests. Get it with
// World::current().GetSystem<UISystem>().
//
// Input arrives as calls on the main thread and is handled at once, whatever the time scale
// (menus work while the game is paused at time scale 0). Screen points are pixels from the
// bottom-left corner, +Y up (see Rect.h).
//
// What the pointer hits: the topmost object, in draw order, whose box (clipped by enclosing
// scroll views) holds the point and that catches the pointer — an Image or Label with
// `raycastTarget`, any widget, a scroll view — under an enabled canvas, with no enabled
// CanvasGroup above it that has `blocksRaycasts` false. The hit object's nearest enabled widget
// (itself or an ancestor) handles the press. A click is a press and a release on the same
// widget; it is delivered only if the widget is, at release, shown (IsShown) and interactable
// (IsInteractable). Click() from code applies the same two rules but not the hit test.
//
// Every call that depends on where things are (pointer, draw list, dump, FindButtonByLabel)
// runs the layout pass first, so it sees the current state; the pass also runs at the frame's
// draw step. Event listeners run inside these calls.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/DrawList.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

class Button;
class Canvas;
class CanvasGroup;
class Dropdown;
class Image;
class InputField;
class Label;
class LayoutGroup;
class RectTransform;
class ScrollRect;
class Selectable;
class WheelFace;

class UISystem : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::UI;
    /// A pointer that moves further than this (pixels) after a press inside a scroll view
    /// drags the view instead of clicking.
    static constexpr float k_DragThreshold = 10;

    // --- screen and layout -------------------------------------------------------------------
    /// The shared screen size (Engine::Screen), as floats.
    Vector2 screenSize() const;
    /// Sizes that are not finite and positive are refused with a log line.
    void SetScreenSize(Vector2 size);
    /// Lays out every shown canvas now.
    void UpdateLayout() { Refresh(); }
    void Draw() override { Refresh(); }
    /// Fills `out` with what would be drawn now. Reuses the list's storage: after warm-up a
    /// frame allocates nothing unless the UI grew.
    void CollectDrawList(DrawList& out);

    // --- pointer -----------------------------------------------------------------------------
    /// True when a widget caught the press (the game should not act on it as well).
    bool PointerDown(Vector2 point);
    void PointerMove(Vector2 point);
    /// True when the release completed a click.
    bool PointerUp(Vector2 point);
    /// Wheel steps at the last pointer position: +Y moves a scroll view's content down, back
    /// towards its top; +X moves it right.
    void Scroll(Vector2 delta);
    /// The object that would catch the pointer at this point, or null.
    SceneObject* WidgetAt(Vector2 point);
    bool IsPointerOverWidget(Vector2 point) { return WidgetAt(point) != nullptr; }

    // --- keyboard, for the focused input field -----------------------------------------------
    /// Appends typed text; a newline in it submits (the rest is dropped).
    void TypeText(std::string_view utf8);
    void Backspace();
    /// Ends the edit of the focused input field (raising its onEndEdit).
    void Submit();
    InputField* focusedInputField() const;

    // --- pressing by code --------------------------------------------------------------------
    /// Clicks a widget as a player would: false (and nothing happens) unless it is shown and
    /// interactable.
    bool Click(Selectable& widget);
    /// Clicks the widget at a path or unique name (see Find); false when there is none.
    bool Click(std::string_view pathOrName);
    /// Chooses a drop-down option, with Click's rules; false for an index out of range.
    bool ChooseOption(Dropdown& dropdown, int index);
    Dropdown* openDropdown() const;

    // --- focus: keyboard and game pad ------------------------------------------------------
    // Widgets on canvases with keyboardNavigation take a focus that the arrow keys (the pad's
    // D-pad) move, by the widgets' navigation links or else by where they lie on screen, and
    // that Enter or Space (the pad's A) presses. The focus frame shows from the first move and
    // hides when the pointer is used; a pointer click moves the focus to what it clicked. A
    // focus whose widget went away (a page hidden) is dropped: the next move starts on the
    // first widget of what is shown, from the top left. While an input field is being typed
    // into the keys belong to it.
    enum class MoveDirection { Left, Right, Up, Down };
    /// Moves the focus one step (the first move focuses the first widget). On a focused
    /// slider, left and right change its value by a tenth of its range (whole numbers: by 1).
    /// False when nothing can take the focus.
    bool Navigate(MoveDirection direction);
    /// Presses the focused widget as Click does; a focused drop-down takes its next option.
    /// While the frame is hidden it only shows the focus, as a first move does (false).
    bool SubmitFocus();
    /// The focused widget, or null when there is none or it can no longer take the focus.
    Selectable* focusedWidget();
    /// Puts the focus on a widget that can take it (and shows the frame); false otherwise.
    bool SetFocus(Selectable& widget);
    bool isFocusFrameShown() { return m_focusFrame && focusedWidget(); }
    /// Reads the frame's keys (arrows, Enter, Space) from the input sample.
    void FrameNavigate(float dt) override;

    // --- lookups -----------------------------------------------------------------------------
    /// A path "Root/Child/Grandchild" from a root object, or the name of the one object so
    /// named (null, with a warning, when several are). Inactive objects are found too.
    SceneObject* Find(std::string_view pathOrName) const;
    template <class T> T* FindWidget(std::string_view pathOrName) const;
    /// The first shown, interactable button in draw order whose label (on it or below it)
    /// shows exactly this text.
    Button* FindButtonByLabel(std::string_view text);
    /// Active in the hierarchy, under a canvas, every canvas on the way up enabled and every
    /// enabled canvas group on the way up with alpha above 0.
    bool IsShown(const SceneObject& object) const;
    /// `interactable`, enabled, and no enabled canvas group above it non-interactable.
    bool IsInteractable(const Selectable& widget) const;
    /// One line per laid-out object in draw order: indented path, UI components, texts, values,
    /// and whether widgets are interactable. Subtrees with alpha 0 are left out.
    std::string DumpTree();
    /// "Root/Child/Object".
    static std::string PathOf(const SceneObject& object);

    void OnSceneUnloading() override;

private:
    friend class Canvas;
    friend class InputField;
    friend class Dropdown;

    // The interface components of one object, by kind (disabled ones left out, except the
    // rect transform and the canvas, which matter either way).
    struct Parts {
        RectTransform* rectTransform = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Image* image = nullptr;
        Label* label = nullptr;
        Selectable* selectable = nullptr;
        ScrollRect* scroll = nullptr;
        LayoutGroup* layout = nullptr;
        WheelFace* wheel = nullptr;

        Parts() = default;
        explicit Parts(const SceneObject& object);
    };
    struct Node : Parts {
        SceneObject* object = nullptr;
        int parent = -1;
        int depth = 0;
        Rect rect;
        Rect clip;
        float scale = 1;
        float alpha = 1;
        bool blocks = true;
        bool groupsInteractable = true; // no enabled canvas group above says otherwise
        bool navigable = false;         // under a canvas with keyboardNavigation
    };
    struct CanvasEntry {
        Ref<Canvas> canvas;
        uint64_t sequence = 0;
    };

    // The interaction rule in parts: IsInteractable applies them walking up from a widget,
    // the layout pass carries the groups' part down to every node.
    static bool WidgetLetsInteract(const Selectable& widget);
    static bool GroupLetsInteract(const CanvasGroup* group);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Focus(InputField& field);
    void EndEdit();
    void OpenDropdown(Dropdown& dropdown);
    void CloseDropdown() { m_openDropdown.Reset(); }

    void Refresh();
    struct Inherited {
        Rect rect;
        Rect clip;
        float scale = 1;
        float alpha = 1;
        bool blocks = true;
        bool groupsInteractable = true;
        bool navigable = false;
    };
    void Visit(SceneObject& object, int parent, const Inherited& from, int depth,
               bool isRootCanvas);
    void GatherLayoutChildren(const SceneObject& object);
    void FitToContent(RectTransform& rect, const LayoutGroup& group, Vector2 size);
    int HitTest(Vector2 point) const;
    int HandlerNode(int node) const;
    int ScrollNode(int node) const;
    int NodeOf(const SceneObject& object) const;
    bool Eligible(const Selectable& widget) const;
    void MoveContent(ScrollRect& scroll, int scrollNode, Vector2 anchoredPosition);
    /// Options of the open drop-down: its node, or -1 (the list is then closed).
    int DropdownNode();
    Rect OptionRect(const Rect& dropdownRect, int index, int count) const;
    int OptionAt(Vector2 point);
    void AppendText(DrawList& out, DrawItem& item, std::string_view text, const TextStyle& style,
                    bool rich, float scale, float alpha);

    std::vector<CanvasEntry> m_canvases;
    std::vector<CanvasEntry> m_rootScratch;
    uint64_t m_canvasSequence = 0;
    std::vector<Node> m_nodes;
    std::vector<RectTransform*> m_layoutChildren; // a stack of spans, one per nested group

    Vector2 m_pointer;
    Vector2 m_pressPoint;
    bool m_pointerDown = false;
    bool m_dragScrolling = false;
    int m_pressedOption = -1;
    Ref<Selectable> m_pressed;
    Ref<ScrollRect> m_pressScroll;
    Vector2 m_contentAtPress;
    Ref<InputField> m_focused;
    Ref<Dropdown> m_openDropdown;

    int FocusableNode(const Selectable& widget) const;
    int FirstFocusable() const;
    int NearestFocusable(int from, Vector2 direction) const;
    Ref<Selectable> m_focus;
    bool m_focusFrame = false;
    bool m_editEnded = false; // an edit ended since the last FrameNavigate (its Enter is spent)
};

template <class T> T* UISystem::FindWidget(std::string_view pathOrName) const {
    SceneObject* o = Find(pathOrName);
    return o ? o->template GetComponent<T>() : nullptr;
}

} // namespace Engine::UI
