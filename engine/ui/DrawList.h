#pragma once
// What the UI would draw this frame, in order (later items on top): the output of
// UISystem::CollectDrawList, read by the desktop backend and by headless tests.
//
// Items point into the widgets (object, sprite name) and into this list's text buffer: they
// are valid until the scene changes, so read them in the frame they were collected.

#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

enum class DrawKind {
    Image,          // a box of `color`, or the picture `sprite` tinted by it; `fill` of it shown
    Label,          // text runs inside `rect`, placed by `alignment`
    Toggle,         // a check box; `value` 1 when on
    Slider,         // a track with a handle; `value` is the normalised value
    InputField,     // its text (or placeholder) runs; `caret` when focused
    Dropdown,       // the chosen option's text run
    DropdownList,   // the background of an open drop-down's options, over everything
    DropdownOption, // one option in that list; `selected` for the current value
    Wheel,          // a WheelFace's sectors (`object` holds it), turned by `value` degrees;
                    // its labels follow as Label items
    FocusFrame,     // the frame around the widget the keyboard or pad focus is on, on top
};

struct DrawItem {
    DrawKind kind = DrawKind::Image;
    Rect rect;
    /// Draw only inside this box (a scroll view's viewport; otherwise the screen).
    Rect clip;
    /// The widget's colour with its canvas groups' alpha multiplied in.
    Color color;
    const SceneObject* object = nullptr;
    std::string_view sprite;
    float fill = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    float value = 0;
    /// Text runs: runs[firstRun, firstRun + runCount) of the list; sizes in screen pixels,
    /// colours with the group alpha applied.
    uint32_t firstRun = 0;
    uint32_t runCount = 0;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    /// Input field: byte offset of the caret in the item's text; -1 when not focused.
    int caret = -1;
    bool interactable = true;
    bool pressed = false;
    bool placeholder = false;
    bool selected = false;
};

class DrawList {
public:
    std::vector<DrawItem> items;
    std::vector<TextRun> runs;
    std::string text;

    void Clear() {
        items.clear();
        runs.clear();
        text.clear();
    }
    std::span<const TextRun> RunsOf(const DrawItem& item) const {
        return std::span<const TextRun>(runs).subspan(item.firstRun, item.runCount);
    }
    std::string_view TextOf(const TextRun& run) const {
        return std::string_view(text).substr(run.begin, run.length);
    }
    /// All the text of an item, runs joined.
    std::string ItemText(const DrawItem& item) const {
        std::string s;
        for (const TextRun& r : RunsOf(item))
            s += TextOf(r);
        return s;
    }
};

} // namespace Engine::UI
