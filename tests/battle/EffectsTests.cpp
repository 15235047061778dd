#include "content/battle/BattleLayers.h"
#include "content/battle/BattleSandbox.h"
#include "content/battle/BattleSides.h"

#include "battle/PooledEffects.h"
#include "battle/health/Damager.h"
#include "battle/projectiles/LinearProjectile.h"
#include "battle/projectiles/MobileParticleSelector.h"
#include "battle/projectiles/PoolableEffect.h"
#include "battle/projectiles/RandomAudioSource.h"
#include "battle/towers/Launcher.h"

#include "core/Poolable.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace TowerDefense;
using ActionGameFramework::Projectiles::HomingLinearProjectile;
using ActionGameFramework::Projectiles::WobblingHomingProjectile;
using Core::Utilities::Poolable;

namespace {

constexpr float k_Dt = 1.0f / 64.0f;

struct Range {
    Testing::TestWorld tw;
    Content::BattleSandbox sandbox{Options()};

    static Content::SandboxOptions Options() {
        Content::SandboxOptions o;
        o.waves = {{{100}}};
        o.gainRate = 0;
        return o;
    }
    Agents::Agent& Agent(Vector3 at) { return sandbox.SpawnAt(sandbox.walker(), at); }
};

template <class P> TemplateRef Homing(float speed, TemplateRef effect = {}) {
    return MakeTemplate("Homing", [=](SceneObject& root) {
        root.layer = Content::BattleLayers::k_PlayerProjectile;
        root.AddComponent<SphereCollider>().SetRadius(0.15f);
        root.AddComponent<Rigidbody>().SetUseGravity(false);
        auto& damager = root.AddComponent<ActionGameFramework::Health::Damager>();
        damager.damage = 1;
        damager.alignment = &Content::BattleSides::Get().player;
        root.AddComponent<Towers::Projectiles::ContactDestroyer>();
        root.AddComponent<Poolable>().initialPoolCapacity = 2;
        root.AddComponent<P>().startSpeed = speed;
        if (effect)
            root.AddComponent<Effects::ProjectileEffect>().effectTemplate = effect;
    });
}

} // namespace

// An impact with a default and a mobile particle system plays only the mobile one, from its
// first copy on; a selector naming one system for both keeps it.
TEST(MobileParticleSelector, ThePooledEffectPlaysTheMobileSet) {
    Testing::TestWorld tw;
    const auto impact = [](bool same) {
        return MakeTemplate("Impact", [same](SceneObject& root) {
            auto& selector = root.AddComponent<Effects::MobileParticleSelector>();
            root.AddComponent<Effects::PoolableEffect>().initialPoolCapacity = 2;
            auto& fallback = root.CreateChild("Default").AddComponent<ParticleSystem>();
            SceneObject& mobile = root.CreateChild("Mobile");
            mobile.SetActive(false);
            selector.defaultParticles = &fallback;
            selector.mobileParticles = same ? &fallback : &mobile.AddComponent<ParticleSystem>();
        });
    };
    for (bool same : {false, true}) {
        SCOPED_TRACE(same ? "one system for both" : "two systems");
        SceneObject* copy = PlayPooledEffect(impact(same), {1, 0, 2});
        ASSERT_NE(copy, nullptr);
        tw.StepFrames(2, k_Dt);
        const Transform* fallback = copy->transform().Find("Default");
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->sceneObject().activeSelf(), same);
        const auto* playing = copy->GetComponentInChildren<ParticleSystem>();
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(playing->sceneObject().name, same ? "Default" : "Mobile");
        EXPECT_TRUE(playing->isEmitting()) << "the selected system is the one the effect runs";
    }
}

// The trail rides along with its projectile, lingers after the hit, then pools itself.
TEST(ProjectileEffect, TrailFollowsLingersAndPoolsItself) {
    Range r;
    int deaths = 0;
    const TemplateRef trail = MakeTemplate("Trail", [&deaths](SceneObject& root) {
        root.AddComponent<TrailRenderer>();
        root.AddComponent<Effects::PoolableEffect>().initialPoolCapacity = 2;
        auto& timer = root.AddComponent<Effects::SelfDestroyTimer>();
        timer.time = 0.5f;
        timer.death.AddWiredListener([&deaths] { ++deaths; });
    });
    Agents::Agent& target = r.Agent({0, 0, 6});
    auto* shot =
        Poolable::TryGetPoolable<HomingLinearProjectile>(Homing<HomingLinearProjectile>(6, trail));
    shot->SetHomingTarget(&target);
    shot->FireAtPoint({0, 0.5f, 0}, target.position());
    r.tw.StepFrames(8, k_Dt);
    TrailRenderer* line = nullptr;
    r.tw.world().ForEachObject([&](SceneObject& o) {
        if (auto* t = o.GetComponent<TrailRenderer>(); t && o.activeInHierarchy())
            line = t;
    });
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->enabled()) << "switched on for the flight";
    EXPECT_NEAR((line->transform().position() - shot->transform().position()).magnitude(), 0, 0.2f);

    r.tw.StepSeconds(1.2f, k_Dt); // it hits at about 1 s
    ASSERT_FALSE(shot->sceneObject().activeInHierarchy());
    EXPECT_TRUE(line->sceneObject().activeInHierarchy()) << "the trail lingers after the hit";
    r.tw.StepSeconds(0.6f, k_Dt);
    EXPECT_FALSE(line->sceneObject().activeInHierarchy()) << "then pools itself";
    EXPECT_FALSE(line->enabled()) << "switched off in its pool";
    EXPECT_EQ(deaths, 1);
}

TEST(WobblingHomingProjectile, WobblesTurnsThenTargets) {
    Range r;
    Agents::Agent& target = r.Agent({0, 0, 30});
    const TemplateRef tpl = MakeTemplate("Wobbler", [](SceneObject& root) {
        root.AddComponent<Rigidbody>().SetUseGravity(false);
        root.AddComponent<Poolable>();
        auto& w = root.AddComponent<WobblingHomingProjectile>();
        w.startSpeed = 5;
        w.wobbleTimeRange = {0.5f, 0.5f};
        w.turningTime = 0.5f;
    });
    auto* shot = Poolable::TryGetPoolable<WobblingHomingProjectile>(tpl);
    shot->SetHomingTarget(&target);
    shot->FireAtPoint({0, 0.5f, 0}, target.position());
    using State = WobblingHomingProjectile::State;
    r.tw.StepSeconds(0.45f, k_Dt);
    EXPECT_EQ(shot->state(), State::Wobbling);
    r.tw.StepSeconds(0.1f, k_Dt);
    EXPECT_EQ(shot->state(), State::Turning);
    r.tw.StepSeconds(0.5f, k_Dt);
    EXPECT_EQ(shot->state(), State::Targeting);
    r.tw.StepFrames(1, k_Dt);
    const Vector3 toTarget = (target.position() - shot->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(shot->transform().forward(), toTarget), 0.999f)
        << "aligned with its heading";
    EXPECT_NEAR(shot->GetComponent<Rigidbody>()->velocity().magnitude(), 5, 1e-3f)
        << "the speed is kept";
}

TEST(SuperTowerLauncher, LiftedShotsAndALifeSpanFromTheFirstWave) {
    Range r;
    SceneObject& tower = CreateObject("SuperTower");
    auto& launcher = tower.AddComponent<Towers::TowerLaunchers::SuperTowerLauncher>();
    launcher.towerLifeSpan = 1;
    int deaths = 0;
    launcher.death.AddWiredListener([&deaths] { ++deaths; });
    SceneObject& muzzle = CreateObject("Muzzle");
    muzzle.transform().SetPosition({0, 1, 0});
    Agents::Agent& enemy = r.Agent({0, 0, 10});
    launcher.Launch(enemy, Homing<HomingLinearProjectile>(8), {&muzzle});
    HomingLinearProjectile* shot = nullptr;
    r.tw.world().ForEachObject([&](SceneObject& o) {
        if (auto* p = o.GetComponent<HomingLinearProjectile>(); p && o.activeInHierarchy())
            shot = p;
    });
    ASSERT_NE(shot, nullptr);
    const Vector3 v = shot->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.y / v.magnitude(), std::sin(45 * Mathf::Deg2Rad), 1e-3f)
        << "lifted 45 degrees out of the muzzle";
    EXPECT_EQ(shot->homingTarget(), &enemy);

    r.tw.StepSeconds(2, k_Dt);
    EXPECT_EQ(deaths, 0) << "the life span starts with the waves";
    r.sandbox.level().BuildingCompleted();
    r.tw.StepSeconds(0.9f, k_Dt);
    EXPECT_EQ(deaths, 0);
    r.tw.StepSeconds(0.2f, k_Dt);
    EXPECT_GT(deaths, 1) << "raised every frame once it is over";
}

TEST(RandomAudioSource, PicksByWeightAndReportsWhatIsMissing) {
    Testing::TestWorld tw;
    SceneObject& o = CreateObject("Speaker");
    auto& source = o.AddComponent<AudioSource>();
    auto& random = o.AddComponent<ActionGameFramework::Audio::RandomAudioSource>();
    const AudioClipPtr never = AudioClip::Tone("never", 220, 0.1f);
    const AudioClipPtr always = AudioClip::Tone("always", 440, 0.1f);
    random.clips.weightedItems = {{never, 0}, {always, 3}};
    for (int i = 0; i < 10; ++i) {
        random.PlayRandomClip();
        EXPECT_EQ(source.clip, always);
    }
    ActionGameFramework::Audio::RandomAudioSource& empty =
        CreateObject("Mute").AddComponent<ActionGameFramework::Audio::RandomAudioSource>();
    tw.ExpectError("[RANDOM AUDIO SOURCE] Missing audio source");
    empty.PlayRandomClip();
    tw.ExpectError("[RANDOM AUDIO SOURCE] Missing audio clips");
    empty.PlayRandomClip(&source);
}
