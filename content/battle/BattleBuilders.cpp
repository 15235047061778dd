/*
 * Puts the working parts of a route's end onto a block, and hands out agent configurations through
 * the engine's data-asset registry. MakeHomeBase adds the trigger, the home base and the node to
 * the block itself, and gives the home base references to sparks and sounds built as child
 * objects. AgentConfigurationAsset registers a factory under the asset's name on first use and
 * then looks the asset up by that name, so registration has to come before the lookup.
 */
#include "content/battle/BattleBuilders.h"

#include "content/battle/BattleSides.h"

#include "battle/agents/Node.h"
#include "battle/projectiles/RandomAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/DataAsset.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace TowerDefense::Content {

namespace {

using Engine::SceneObject;

// A burst of sparks on the base, started by code.
Engine::ParticleSystem& Sparks(SceneObject& parent, const char* name, Engine::Color color,
                               bool loop) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition({0, 0.6f, 0});
    o.transform().SetEulerAngles({-90, 0, 0}); // upward
    auto& fx = o.AddComponent<Engine::ParticleSystem>();
    fx.playOnAwake = false;
    fx.loop = loop;
    fx.duration = 0.3f;
    // A one-shot burst gives about 120 x 0.3 = 36 particles and a loop keeps about 30 x 0.6 = 18
    // alive, both under the limit of 60.
    fx.emissionRate = loop ? 30.0f : 120.0f;
    fx.startLifetime = 0.6f;
    fx.startSpeed = 3;
    fx.startSize = 0.2f;
    fx.startColor = color;
    fx.coneAngle = 35;
    fx.maxParticles = 60;
    return fx;
}

ActionGameFramework::Audio::RandomAudioSource& Sound(SceneObject& parent, const char* name,
                                                     Engine::AudioClipPtr clip) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<Engine::AudioSource>();
    auto& sound = o.AddComponent<ActionGameFramework::Audio::RandomAudioSource>();
    // With a single entry in the list, the random source has just this clip to pick.
    sound.clips.weightedItems = {{std::move(clip), 1}};
    return sound;
}

} // namespace

Level::PlayerHomeBase& MakeHomeBase(SceneObject& block, float health) {
    // The two clips are made on the first call and shared by the bases built later.
    static const Engine::AudioClipPtr charge =
        Engine::AudioClip::Chirp("BaseCharge", 220, 660, 0.4f, 0.5f);
    static const Engine::AudioClipPtr attack = Engine::AudioClip::Noise("BaseHit", 0.2f, 0.6f, 7);
    auto& trigger = block.AddComponent<Engine::SphereCollider>();
    trigger.SetRadius(0.8f); // 2.4 across the ground, scaled by the block's 3
    trigger.SetTrigger(true);
    auto& home = block.AddComponent<Level::PlayerHomeBase>();
    home.configuration.maxHealth = home.configuration.startingHealth = health;
    home.configuration.alignment = &BattleSides::Get().player;
    home.chargePfx = &Sparks(block, "ChargeFx", {0.6f, 0.8f, 1, 1}, true);
    home.attackPfx = &Sparks(block, "AttackFx", {1, 0.4f, 0.2f, 1}, false);
    home.chargeSound = &Sound(block, "ChargeSound", charge);
    home.attackSound = &Sound(block, "AttackSound", attack);
    block.AddComponent<Nodes::Node>();
    return home;
}

const Agents::Data::AgentConfiguration&
AgentConfigurationAsset(const char* asset, const char* name, const char* description,
                        Engine::TemplateRef (*makeTemplate)(TemplateHook), TemplateHook hook) {
    static std::set<std::string> registered; // once per process, like every data asset
    // The first call for an asset name wins: a later call with another description or hook
    // registers nothing and gets the first one's configuration. The factory keeps name and
    // description as bare pointers, so pass strings that live as long as the process, such as
    // literals.
    if (registered.insert(asset).second)
        Engine::DataAssetRegistry::Register(asset, [=] {
            auto config = std::make_unique<Agents::Data::AgentConfiguration>();
            config->agentName = name;
            config->agentDescription = description;
            config->agentTemplate = makeTemplate(hook);
            return std::unique_ptr<Engine::DataAsset>(std::move(config));
        });
    return *Engine::DataAssets::Get<Agents::Data::AgentConfiguration>(asset);
}

} // namespace TowerDefense::Content
