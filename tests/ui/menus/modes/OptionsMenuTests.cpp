/*
 * Checks how the options page passes settings between its controls, the game manager, the mixer
 * and the preference store. The first frame, and later Show, fills the controls from the stored
 * values; a moved control runs its handler, and hiding the page stores the volumes through the
 * manager. Volume changes reach the mixer at once but are saved only when the page is left, while
 * sensitivity, quality and post-processing go to the preferences straight from their handlers.
 * OptionsRig builds the page with the same wiring for each test.
 */
#include "ModesRig.h"

#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Dropdown.h"
#include "ui/menus/modes/OptionsMenu.h"

#include <gtest/gtest.h>

using namespace ModesTesting;
using Engine::UI::Dropdown;
using Engine::UI::Slider;
using TowerDefense::UI::OptionsMenu;

namespace {

// The options page as the menu scene wires it: each control's change runs its handler.
struct OptionsRig : ModesRig {
    // Declared in the derived rig, so the base has already built the world and the manager when
    // the menu is created in it.
    MenuRoot menuRoot;
    OptionsMenu* page = nullptr;
    Slider* master = nullptr;
    Slider* sfx = nullptr;
    Slider* music = nullptr;
    Slider* sensitivity = nullptr;
    Dropdown* quality = nullptr;

    explicit OptionsRig(bool withManager = true, bool withSfxSlider = true)
        : ModesRig(FourLevels(), withManager) {
        page = &AddPage<OptionsMenu>(*menuRoot.root, "Options");
        // Captured weakly by the listeners below, so a control that changes after the page is gone
        // does nothing.
        Engine::Ref<OptionsMenu> self(*page);
        auto slider = [&](const char* name) -> Slider& {
            Slider& s = page->sceneObject().CreateChild(name).AddComponent<Slider>();
            // The new value is dropped: UpdateVolumes takes none, so one handler serves whichever
            // volume slider moved.
            s.onValueChanged.AddWiredListener([self](float) {
                if (self)
                    self->UpdateVolumes();
            });
            return s;
        };
        master = &slider("Master");
        music = &slider("Music");
        page->masterSlider = *master;
        page->musicSlider = *music;
        if (withSfxSlider) {
            sfx = &slider("Sfx");
            page->sfxSlider = *sfx;
        }
        sensitivity = &page->sceneObject().CreateChild("Sensitivity").AddComponent<Slider>();
        sensitivity->SetRange(0.1f, 10);
        // Placed before the listener is added and without notifying, so building the rig stores no
        // sensitivity; 1 is the value the test without a manager finds untouched.
        sensitivity->SetValueWithoutNotify(1);
        sensitivity->onValueChanged.AddWiredListener([self](float v) {
            if (self)
                self->LookSensitivity(v);
        });
        quality = &page->sceneObject().CreateChild("Quality").AddComponent<Dropdown>();
        quality->options = Engine::QualitySettings::names();
        quality->onValueChanged.AddWiredListener([self](int v) {
            if (self)
                self->QuailtySettings(v);
        });
        page->touchSensitivitySlider = *sensitivity;
        page->quailtyDropDown = *quality;
        menuRoot.menu->optionsMenu = *page;
    }

    float Db(const char* parameter) const {
        // Out of the range the tests expect, so a parameter the mixer lacks doesn't pass for a
        // real level.
        float value = 1000;
        EXPECT_TRUE(mixer.GetFloat(parameter, value));
        return value;
    }
    // The order is master, effects, music; the rig must have a manager.
    void StoredVolumes(float& m, float& s, float& u) const { manager->GetVolumes(m, s, u); }
};

} // namespace

TEST(OptionsMenu, FirstFrameShowsTheStoredSettings) {
    OptionsRig rig;
    rig.manager->SetVolumes(0.5f, 0.25f, 0.75f, true);
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.master->value(), 0.5f);
    EXPECT_EQ(rig.sfx->value(), 0.25f);
    EXPECT_EQ(rig.music->value(), 0.75f);
    // Fresh installation: the drop-down shows 2 and its handler stores and applies it.
    EXPECT_EQ(rig.quality->value(), 2);
    // The -1 fallback tells a stored value from a missing key.
    EXPECT_EQ(Engine::Prefs().GetInt("Quality", -1), 2);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(rig.sensitivity->value(), 5.0f);
    EXPECT_EQ(Engine::Prefs().GetFloat("LookSensitivity", -1), 5.0f);
}

TEST(OptionsMenu, ShowReadsTheStoreAgain) {
    OptionsRig rig;
    rig.tw.StepFrames(1);
    // Both differ from the 2 and 5.0 that the first frame stored, so Show must have read them
    // afresh.
    Engine::Prefs().SetInt("Quality", 0);
    Engine::Prefs().SetFloat("LookSensitivity", 2.5f);
    rig.manager->SetVolumes(0.1f, 0.2f, 0.3f, true);
    rig.page->Show();
    EXPECT_TRUE(rig.page->canvas->enabled());
    EXPECT_EQ(rig.quality->value(), 0);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(rig.sensitivity->value(), 2.5f);
    EXPECT_EQ(rig.master->value(), 0.1f);
}

TEST(OptionsMenu, WithoutAGameManagerNoControlChanges) {
    OptionsRig rig(false);
    rig.tw.StepFrames(1);
    rig.page->Show();
    EXPECT_EQ(rig.master->value(), 0.0f);
    EXPECT_EQ(rig.quality->value(), 0);
    EXPECT_EQ(rig.sensitivity->value(), 1.0f);
    EXPECT_FALSE(Engine::Prefs().HasKey("Quality"));
    EXPECT_FALSE(Engine::Prefs().HasKey("LookSensitivity"));
    rig.page->Hide(); // and nothing to save into
}

TEST(OptionsMenu, MovingASliderChangesTheMixerAndLeavingThePageSavesOnce) {
    OptionsRig rig;
    rig.tw.StepFrames(1);
    rig.menuRoot.menu->ShowOptionsMenu();
    // Taken after the page opens, so only the saves made by moving sliders and leaving are
    // counted.
    const int saves = rig.manager->saves;

    rig.sfx->SetValue(0.5f);
    EXPECT_NEAR(rig.Db("SFXVolume"), TowerDefense::Game::GameManager::LogarithmicDbTransform(0.5f),
                1e-4);
    rig.master->SetValue(0);
    EXPECT_EQ(rig.Db("MasterVolume"), -80.0f);
    EXPECT_EQ(rig.manager->saves, saves);
    float m = 0, s = 0, u = 0;
    rig.StoredVolumes(m, s, u);
    EXPECT_EQ(s, 1.0f); // not stored yet

    rig.menuRoot.menu->Back(); // the back key goes the same way
    EXPECT_FALSE(rig.page->canvas->enabled());
    EXPECT_EQ(rig.manager->saves, saves + 1);
    rig.StoredVolumes(m, s, u);
    EXPECT_EQ(m, 0.0f);
    EXPECT_EQ(s, 0.5f);
    EXPECT_EQ(u, 1.0f);
}

TEST(OptionsMenu, AnUnassignedVolumeSliderStoresFullVolume) {
    OptionsRig rig(true, false);
    rig.manager->SetVolumes(0.4f, 0.3f, 0.2f, true);
    rig.tw.StepFrames(1);
    // Hide writes all three volumes: 0.4, 0.3, 0.2 become 0.4, 1.0, 0.2, the missing slider's
    // stored 0.3 being overwritten.
    rig.page->Hide();
    float m = 0, s = 0, u = 0;
    rig.StoredVolumes(m, s, u);
    EXPECT_EQ(m, 0.4f);
    EXPECT_EQ(s, 1.0f);
    EXPECT_EQ(u, 0.2f);
}

TEST(OptionsMenu, HandlersStoreWhatTheyAreGiven) {
    OptionsRig rig;
    rig.page->LookSensitivity(7.5f);
    rig.page->PostProcessingToggle(true);
    EXPECT_EQ(Engine::Prefs().GetFloat("LookSensitivity"), 7.5f);
    EXPECT_EQ(Engine::Prefs().GetInt("PostProcessing", -1), 1);
    rig.page->PostProcessingToggle(false);
    EXPECT_EQ(Engine::Prefs().GetInt("PostProcessing", -1), 0);
    rig.page->QuailtySettings(1);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Engine::Prefs().GetInt("Quality", -1), 1);
}
