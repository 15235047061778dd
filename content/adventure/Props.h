#pragma once
// Small presentation pieces of the adventure scenes: coloured primitives, the hearts' look, a
// hit flash, and the scene helpers that drive the test scene's props.

#include "adventure/Damageable.h"
#include "adventure/MeleeWeapon.h"
#include "adventure/RangeWeapon.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace Content::AdventureKit {

/// A child drawn as a coloured primitive.
Engine::SceneObject& Shape(Engine::SceneObject& parent, const std::string& name,
                           std::shared_ptr<const Engine::Mesh> mesh, Engine::Vector3 position,
                           Engine::Vector3 scale, Engine::Color color);

/// A heart icon: red while its animator is in "Active", a dim outline colour otherwise.
class HeartIcon : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> image;
    Engine::Color full{0.90f, 0.16f, 0.24f, 1};
    Engine::Color empty{0.25f, 0.12f, 0.14f, 0.55f};

protected:
    void Update() override;
};

/// Tints every renderer under its object for a moment after each accepted hit.
class HitFlash : public Engine::Component {
public:
    Engine::Ref<Adventure::Damageable> damageable;
    Engine::Color flash{1, 0.25f, 0.2f, 1};
    float seconds = 0.25f;

protected:
    void Start() override;
    void Update() override;

private:
    struct Tinted {
        Engine::Ref<Engine::MeshRenderer> renderer;
        Engine::Color original;
    };
    std::vector<Tinted> m_Renderers;
    float m_Left = 0;
};

/// Brings a dead damageable back after a pause (a training dummy).
class Revive : public Engine::Component {
public:
    Engine::Ref<Adventure::Damageable> damageable;
    float delay = 2;

protected:
    void Start() override;
};

/// Swings a staff on a pivot in a slow rhythm: a quick sweep with the weapon's attack on, then
/// a rest with it off.
class TrainingSwing : public Engine::Component {
public:
    Engine::Ref<Adventure::MeleeWeapon> weapon;
    float period = 2.5f;
    float swingSeconds = 0.35f;
    float arcDegrees = 150;

protected:
    void Update() override;

private:
    float m_Time = 0;
};

/// Throws the range weapon's projectile at a target every few seconds.
class TimedThrower : public Engine::Component {
public:
    Engine::Ref<Adventure::RangeWeapon> weapon;
    Engine::Ref<Engine::SceneObject> target;
    float period = 3;
    float loadAhead = 1;

protected:
    void Update() override;

private:
    float m_Time = 0;
};

} // namespace Content::AdventureKit

namespace Content::AdventureKit {

/// Walks a Player-tagged figure with the movement axes (keys, stick) on its character
/// controller, facing where it goes, kept inside a square of `bounds` metres around the origin.
class Walker : public Engine::Component {
public:
    float speed = 3.5f;
    float bounds = 14;

protected:
    void Update() override;

private:
    float m_Fall = 0;
};

/// Removes its object a while after it appears (ragdolls, debris).
class DespawnAfter : public Engine::Component {
public:
    float seconds = 5;

protected:
    void Start() override;
};

/// Turns its object about its local `axis` by the "Swing" curve (degrees over the clip's
/// normalised time) of the default clip while its legacy animation plays that clip; at rest
/// otherwise. Clips carry no poses of their own, so this reads the pose from the clip's curve.
class ClipSwing : public Engine::Component {
public:
    static constexpr const char* k_Curve = "Swing";
    Engine::Ref<Engine::Animation> animation;
    Engine::Vector3 axis{0, 0, 1};

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Quaternion m_Rest;
};

/// Starts the scene black and fades in; F fades out and back in.
class FadeControls : public Engine::Component {
protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine OutAndIn();
};

} // namespace Content::AdventureKit
