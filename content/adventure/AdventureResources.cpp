/*
 * Builds the adventure's reusable pieces in code: full-screen fade overlays, heart and key icons,
 * a heart row, the dialogue box, particle bursts and short synthesised sounds. Some functions
 * create objects in the scene at once, such as ScreenCanvas, BuildHearts and BuildDialogueBox;
 * others return a template whose builder fills in a root object handed to it. The icon templates,
 * the spark template and the clips are kept in function-local statics, so repeated calls share one
 * instance.
 */
#include "content/adventure/AdventureResources.h"

#include "adventure/ResourceTemplates.h"
#include "adventure/ScreenFader.h"
#include "content/adventure/Props.h"
#include "content/style/MenuStyle.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

#include <optional>

namespace Content::AdventureKit {

using Engine::SceneObject;
using Engine::Vector2;
using namespace Content::Menu;

namespace {

// Makes one hidden full-screen layer and returns its canvas group. It starts transparent, lets
// pointer input through and is inactive, so whoever shows it has to activate the object as well as
// raise alpha. A null caption leaves out the text, as for the black layer.
Engine::Ref<Engine::UI::CanvasGroup> Overlay(SceneObject& root, const char* name,
                                             Engine::Color color, const char* caption) {
    SceneObject& overlay = Fill(root, name);
    auto& image = overlay.AddComponent<Engine::UI::Image>();
    image.color = color;
    if (caption)
        TextBox(overlay, "Caption", caption, {0.5f, 0.5f}, {900, 120}, {0, 0}, 64, Colors::White,
                true);
    auto& group = overlay.AddComponent<Engine::UI::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    overlay.SetActive(false);
    return Engine::Ref<Engine::UI::CanvasGroup>(group);
}

void BuildFader(SceneObject& root) {
    root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.sortOrder = 100; // above every page and HUD
    auto& fader = root.AddComponent<Adventure::ScreenFader>();
    fader.faderCanvasGroup = Overlay(root, "Black", {0, 0, 0, 1}, nullptr);
    fader.loadingCanvasGroup = Overlay(root, "Loading", {0.06f, 0.08f, 0.12f, 1}, "Loading...");
    fader.gameOverCanvasGroup = Overlay(root, "GameOver", {0.25f, 0.02f, 0.04f, 1}, "Game Over");
}

// Hearts and keys both use this controller. `Active` starts as true, and the two transitions are
// opposites on that one bool, each with a duration of 0.1, so clearing it leads to "Inactive" and
// setting it leads back.
Engine::AnimatorControllerPtr HeartController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        Engine::AnimatorControllerBuilder b("Heart");
        b.AddBool("Active", true);
        Engine::LayerBuilder layer = b.AddLayer("Base Layer");
        auto active = layer.AddState(
            "Active", std::make_shared<Engine::AnimationClip>("HeartBeat", 0.8f, true));
        auto inactive = layer.AddState(
            "Inactive", std::make_shared<Engine::AnimationClip>("HeartEmpty", 1, true));
        active.AddTransition(inactive).IfNot("Active").Duration(0.1f);
        inactive.AddTransition(active).If("Active").Duration(0.1f);
        return b.Build();
    }();
    return controller;
}

} // namespace

void RegisterResources() {
    Adventure::ResourceTemplates::Register(
        Engine::MakeTemplate(Adventure::ScreenFader::k_TemplateName, BuildFader));
}

namespace {
// An icon lit while its animator is in "Active" (hearts, keys), across the anchors' span of its
// row; `full` (when given) replaces the heart's red.
Engine::TemplateRef IconTemplate(const char* name, float left, float right,
                                 std::optional<Engine::Color> full) {
    // The values are captured by copy because the builder can run after IconTemplate has returned.
    return Engine::MakeTemplate(name, [left, right, full](SceneObject& root) {
        auto& rect = root.AddComponent<Engine::UI::RectTransform>();
        rect.anchorMin = {left, 0};
        rect.anchorMax = {right, 1};
        auto& image = root.AddComponent<Engine::UI::Image>();
        image.sprite = "circle";
        image.raycastTarget = false;
        root.AddComponent<Engine::Animator>(HeartController());
        auto& icon = root.AddComponent<HeartIcon>();
        icon.image = Engine::Ref<Engine::UI::Image>(image);
        if (full)
            icon.full = *full;
    });
}
} // namespace

Engine::TemplateRef HeartTemplate() {
    static const Engine::TemplateRef tpl = IconTemplate("Heart", 0, 0.035f, std::nullopt);
    return tpl;
}

Engine::TemplateRef KeyIconTemplate() {
    // The span 0.965 to 1 is as wide as a heart's 0 to 0.035: on a row 1000 wide, both come to 35.
    static const Engine::TemplateRef tpl =
        IconTemplate("KeyIcon", 0.965f, 1, Engine::Color{0.98f, 0.80f, 0.22f, 1});
    return tpl;
}

// Canvases made here stack by sortOrder: the HUD uses 0, the dialogue box 20 and the pause menu
// 40, all below the fader's 100.
SceneObject& ScreenCanvas(const char* name, int sortOrder) {
    SceneObject& root = Engine::CreateObject(name);
    root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.sortOrder = sortOrder;
    return root;
}

// Places the row inward from whichever corner `anchor` names: {0, 1} gives the offset {24, -64},
// while {1, 0} would give {-24, 64}. The row then follows the damageable through the three
// listeners wired below.
Adventure::HealthUI& BuildHearts(SceneObject& canvas, const char* name,
                                 Adventure::Damageable& damageable, Vector2 anchor) {
    // Below a title line; the hearts are square on a row this size.
    SceneObject& row = Place(canvas, name, anchor, {1000, 35},
                             {anchor.x < 0.5f ? 24.0f : -24.0f, anchor.y > 0.5f ? -64.0f : 64.0f});
    auto& health = row.AddComponent<Adventure::HealthUI>();
    health.representedDamageable = damageable;
    health.healthIconTemplate = HeartTemplate();
    // Holds references instead of raw pointers and tests both, so an event that arrives once
    // either component is gone does nothing.
    auto refresh = [ui = Engine::Ref<Adventure::HealthUI>(health),
                    d = Engine::Ref<Adventure::Damageable>(damageable)] {
        if (ui && d)
            ui->ChangeHitPointUI(*d);
    };
    damageable.OnReceiveDamage.AddWiredListener(refresh);
    damageable.OnResetDamage.AddWiredListener(refresh);
    damageable.OnDeath.AddWiredListener(refresh);
    return health;
}

// The manager and the animator sit on the canvas and not on the panel, so hiding the panel leaves
// them on an active object.
DialogueManager& BuildDialogueBox() {
    SceneObject& canvas = ScreenCanvas("DialogueCanvas", 20);
    auto& manager = canvas.AddComponent<DialogueManager>();
    SceneObject& panel = Panel(canvas, "DialoguePanel", {0.5f, 0}, {1000, 200}, {0, 24},
                               {0.10f, 0.13f, 0.20f, 0.92f});
    manager.popupPanel = panel;
    manager.nameText =
        TextBox(panel, "Name", "", {0, 1}, {400, 50}, {24, -12}, 30, Colors::Sun, true);
    manager.nameText->alignment = Engine::UI::TextAnchor::MiddleLeft;
    manager.dialogueText =
        TextBox(panel, "Sentence", "", {0.5f, 0.5f}, {940, 90}, {0, -10}, 28, Colors::White);
    manager.dialogueText->alignment = Engine::UI::TextAnchor::UpperLeft;
    auto& next =
        MakeButton(panel, "NextButton", "Next", {1, 0}, {150, 56}, {-16, 14}, Colors::Grass);
    WireTo(next.onClick, manager, &DialogueManager::DisplayNextSentence);
    // The two states carry no clips; the controller only records whether the box is open,
    // switching on the bool `IsOpen`.
    Engine::AnimatorControllerBuilder b("DialogueBox");
    b.AddBool("IsOpen");
    Engine::LayerBuilder layer = b.AddLayer("Base Layer");
    auto closed = layer.AddState("Closed");
    auto open = layer.AddState("Open");
    closed.AddTransition(open).If("IsOpen").Duration(0.1f);
    open.AddTransition(closed).IfNot("IsOpen").Duration(0.1f);
    manager.animator = canvas.AddComponent<Engine::Animator>(b.Build());
    panel.SetActive(false);
    return manager;
}

// Emits everything in one short window: the rate is the count divided by the 0.1 duration, so a
// count of 12 gives 120 a second for 0.1 seconds, about 12 particles. With loop and playOnAwake
// off, a burst has to be started by its user and ends by itself.
Engine::TemplateRef Burst(const char* name, Engine::Color color, int count, float speed) {
    return Engine::MakeTemplate(name, [color, count, speed](SceneObject& root) {
        auto& p = root.AddComponent<Engine::ParticleSystem>();
        p.playOnAwake = false;
        p.loop = false;
        p.duration = 0.1f;
        p.emissionRate = float(count) / 0.1f;
        p.startLifetime = 0.5f;
        p.startSpeed = speed;
        p.startSize = 0.25f;
        p.startColor = color;
        p.coneAngle = 180;
        p.gravityModifier = 0.5f;
    });
}

Engine::TemplateRef SparkTemplate() {
    static const Engine::TemplateRef tpl = Burst("StaffSpark", {1, 0.9f, 0.5f, 1}, 12, 3);
    return tpl;
}

namespace Sounds {
Engine::AudioClipPtr Swing() {
    static const auto clip = Engine::AudioClip::Noise("StaffSwing", 0.18f, 0.35f, 7);
    return clip;
}
Engine::AudioClipPtr Thud() {
    static const auto clip = Engine::AudioClip::Tone("StaffThud", 140, 0.12f, 0.8f);
    return clip;
}
Engine::AudioClipPtr Boom() {
    static const auto clip = Engine::AudioClip::Chirp("GrenadeBoom", 120, 40, 0.5f, 0.9f);
    return clip;
}
Engine::AudioClipPtr Step() {
    static const auto clip = Engine::AudioClip::Noise("Footstep", 0.06f, 0.3f, 3);
    return clip;
}
Engine::AudioClipPtr Hurt() {
    static const auto clip = Engine::AudioClip::Chirp("HurtVoice", 520, 300, 0.25f, 0.6f);
    return clip;
}
Engine::AudioClipPtr Hup() {
    static const auto clip = Engine::AudioClip::Chirp("Hup", 380, 460, 0.12f, 0.5f);
    return clip;
}
Engine::AudioClipPtr Bounce() {
    static const auto clip = Engine::AudioClip::Tone("GrenadeBounce", 520, 0.05f, 0.4f);
    return clip;
}
} // namespace Sounds

} // namespace Content::AdventureKit
