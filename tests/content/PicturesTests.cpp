// Every picture the game's content names is one of the project's own files: no page draws an
// empty box where a picture should be.

#include "content/Content.h"
#include "engine/desktop/Assets.h"
#include "engine/desktop/SpriteStyle.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "packages/prizewheel/PrizeWheel.h"
#include "rewards/ChestUI.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// The picture part of a sprite name; empty for a style drawn from shapes alone.
std::string PictureOf(const std::string& sprite) {
    std::string problems;
    Engine::Desktop::SpriteStyle style = Engine::Desktop::ParseSpriteStyle(sprite, problems);
    EXPECT_EQ(problems, "") << sprite;
    return style.picture;
}

TEST(Pictures, EveryPictureTheScenesAndAssetsNameExists) {
    Content::RegisterAll();
    const std::filesystem::path folder = Engine::Desktop::AssetsFolder() / "sprites";
    std::set<std::string> missing, named;
    auto check = [&](const std::string& sprite, const std::string& where) {
        const std::string picture = PictureOf(sprite);
        if (picture.empty())
            return;
        named.insert(picture);
        if (!std::filesystem::is_regular_file(folder / (picture + ".png")))
            missing.insert(picture + " (" + where + ")");
    };
    for (const std::string& scene : Engine::SceneRegistry::Names()) {
        Engine::Testing::TestWorld tw;
        ASSERT_TRUE(tw.world().LoadSceneNow(scene)) << scene;
        tw.StepFrames(2); // pages build their rows and cards on their first frame
        tw.world().ForEachObject([&](Engine::SceneObject& o) {
            if (auto* image = o.GetComponent<Engine::UI::Image>())
                check(image->sprite, scene + ": " + o.name);
            if (auto* wheel = o.GetComponent<PrizeWheel::Wheel>())
                for (const PrizeWheel::Piece& piece : wheel->pieces)
                    check(piece.icon, scene + ": wheel piece " + piece.label);
            if (auto* chests = o.GetComponent<ChestUI>())
                for (const Chest* chest : chests->chest) {
                    if (!chest)
                        continue;
                    const std::string name = chest->displayName();
                    check(chest->closedChestImage, name);
                    check(chest->openedChestImage, name);
                    for (const reward& r : chest->rewards)
                        check(r.rewardNameString, name + " reward");
                }
        });
    }
    EXPECT_TRUE(missing.empty()) << [&] {
        std::string all;
        for (const std::string& m : missing)
            all += "\n  " + m;
        return "pictures named but not in " + folder.string() + ":" + all;
    }();
    // The check looked at something: the lock of the level cards and the chests at least.
    EXPECT_TRUE(named.count("ui/lock") && named.count("chests/Golden-open")) << named.size();
}

} // namespace
