/*
 * Moves objects by advancing a normalised time each physics step, folding it into a position from
 * 0 to 1 and handing that to PerformTransform, where the rotator and translator turn it into a
 * pose. A command sets activate, and FixedUpdate then does the moving. The translator also passes
 * its step to a Platform found among its children, which carries the character its trigger last
 * saw. Progress and state are saved and restored through PersistentDataManager.
 */
#include "adventure/commands/Transformers.h"

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Adventure::GameCommands {

void Platform::OnTriggerStay(Engine::Collider& other) {
    if (!(layers & (1u << other.sceneObject().layer)))
        return;
    if (auto* character = other.GetComponent<Engine::CharacterController>())
        m_CharacterController = character;
}

// Compares scene objects, so something else leaving the trigger does not drop the rider.
void Platform::OnTriggerExit(Engine::Collider& other) {
    if (m_CharacterController && &m_CharacterController->sceneObject() == &other.sceneObject())
        m_CharacterController.Reset();
}

void Platform::MoveCharacterController(Engine::Vector3 delta) {
    if (Engine::CharacterController* c = m_CharacterController.get();
        c && delta.sqrMagnitude() < k_SqrMaxCharacterMovement)
        c->Move(delta);
}

void SimpleTransformer::OnCreate() {
    GameCommandHandler::OnCreate();
    m_Platform = GetComponentInChildren<Platform>(true);
    // Registered for its whole life: a finished door disables itself and must still be saved.
    PersistentDataManager::RegisterPersister(*this);
}

void SimpleTransformer::OnDestroy() {
    PersistentDataManager::UnregisterPersister(*this);
}

void SimpleTransformer::PerformInteraction() {
    activate = true;
    if (SendGameCommand* s = OnStartCommand.get())
        s->Send();
    if (Engine::AudioSource* a = onStartAudio.get())
        a->Play();
}

float SimpleTransformer::Amount(float p) const {
    return Engine::Mathf::Clamp01(accelCurve.Evaluate(p));
}

void SimpleTransformer::FixedUpdate() {
    if (!activate)
        return;
    // Time counts in durations, not seconds: a 0.02 s step with duration 2 adds 0.01. The tiny
    // fallback avoids dividing by zero, and a Once move going forward then finishes in its first
    // step.
    time += direction * Engine::Time::fixedDeltaTime() / (duration > 0 ? duration : 1e-6f);
    switch (loopType) {
    case LoopType::Repeat:
        position = time - std::floor(time);
        break;
    case LoopType::PingPong: {
        // Time 1.25 gives position 0.75, on the way back; time 2.25 folds to 0.25, going forward
        // again.
        const float folded = std::fmod(std::fabs(time), 2.0f);
        position = folded <= 1 ? folded : 2 - folded;
        break;
    }
    case LoopType::Once:
        time = Engine::Mathf::Clamp01(time);
        position = time;
        if (time >= 1) {
            // Ends further steps, but the call after the switch still applies the end position in
            // this one.
            SetEnabled(false);
            if (SendGameCommand* s = OnStopCommand.get())
                s->Send();
            if (Engine::AudioSource* a = onEndAudio.get())
                a->Play();
            direction = -direction;
            // Comes after the enabled flag and the direction have changed, as SaveData packs both.
            PersistentDataManager::SetDirty(*this);
        }
        break;
    }
    PerformTransform(position);
}

void SimpleTransformer::SetDataSettings(const std::string& dataTag, PersistenceType type) {
    dataSettings.dataTag = dataTag;
    dataSettings.persistenceType = type;
}

DataPtr SimpleTransformer::SaveData() const {
    return std::make_shared<Data4<float, float, bool, bool>>(time, direction, activate, enabled());
}

void SimpleTransformer::LoadData(const Data& data) {
    auto* d = DataAs<Data4<float, float, bool, bool>>(data, *this);
    if (!d)
        return;
    time = d->value0;
    direction = d->value1;
    activate = d->value2;
    SetEnabled(d->value3);
    position = loopType == LoopType::Once ? Engine::Mathf::Clamp01(time) : position;
    // A finished mover is disabled and gets no more steps, so its pose must be set here; an active
    // looping one recomputes its position from time on its next step.
    if (loopType == LoopType::Once)
        PerformTransform(position);
}

void SimpleRotator::PerformTransform(float p) {
    const float angle = start + (end - start) * Amount(p);
    transform().SetLocalRotation(Engine::Quaternion::AngleAxis(angle, axis));
}

void SimpleTranslator::PerformTransform(float p) {
    Engine::Rigidbody* body = rigidbody.get();
    if (!body)
        return;
    const Engine::Vector3 local = start + (end - start) * Amount(p);
    const Engine::Vector3 target = transform().TransformPoint(local);
    // Read before the move is requested, so the rider gets this step's full distance.
    const Engine::Vector3 previous = body->position();
    body->MovePosition(target);
    if (Platform* platform = m_Platform.get())
        platform->MoveCharacterController(target - previous);
}

} // namespace Adventure::GameCommands
