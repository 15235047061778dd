#pragma once
// Small pieces that join the game's components in the ride scenes.
//
// - TakeOnContact: a trigger that, when the "Player" enters it, plays its sound at the spot and
//   deactivates its own object (which takes a checkpoint or a star out of its set).
// - CareSpot: a trigger where the horse eats, drinks or sleeps while it stands in it (the
//   care action pays its experience on entering); leaving makes the horse idle again.
// - FallGuard: should the horse leave the ground's bounds or fall through it anyway, the
//   screen fades out, the horse is put back on the last ground it stood on and the screen
//   fades in.
// - RouteArrow: floats over the rider, tipped up towards the camera, and points at the first
//   checkpoint of its order still to take; hidden when none is left.
// - StaminaBar: shows the horse's stamina on a slider.

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "missions/Thing.h"
#include "packages/riding/HorseController.h"
#include "stable/HorseManager.h"

#include <functional>
#include <vector>

namespace Content::Missions {

class TakeOnContact : public Engine::Component {
public:
    Engine::AudioClipPtr sound;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};

enum class Care { Food, Water, Rest };

class CareSpot : public Engine::Component {
public:
    Care care = Care::Food;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

class FallGuard : public Engine::Component {
public:
    /// The ground's height at a point (the terrain's formula).
    std::function<float(float, float)> groundAt;
    /// Beyond this distance from the centre along x or z the horse is out of bounds.
    float limit = 112;
    /// Below the ground by this much the horse has fallen through.
    float fallDepth = 4;
    Engine::Ref<Engine::UI::Image> fade;

    int rescues() const { return m_Rescues; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine Rescue();
    Engine::Vector3 m_Safe;
    float m_SafeClock = 0;
    bool m_Rescuing = false;
    int m_Rescues = 0;
};

class RouteArrow : public Engine::Component {
public:
    std::vector<Engine::Ref<Thing>> order;
    Engine::Ref<Engine::SceneObject> horse;
    float height = 3.3f;
    float ahead = 1.5f;
    /// Degrees the arrow's nose is raised, so a camera behind and above sees its face.
    float tilt = 55;

protected:
    void LateUpdate() override;
};

class StaminaBar : public Engine::Component {
public:
    Engine::Ref<Riding::HorseController> horse;
    Engine::Ref<Engine::UI::Slider> bar;

protected:
    void Update() override;
};

} // namespace Content::Missions
