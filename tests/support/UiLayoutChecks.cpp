/*
 * Asks the UI what it would draw at a given window size and checks that in two passes: the first
 * tests the drawn rectangles against the window and gathers the button images, the second compares
 * those images pair by pair.
 */
#include "tests/support/UiLayoutChecks.h"

#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing {

void ExpectInsideAndApart(Engine::UI::UISystem& ui, float width, float height) {
    namespace UI = Engine::UI;
    ui.SetScreenSize({width, height});
    UI::DrawList list;
    ui.CollectDrawList(list);
    std::vector<std::pair<UI::Rect, std::string>> buttons;
    for (const UI::DrawItem& item : list.items) {
        const UI::Rect& r = item.rect;
        const std::string name = item.object ? UI::UISystem::PathOf(*item.object) : "";
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= width + 0.5f &&
                    r.yMax() <= height + 0.5f)
            << name << " at " << r.x << "," << r.y << " size " << r.width << "x" << r.height;
        // The item's own object must hold the Button, so a label on a child object is not compared
        // with the button it sits on.
        if (item.object && item.object->GetComponent<UI::Button>() &&
            item.kind == UI::DrawKind::Image)
            buttons.emplace_back(r, name);
    }
    for (size_t a = 0; a < buttons.size(); ++a)
        for (size_t b = a + 1; b < buttons.size(); ++b) {
            const UI::Rect overlap = UI::Rect::Intersect(buttons[a].first, buttons[b].first);
            // Both sides must exceed half a unit, so buttons that touch or share a rounding sliver
            // pass: an overlap of 0.3 by 40 is accepted.
            EXPECT_FALSE(overlap.width > 0.5f && overlap.height > 0.5f)
                << buttons[a].second << " and " << buttons[b].second;
        }
}

} // namespace Engine::Testing
