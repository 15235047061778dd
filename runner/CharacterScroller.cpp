/*
 * Lets the player leaf through the character models, unlock one with runner coins and select it.
 * Everything hangs on m_Position, a fractional index into the CharacterManager's list: Drag and
 * the snap started by ScrollTo change it, Layout places the previews from it, and SelectedIndex
 * rounds it to the model in front. previews must be in the same order as that list, since the same
 * index is used for both.
 */
#include "runner/CharacterScroller.h"

#include "data/PreferenceKeys.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "runner/Character.h"
#include "runner/CoinManager.h"
#include "runner/sound/SoundManager.h"
#include "stable/CharacterManager.h"

#include <algorithm>
#include <cmath>

namespace Runner {

int CharacterScroller::Count() const {
    const CharacterManager* manager = CharacterManager::Instance();
    return manager ? int(manager->characters.size()) : 0;
}

int CharacterScroller::SelectedIndex() const {
    // Position 1.6 gives index 2. An empty list gives 0, not -1, which keeps the clamp range
    // valid; CharacterAt then returns null for it.
    return std::clamp(int(std::lround(m_Position)), 0, std::max(Count() - 1, 0));
}

const Character* CharacterScroller::CharacterAt(int index) const {
    const CharacterManager* manager = CharacterManager::Instance();
    if (!manager || index < 0 || index >= Count() || !manager->characters[size_t(index)])
        return nullptr;
    return manager->characters[size_t(index)]->InspectComponent<Character>();
}

bool CharacterScroller::IsUnlocked(int index) const {
    const Character* c = CharacterAt(index);
    if (!c)
        return false;
    // A character that is neither free nor named counts as locked, as there is no key to look its
    // unlock up under.
    return c->isFree || (!c->characterName.empty() &&
                         PreferenceKeys::RunnerCharacterUnlocked(c->characterName).Get() == 1);
}

void CharacterScroller::ScrollTo(int index) {
    m_SnapTarget = std::clamp(index, 0, std::max(Count() - 1, 0));
    // Starts from the current position, even between two models, so a new target in mid-snap
    // causes no jump.
    m_SnapFrom = m_Position;
    m_SnapElapsed = 0;
    m_Snapping = true;
}

void CharacterScroller::Drag(float dx, float dy) {
    // Small or mostly vertical movements are ignored, and a spacing of zero or less is refused
    // because it divides below.
    if (std::abs(dx) < swipeThresholdX || std::abs(dy) >= swipeThresholdY || characterSpace <= 0)
        return;
    m_Snapping = false;
    // Dragging left brings the next model to the front.
    m_Position = std::clamp(m_Position - dx * scrollSpeedFactor / characterSpace, 0.0f,
                            float(std::max(Count() - 1, 0)));
    Layout();
}

// True means the character is unlocked afterwards, including when it already was, in which case
// nothing is charged.
bool CharacterScroller::UnlockSelected() {
    const int index = SelectedIndex();
    const Character* c = CharacterAt(index);
    if (!c)
        return false;
    if (IsUnlocked(index))
        return true;
    // Checked before any coins are taken, since the unlock is stored under the name.
    if (c->characterName.empty()) {
        Engine::Log::Error("[RUNNER] Character " + std::to_string(index) +
                           " has no name to keep its unlock under.");
        return false;
    }
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet || wallet->Coins() < c->price)
        return false;
    wallet->RemoveCoins(c->price);
    PreferenceKeys::RunnerCharacterUnlocked(c->characterName).Set(1);
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySound(sounds->unlock);
    return true;
}

bool CharacterScroller::SelectCharacter() {
    const int index = SelectedIndex();
    if (!IsUnlocked(index))
        return false;
    // The manager is told before the event goes out, so listeners run after the new index has been
    // handed over.
    if (CharacterManager* manager = CharacterManager::Instance())
        manager->SetCurrentCharacterIndex(index);
    ChangeCharacter.Raise(index);
    return true;
}

void CharacterScroller::Start() {
    const CharacterManager* manager = CharacterManager::Instance();
    // The stored index is clamped, so one beyond the end of the list starts on the last character.
    m_Position = float(
        std::clamp(manager ? manager->CurrentCharacterIndex() : 0, 0, std::max(Count() - 1, 0)));
    m_SnapTarget = int(m_Position);
    Layout();
}

void CharacterScroller::Update() {
    if (m_Snapping) {
        m_SnapElapsed += Engine::Time::unscaledDeltaTime();
        // The snap is linear: from 0 to 2 with a snapTime of 0.5, the position is 1 after 0.25
        // seconds. A snapTime of zero or less arrives in one frame.
        const float t = snapTime > 0 ? std::min(m_SnapElapsed / snapTime, 1.0f) : 1.0f;
        m_Position = m_SnapFrom + (float(m_SnapTarget) - m_SnapFrom) * t;
        m_Snapping = t < 1;
    }
    Layout();
    // The model in front turns; the others turn back to face the camera.
    const int front = SelectedIndex();
    const float dt = Engine::Time::unscaledDeltaTime();
    for (size_t i = 0; i < previews.size(); ++i) {
        Engine::SceneObject* o = previews[i].get();
        if (!o)
            continue;
        Engine::Transform& t = o->transform();
        float yaw = t.localEulerAngles().y;
        if (int(i) == front) {
            yaw += rotateSpeed * dt;
        } else {
            // Makes the model turn back the shorter way: 350 becomes -10 and rises to 0 instead of
            // going down through 180.
            if (yaw > 180)
                yaw -= 360;
            const float step = resetRotateSpeed * dt;
            // The last step lands exactly on 0 rather than swinging past it: with a step of 4, -10
            // goes to -6, -2 and then 0.
            yaw = std::abs(yaw) <= step ? 0 : yaw - std::copysign(step, yaw);
        }
        t.SetLocalEulerAngles({0, yaw, 0});
    }
}

void CharacterScroller::Layout() {
    for (size_t i = 0; i < previews.size(); ++i) {
        Engine::SceneObject* o = previews[i].get();
        if (!o)
            continue;
        const float offset = float(i) - m_Position;
        // 1 for the model exactly in front, falling to 0 at one index away and beyond; it drives
        // both the forward shift and the scale.
        const float nearness = 1 - std::min(std::abs(offset), 1.0f);
        Engine::Vector3 p;
        if (style == ScrollerStyle::Circular && characterScrollerRadius > 0) {
            // The spacing is measured along the arc, so dividing by the radius gives radians. With
            // offset 1, spacing 2 and radius 4 the angle is 0.5, which puts the model at x about
            // 1.92 and z about 0.49.
            const float angle = offset * characterSpace / characterScrollerRadius;
            p = {characterScrollerRadius * std::sin(angle), 0,
                 characterScrollerRadius * (1 - std::cos(angle))};
        } else {
            p = {offset * characterSpace, 0, 0};
        }
        p.z -= moveForwardAmount * nearness;
        o->transform().SetLocalPosition(p);
        // With scales from 1 to 2, a model a quarter index off the front has nearness 0.75 and
        // scale 1.75.
        const float scale = minScale + (maxScale - minScale) * nearness;
        o->transform().SetLocalScale({scale, scale, scale});
    }
}

} // namespace Runner
