/*
 * Links the player's horse to the things around it in the ride scenes. The triggers react only to
 * objects tagged "Player", and the care spots pass entering and leaving on to its HorseManager.
 * The other pieces work frame by frame: FallGuard records a safe position that its Rescue routine
 * later returns to, while the arrow and the stamina bar only read the state of the horse and the
 * checkpoints.
 */
#include "content/missions/RideGlue.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Content::Missions {

namespace {
constexpr const char* k_Player = "Player";

// Gives null both for another object and for a player without a HorseManager, so callers need a
// single test.
HorseManager* CareOf(Engine::Collider& other) {
    if (!other.sceneObject().CompareTag(k_Player))
        return nullptr;
    return other.GetComponent<HorseManager>();
}
} // namespace

void TakeOnContact::OnTriggerEnter(Engine::Collider& other) {
    if (!other.sceneObject().CompareTag(k_Player))
        return;
    if (sound)
        Engine::AudioSource::PlayClipAtPoint(sound, transform().position());
    sceneObject().SetActive(false);
}

void CareSpot::OnTriggerEnter(Engine::Collider& other) {
    HorseManager* horse = CareOf(other);
    if (!horse)
        return;
    switch (care) {
    case Care::Food:
        horse->Feed();
        break;
    case Care::Water:
        horse->Water();
        break;
    case Care::Rest:
        horse->Rest();
        break;
    }
}

void CareSpot::OnTriggerExit(Engine::Collider& other) {
    if (HorseManager* horse = CareOf(other))
        horse->ChangeToIdle();
}

void FallGuard::Start() {
    // A rescue before the first saved position then goes back to the starting point.
    m_Safe = transform().position();
}

void FallGuard::Update() {
    if (m_Rescuing || !groundAt)
        return;
    const Engine::Vector3 at = transform().position();
    const float ground = groundAt(at.x, at.z);
    const bool outside = std::fabs(at.x) > limit || std::fabs(at.z) > limit;
    // The finite test is needed because a NaN height makes the comparison before it false.
    const bool fallen = at.y < ground - fallDepth || !std::isfinite(at.y);
    if (outside || fallen) {
        StartRoutine(Rescue());
        return;
    }
    auto* body = GetComponent<Engine::CharacterController>();
    m_SafeClock += Engine::Time::deltaTime();
    // Saves at most one position a second, and only on the ground. During a jump the clock runs
    // on, so the landing is saved at once.
    if (m_SafeClock >= 1 && (!body || body->isGrounded())) {
        m_SafeClock = 0;
        m_Safe = at;
    }
}

Engine::Routine FallGuard::Rescue() {
    // Holds Update back until the fade is over, so rescues can't overlap and m_Safe stays
    // unchanged meanwhile.
    m_Rescuing = true;
    ++m_Rescues;
    Engine::Log::Info("[RIDE] The horse left the ground; it is put back on the route");
    constexpr int k_Steps = 10;
    // Ten waits of 0.025 make a fade of about a quarter second, in real time rather than game
    // time.
    for (int k = 1; k <= k_Steps; ++k) {
        if (fade)
            fade->color.a = static_cast<float>(k) / k_Steps;
        co_await Engine::WaitForSecondsRealtime{0.025};
    }
    Engine::Vector3 back = m_Safe;
    if (groundAt)
        back.y = groundAt(back.x, back.z) + 0.1f;
    transform().SetPosition(back);
    for (int k = k_Steps - 1; k >= 0; --k) {
        if (fade)
            fade->color.a = static_cast<float>(k) / k_Steps;
        co_await Engine::WaitForSecondsRealtime{0.035};
    }
    m_Rescuing = false;
}

void RouteArrow::LateUpdate() {
    Engine::SceneObject* rider = horse.get();
    if (!rider)
        return;
    const Engine::Vector3 from = rider->transform().position();
    const Thing* next = nullptr;
    for (const auto& item : order)
        if (const Thing* thing = item.get(); thing && thing->isActiveAndEnabled()) {
            next = thing;
            break;
        }
    const bool any = next != nullptr;
    // Only the children are switched; the arrow's own object stays active and can show them again.
    for (Engine::Transform* child : transform().children())
        child->sceneObject().SetActive(any);
    if (!any)
        return;
    Engine::Vector3 flat = next->transform().position() - from;
    flat.y = 0;
    // Closer than 0.01 there is no usable direction, so the arrow keeps its last pose.
    if (flat.sqrMagnitude() < 1e-4f)
        return;
    flat = flat.normalized();
    transform().SetPosition(from + flat * ahead + Engine::Vector3{0, height, 0});
    transform().SetRotation(Engine::Quaternion::LookRotation(flat) *
                            Engine::Quaternion::Euler(-tilt, 0, 0));
}

void StaminaBar::Update() {
    const Riding::HorseController* h = horse.get();
    Engine::UI::Slider* slider = bar.get();
    if (!h || !slider)
        return;
    const float most = h->maxStamina();
    // Stamina 30 of 120 fills a quarter of the slider; a maximum of 0 shows it empty instead of
    // dividing by zero.
    slider->SetValue(most > 0 ? slider->maxValue() * h->stamina() / most : 0);
}

} // namespace Content::Missions
