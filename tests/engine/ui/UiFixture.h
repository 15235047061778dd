#pragma once
// A fresh world with its UISystem, and short builders for canvases and widgets placed by
// their bottom-left corner in pixels (canvases at constant pixel size unless a test says so).

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace Engine::UI::Testing {

struct UiScene {
    Engine::Testing::TestWorld tw;
    UISystem& ui = World::current().GetSystem<UISystem>();

    SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        SceneObject& o = CreateObject(name);
        o.AddComponent<RectTransform>();
        Canvas& c = o.AddComponent<Canvas>();
        c.scaleMode = CanvasScaleMode::ConstantPixelSize;
        c.sortOrder = sortOrder;
        return o;
    }
    /// A child whose box has its bottom-left corner at (x, y) of the parent's box.
    SceneObject& Box(SceneObject& parent, const std::string& name, Rect r) {
        SceneObject& o = parent.CreateChild(name);
        o.AddComponent<RectTransform>().SetAnchorPoint({0, 0}, r.size(), r.min());
        return o;
    }
    Button& MakeButton(SceneObject& parent, const std::string& name, Rect r,
                       const std::string& text = "") {
        SceneObject& o = Box(parent, name, r);
        Button& b = o.AddComponent<Button>();
        if (!text.empty()) {
            SceneObject& l = o.CreateChild("Text");
            l.AddComponent<RectTransform>().StretchToParent();
            l.AddComponent<Label>().text = text;
        }
        return b;
    }
    /// Press and release at one point.
    bool Tap(Vector2 p) {
        ui.PointerDown(p);
        return ui.PointerUp(p);
    }
};

class UiTest : public ::testing::Test, public UiScene {};

} // namespace Engine::UI::Testing
