/*
 * Builds small mission scenes in code and checks what the end screen shows, pays, records and
 * loads once a mission ends. EndRig registers the same Build function under four scene names;
 * loading one runs it and refills the rig's pointers to stars, labels and canvases. A test changes
 * the setup, loads a scene, takes stars by deactivating them, then ends the mission through
 * LevelManagerNew or lets the clock run out. The order matters: the setup is read during the
 * build, and the pointers belong to the scene built last. Table tests make a new rig for each row,
 * so coins and records start afresh.
 */
#include "data/GameManager.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "missions/Complet_Level.h"
#include "missions/LevelManagerNew.h"
#include "missions/MyEndGameScreen.h"
#include "missions/ScorePanel.h"
#include "missions/Star.h"
#include "missions/ThingMonitor.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Testing::TestWorld;
using TowerDefense::Game::GameManager;

namespace {

// A quarter of a second is exact in binary, so many steps add up without rounding error.
constexpr float k_Dt = 0.25f;

// Counts the saves and still performs them, so a test can tell whether an outcome was recorded a
// second time.
class CountingGameManager : public GameManager {
public:
    int saves = 0;

protected:
    void SaveData() override {
        ++saves;
        GameManager::SaveData();
    }
};

// What a mission scene of the fixture holds; rows change it before the scene is built.
struct SceneSetup {
    int stars = 3;
    // Separate from stars so that a row can have more stars than images to light, or fewer.
    int starImages = 3;
    int levelTime = 60;
    bool levelManager = true;
    bool monitor = true;
    bool scorePanel = true;
};

// The persistent game manager with a three-level list, and mission scenes "Mission1".."3" plus
// "Elsewhere" (not listed), each with a level manager, a monitor wired to it, stars and the
// end screen.
struct EndRig {
    // The sets and the list outlive the world's objects, as the world's own assets do.
    StarsRuntimeSet stars;
    ThingRuntimeSet checkpoints;
    // Members are destroyed in reverse order, so these three must stay declared above tw. The
    // manager holds the list, and the scene objects hold the sets, by plain pointer.
    std::unique_ptr<Core::Game::LevelList> levels;
    TestWorld tw;
    CountingGameManager* manager = nullptr;
    SceneSetup setup;
    MyEndGameScreen* screen = nullptr;
    std::vector<Star*> starObjects;
    std::vector<SceneObject*> images;
    Engine::UI::Label* headline = nullptr;
    // This label and score stay null when the scene is built without a score panel.
    Engine::UI::Label* coins = nullptr;
    Engine::UI::Label* score = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::Canvas* nextButton = nullptr;
    Engine::UI::Image* background = nullptr;
    int opened = 0;

    // Without a manager the pointer stays null, so such a test must not read coins or records
    // through it.
    explicit EndRig(bool withManager = true) {
        levels = std::make_unique<Core::Game::LevelList>(
            std::vector<Core::Game::LevelItem>{{"1", "Meadow", "first", "Mission1"},
                                               {"2", "River", "second", "Mission2"},
                                               {"3", "Hill", "third", "Mission3"}});
        levels->OnAfterLoad();
        if (withManager) {
            Engine::World::BuildScope scope(tw.world());
            manager = &Engine::CreateObject("GameManager").AddComponent<CountingGameManager>();
            manager->levelList = levels.get();
        }
        // The four scenes are built alike and differ only in name, which decides whether the level
        // list knows them. The lambda captures this, so the rig must stay at its address while
        // scenes can load.
        for (const char* name : {"Mission1", "Mission2", "Mission3", "Elsewhere"})
            Engine::SceneRegistry::Register(name, [this] { Build(); });
        Engine::SceneRegistry::Register("MainMenu", [] { Engine::CreateObject("Menu"); });
    }

    // Runs at each load of a mission scene, also when the end screen itself asks for the next
    // level or a restart.
    void Build() {
        // The loops below append, so pointers from the scene before would otherwise stay in front
        // and TakeStars would reach for old objects.
        starObjects.clear();
        images.clear();
        checkpoints.Items.clear();
        for (int i = 0; i < setup.stars; ++i) {
            auto& s = Engine::CreateObject("Star" + std::to_string(i)).AddComponent<Star>();
            // The monitor and the end screen get this same set, so all of them look at the same
            // stars.
            s.RuntimeSet = &stars;
            starObjects.push_back(&s);
        }
        // No test deactivates this checkpoint, so missions here end by Win, Lose or the clock.
        auto& checkpoint = Engine::CreateObject("Checkpoint").AddComponent<Thing>();
        checkpoint.RuntimeSet = &checkpoints;
        LevelManagerNew* level = nullptr;
        if (setup.levelManager)
            level = &Engine::CreateObject("Level").AddComponent<LevelManagerNew>();
        if (setup.monitor) {
            auto& monitor = Engine::CreateObject("Monitor").AddComponent<ThingMonitor>();
            monitor.Set = &checkpoints;
            monitor.StarSet = &stars;
            monitor.levelTime = setup.levelTime;
            if (level) {
                // Held as a Ref and tested before use, so the listener does nothing if the level
                // manager is gone when the time runs out. This wiring is what turns a timeout into
                // a loss.
                Engine::Ref<LevelManagerNew> ref(level);
                monitor.timeCompleted.AddWiredListener([ref] {
                    if (ref)
                        ref->Lose();
                });
            }
        }
        SceneObject& root = Engine::CreateObject("EndScreen");
        canvas = &root.AddComponent<Engine::UI::Canvas>();
        background = &root.AddComponent<Engine::UI::Image>();
        screen = &root.AddComponent<MyEndGameScreen>();
        screen->StarSet = &stars;
        screen->endGameCanvas = *canvas;
        screen->background = *background;
        screen->winBackgroundColor = {0, 1, 0, 1};
        screen->loseBackgroundColor = {1, 0, 0, 1};
        headline = &root.CreateChild("Headline").AddComponent<Engine::UI::Label>();
        screen->endGameMessageText = *headline;
        SceneObject& next = root.CreateChild("Next");
        // The button has a canvas of its own, so it can be hidden while the end screen around it
        // is shown.
        nextButton = &next.AddComponent<Engine::UI::Canvas>();
        screen->nextLevelButton = *nextButton;
        screen->OnEndGameScreenOpen.AddWiredListener([this] { ++opened; });
        if (setup.scorePanel) {
            SceneObject& panelObject = root.CreateChild("ScorePanel");
            auto& panel = panelObject.AddComponent<ScorePanel>();
            for (int i = 0; i < setup.starImages; ++i) {
                images.push_back(&panelObject.CreateChild("StarImage"));
                // Images start switched off, so lit() counts the ones the end screen turned on.
                images.back()->SetActive(false);
                panel.starImages.emplace_back(*images.back());
            }
            coins = &panelObject.CreateChild("Coins").AddComponent<Engine::UI::Label>();
            score = &panelObject.CreateChild("Score").AddComponent<Engine::UI::Label>();
            panel.RewardedCoins = *coins;
            panel.ScoreText = *score;
            // Assigned only here: without a panel the screen's reference stays unset, which is the
            // case the "no score panel" row needs.
            screen->scorePanel = panel;
        }
    }

    void Load(const std::string& scene) {
        tw.world().LoadSceneNow(scene);
        // One frame runs after the load, so a test acts on a scene that has already been stepped.
        tw.StepFrames(1, k_Dt);
    }
    // Takes the first n stars. n must not exceed the number built, since the index is not checked.
    void TakeStars(int n) {
        for (int i = 0; i < n; ++i)
            starObjects[static_cast<size_t>(i)]->sceneObject().SetActive(false);
    }
    int lit() const {
        int n = 0;
        // Looks at each image's own flag, so the count does not depend on whether its parents are
        // active.
        for (SceneObject* image : images)
            n += image->activeSelf() ? 1 : 0;
        return n;
    }
    bool nextShown() const {
        // The button counts as shown only if its canvas is enabled and its object is active;
        // switching off either one hides it.
        return nextButton->enabled() && nextButton->sceneObject().activeSelf();
    }
};

} // namespace

TEST(MyEndGameScreen, HiddenUntilTheMissionEnds) {
    EndRig rig;
    rig.Load("Mission1");
    EXPECT_FALSE(rig.canvas->enabled());
    EXPECT_FALSE(rig.nextShown());
    // Three seconds are well within the 60-second clock, so nothing has ended the mission yet.
    rig.tw.StepSeconds(3, k_Dt);
    EXPECT_EQ(rig.opened, 0);
}

TEST(MyEndGameScreen, ScoringTable) {
    struct Row {
        const char* what;
        // stars is how many the scene has and taken how many of them are collected before the end.
        int stars, starImages, taken;
        float seconds;
        int levelTime;
        bool win;
        int lit;
        const char* scoreText;
        // Coins follow the lit images, 500 each, while recordStars follows the stars taken: with
        // two images and three stars, 1000 coins are paid and 3 stars recorded.
        int coins;
        int recordStars, recordScore;
        const char* headline;
    };
    // With three stars the score is six points for each second left: 40 s give 240 and the full 60
    // s give 360. With no star taken the score label stays empty and nothing is paid, yet the
    // level still counts as completed.
    const Row rows[] = {
        {"three stars, 40 s left", 3, 3, 3, 20, 60, true, 3, "240", 1500, 3, 240,
         "MEADOW COMPLETE!"},
        {"no star", 3, 3, 0, 20, 60, true, 0, "", 0, 0, 0, "MEADOW COMPLETE!"},
        {"time out with one star", 3, 3, 1, 7, 5, false, 1, "0", 500, 1, 0, "MEADOW FAILED!"},
        {"two images, three stars", 3, 2, 3, 20, 60, true, 2, "240", 1000, 3, 240,
         "MEADOW COMPLETE!"},
        {"four stars, none taken", 4, 3, 0, 20, 60, true, 0, "", 0, 0, 0, "MEADOW COMPLETE!"},
        {"a win at once scores the whole clock", 3, 3, 3, 0, 60, true, 3, "360", 1500, 3, 360,
         "MEADOW COMPLETE!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EndRig rig;
        // Has to come before Load, which builds the scene from these values.
        rig.setup.stars = row.stars;
        rig.setup.starImages = row.starImages;
        rig.setup.levelTime = row.levelTime;
        rig.Load("Mission1");
        rig.TakeStars(row.taken);
        rig.tw.StepSeconds(row.seconds, k_Dt);
        // The losing row needs no call: its 7 s run past the 5 s clock, and the monitor's listener
        // calls Lose.
        if (row.win)
            LevelManagerNew::instance()->Win();
        ASSERT_TRUE(rig.screen->opened());
        EXPECT_TRUE(rig.canvas->enabled());
        EXPECT_EQ(rig.opened, 1);
        EXPECT_EQ(rig.lit(), row.lit);
        EXPECT_EQ(rig.score->text, row.scoreText);
        EXPECT_EQ(rig.manager->GetCurrency(), row.coins);
        // Holds for the timed-out row too: a loss is also recorded as a completed level.
        EXPECT_TRUE(rig.manager->IsLevelCompleted("1"));
        EXPECT_EQ(rig.manager->GetStarsForLevel("1"), row.recordStars);
        EXPECT_EQ(rig.manager->GetHighScoreForLevel("1"), row.recordScore);
        EXPECT_EQ(rig.headline->text, row.headline);
        // The win colour has green 1 and the lose colour green 0, so this one channel tells them
        // apart.
        EXPECT_EQ(rig.background->color.g, row.win ? 1.0f : 0.0f);
        // The manager has the coins at once, as checked above, but the label counts up over
        // frames. It is read after 310 steps, which is 77.5 s.
        rig.tw.StepFrames(310, k_Dt);
        EXPECT_EQ(rig.coins->text, row.coins ? std::to_string(row.coins) : "")
            << "the counter ends on the amount paid";
    }
}

TEST(MyEndGameScreen, OnlyTheFirstOutcomeCounts) {
    EndRig rig;
    rig.Load("Mission1");
    rig.TakeStars(2);
    rig.tw.StepFrames(1, k_Dt);
    LevelManagerNew::instance()->Lose();
    // Read after the loss has been saved, so any further save can only come from the Win below.
    const int saves = rig.manager->saves;
    // The level manager does go from Lose to Win here, so it is the end screen that has to ignore
    // the second outcome.
    LevelManagerNew::instance()->Win();
    EXPECT_EQ(rig.opened, 1);
    EXPECT_EQ(rig.manager->GetCurrency(), 1000) << "paid once";
    EXPECT_EQ(rig.manager->saves, saves) << "recorded once";
    EXPECT_EQ(rig.headline->text, "MEADOW FAILED!");
    // The list has a level after this one, but a loss does not offer it.
    EXPECT_FALSE(rig.nextShown());
}

TEST(MyEndGameScreen, NextLevelNavigationTable) {
    struct Row {
        const char* scene;
        bool nextShown;
        const char* afterNext; // the scene after GoToNextLevel
        const char* headline;
        bool recorded;
    };
    // Mission3 is last in the list and Elsewhere is not in it, so neither has a next level and
    // GoToNextLevel leaves the scene as it is. A listed scene puts its level's title in the
    // headline, an unlisted one its own name, both in capitals.
    const Row rows[] = {
        {"Mission1", true, "Mission2", "MEADOW COMPLETE!", true},
        {"Mission2", true, "Mission3", "RIVER COMPLETE!", true},
        {"Mission3", false, "Mission3", "HILL COMPLETE!", true},
        {"Elsewhere", false, "Elsewhere", "ELSEWHERE COMPLETE!", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        EndRig rig;
        rig.Load(row.scene);
        rig.TakeStars(1);
        LevelManagerNew::instance()->Win();
        EXPECT_EQ(rig.nextShown(), row.nextShown);
        EXPECT_EQ(rig.headline->text, row.headline);
        EXPECT_EQ(rig.manager->GetCurrency(), 500) << "coins are paid in any scene";
        const Core::Game::LevelItem* level = rig.levels->GetLevelByScene(row.scene);
        // The level is null for Elsewhere; the test for null comes first so that its id is not
        // read.
        EXPECT_EQ(level != nullptr && rig.manager->IsLevelCompleted(level->id), row.recorded);
        // Stops time as a pause would. GoToNextLevel has to set the scale back to 1, even in the
        // rows where no scene follows.
        Engine::Time::SetTimeScale(0);
        rig.screen->GoToNextLevel();
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        // The requested scene is loaded during the next frame, so the name is checked after a
        // step.
        rig.tw.StepFrames(1, k_Dt);
        EXPECT_EQ(rig.tw.world().activeSceneName(), row.afterNext);
    }
}

TEST(MyEndGameScreen, RestartAndMenuRestoreTimeAndStopListening) {
    using Button = void (MyEndGameScreen::*)();
    struct Row {
        const char* what;
        Button button;
        const char* scene;
    };
    const Row rows[] = {{"restart", &MyEndGameScreen::RestartLevel, "Mission2"},
                        {"menu", &MyEndGameScreen::GoToMainMenu, "MainMenu"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EndRig rig;
        rig.Load("Mission2");
        MyEndGameScreen* screen = rig.screen;
        Engine::Time::SetTimeScale(0);
        (screen->*row.button)();
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        // The old scene is still alive, because the load waits for the next frame. The screen must
        // have stopped listening when the button was pressed, not when it is destroyed.
        LevelManagerNew::instance()->Win();
        EXPECT_EQ(rig.opened, 0) << "no longer listening";
        // Read after the button call and before the step, so the check below proves that exactly
        // one load happens in that frame.
        const uint64_t loads = rig.tw.world().sceneLoadCount();
        rig.tw.StepFrames(1, k_Dt);
        EXPECT_EQ(rig.tw.world().activeSceneName(), row.scene);
        EXPECT_EQ(rig.tw.world().sceneLoadCount(), loads + 1);
    }
}

TEST(MyEndGameScreen, MissingCollaboratorsAreWarnedAndSkipped) {
    struct Row {
        const char* what;
        // Each row leaves out one of these four and keeps the rest.
        bool manager, levelManager, monitor, scorePanel;
        const char* warning;
    };
    const Row rows[] = {
        {"no level manager", true, false, true, true, "without a mission level manager"},
        {"no monitor", true, true, false, true, "No mission monitor"},
        {"no score panel", true, true, true, false, "without a score panel"},
        {"no game manager", false, true, true, true, "No game manager"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EndRig rig(row.manager);
        // Announced before Load, since a warning can already come while the scene loads or takes
        // its first step.
        rig.tw.ExpectWarning(row.warning);
        rig.setup.levelManager = row.levelManager;
        rig.setup.monitor = row.monitor;
        rig.setup.scorePanel = row.scorePanel;
        rig.Load("Mission1");
        rig.TakeStars(3);
        // In the row without a level manager there is no instance, so nothing can report a win.
        if (LevelManagerNew* level = LevelManagerNew::instance())
            level->Win();
        // Only a missing level manager keeps the screen shut; without a monitor, panel or game
        // manager it still opens and skips that part.
        EXPECT_EQ(rig.screen->opened(), row.levelManager);
        if (!row.monitor) {
            EXPECT_EQ(rig.score->text, "0") << "no clock: the stars still count, the time does not";
        }
    }
}

TEST(Complet_Level, RecordsTheCurrentLevelAndPaysTenCoinsAStar) {
    EndRig rig;
    rig.tw.ExpectWarning("[GAME] The current scene is not in the level list: nothing recorded");
    rig.Load("Mission2");
    Complet_Level& complete = Engine::CreateObject("Complete").AddComponent<Complet_Level>();
    complete.LevelComplete(2, 70);
    EXPECT_EQ(rig.manager->GetStarsForLevel("2"), 2);
    EXPECT_EQ(rig.manager->GetHighScoreForLevel("2"), 70);
    // Two stars at ten coins each; the score of 70 does not affect the pay.
    EXPECT_EQ(rig.manager->GetCurrency(), 20);

    rig.tw.ExpectWarning("[GAME] The current scene is not in the level list: nothing recorded");
    rig.Load("Elsewhere");
    Engine::CreateObject("Complete2").AddComponent<Complet_Level>().LevelComplete(3, 10);
    // The manager and its 20 coins outlast the scene change, and three more stars add 30.
    EXPECT_EQ(rig.manager->GetCurrency(), 50) << "outside the list it still pays";
}
