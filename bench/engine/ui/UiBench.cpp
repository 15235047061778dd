// Layout and draw-list collection of a 300-widget menu: a scroll view of 60 rows, each row a
// horizontal group holding a button (image and label), a toggle, a slider and a label.
// Reports heap allocations per frame, which should be zero once the buffers are warm.

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace {

using namespace Engine;
using namespace Engine::UI;

constexpr int k_Rows = 60; // 5 widgets a row

// Owns the world together with the menu built in it. CreateObject is given no world, so the world
// member has to be constructed before the constructor body runs, and Frames reaches the UI system
// through this same member.
struct Menu {
    World world;
    // Counts the five objects made under each row: button, its text, toggle, slider and info
    // label. The canvas, view, content and row objects are left out, so 60 rows give 300.
    int widgets = 0;

    Menu() : world(Config()) {
        SceneObject& canvas = CreateObject("Menu");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        SceneObject& view = canvas.CreateChild("View");
        view.AddComponent<RectTransform>().StretchToParent();
        auto& scroll = view.AddComponent<ScrollRect>();
        view.AddComponent<Image>().color = Color::gray();
        SceneObject& content = view.CreateChild("Content");
        auto& contentRect = content.AddComponent<RectTransform>();
        contentRect.SetAnchorPoint({0, 1}, {1280, 0});
        auto& column = content.AddComponent<VerticalLayoutGroup>();
        // The content rect starts with zero height, so its height has to come from the rows: 60 *
        // 40 plus 59 gaps of 4 is 2636, before any padding.
        column.sizeToContent = true;
        column.spacing = 4;
        scroll.content = Ref<RectTransform>(contentRect);
        for (int r = 0; r < k_Rows; ++r) {
            SceneObject& row = content.CreateChild("Row" + std::to_string(r));
            row.AddComponent<RectTransform>().sizeDelta = {1280, 40};
            auto& line = row.AddComponent<HorizontalLayoutGroup>();
            // The four direct children take 200 + 36 + 300 + 400 = 936, and three gaps of 8 bring
            // that to 960, which fits the row's 1280.
            line.spacing = 8;
            line.childAlignment = TextAnchor::MiddleLeft;

            SceneObject& button = row.CreateChild("Play");
            button.AddComponent<RectTransform>().sizeDelta = {200, 36};
            button.AddComponent<Image>();
            button.AddComponent<Button>();
            SceneObject& text = button.CreateChild("Text");
            text.AddComponent<RectTransform>().StretchToParent();
            text.AddComponent<Label>().text = "<b>Level</b> " + std::to_string(r);

            SceneObject& toggle = row.CreateChild("Toggle");
            toggle.AddComponent<RectTransform>().sizeDelta = {36, 36};
            toggle.AddComponent<Toggle>();

            SceneObject& slider = row.CreateChild("Slider");
            slider.AddComponent<RectTransform>().sizeDelta = {300, 20};
            slider.AddComponent<Slider>().SetValue(0.5f);

            SceneObject& info = row.CreateChild("Info");
            info.AddComponent<RectTransform>().sizeDelta = {400, 36};
            info.AddComponent<Label>().text = "Best <color=#FFD700>3 stars</color>";
            widgets += 5;
        }
    }

    // Static because the constructor calls it in the initializer list, before any member exists.
    static WorldConfig Config() {
        WorldConfig c;
        c.dataFolder = std::filesystem::temp_directory_path() / "manehaven-bench-ui";
        c.deviceId = "bench";
        return c;
    }
};

// Builds a new menu on every call, outside the timed loop. Nothing in the loop changes the menu,
// so the iterations repeat the same steady frame.
void Frames(benchmark::State& state, bool collect) {
    Menu menu;
    UISystem& ui = menu.world.GetSystem<UISystem>();
    DrawList list;
    for (int i = 0; i < 3; ++i) // warm the buffers
        ui.CollectDrawList(list);
    // Taken after the warm-up so that the first growth of the buffers is not charged to the
    // frames.
    long before = Bench::AllocationCount();
    for (auto _ : state) {
        if (collect)
            ui.CollectDrawList(list);
        else
            ui.UpdateLayout();
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["widgets"] = menu.widgets;
    // In the layout-only run the loop never touches the list, so this is the size left by the last
    // warm-up pass.
    state.counters["drawItems"] = double(list.items.size());
    state.counters["allocsPerFrame"] =
        double(Bench::AllocationCount() - before) / double(state.iterations());
}

void BM_MenuLayout(benchmark::State& state) {
    Frames(state, false);
}
void BM_MenuLayoutAndDrawList(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_MenuLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main, which runs the two benchmarks registered above during static initialization.
BENCHMARK_MAIN();
