#pragma once
// Handlers that move something over time once their command arrives: a rotator turns its
// object between two angles, a translator glides a kinematic body between two local points
// (and carries the character standing on its platform). Progress runs per physics step:
// `Once` stops at the end (the component disables itself, sends its stop command and turns
// round), `PingPong` goes back and forth, `Repeat` starts over.
//
// A transformer can persist where it is (a door left open stays open) when its scene gives it a
// data tag.

#include "adventure/commands/GameCommands.h"
#include "adventure/world/PersistentDataManager.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace Adventure::GameCommands {

/// Remembers the character controller standing in its trigger and moves it with the platform.
class Platform : public Engine::Component {
public:
    static constexpr float k_SqrMaxCharacterMovement = 1.0f;

    uint32_t layers = 0;

    /// Moves the character standing on it, unless the step is 1 m or longer (a jump of the
    /// platform leaves the character behind).
    void MoveCharacterController(Engine::Vector3 delta);
    Engine::CharacterController* character() const { return m_CharacterController.get(); }

protected:
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::CharacterController> m_CharacterController;
};

class SimpleTransformer : public GameCommandHandler, public IDataPersister {
public:
    enum class LoopType { Once = 0, PingPong = 1, Repeat = 2 };

    LoopType loopType = LoopType::Once;
    float duration = 1;
    Engine::AnimationCurve accelCurve{{0, 0}, {1, 1}};
    bool activate = false;
    Engine::Ref<SendGameCommand> OnStartCommand, OnStopCommand;
    Engine::Ref<Engine::AudioSource> onStartAudio, onEndAudio;
    float time = 0;
    float position = 0;
    float direction = 1;
    DataSettings dataSettings = [] {
        DataSettings s;
        s.persistenceType = PersistenceType::DoNotPersist;
        return s;
    }();

    void PerformInteraction() override;
    virtual void PerformTransform(float) {}

    DataSettings GetDataSettings() const override { return dataSettings; }
    void SetDataSettings(const std::string& dataTag, PersistenceType type) override;
    /// time, direction, activate and whether it is enabled (`Data4`).
    DataPtr SaveData() const override;
    void LoadData(const Data& data) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    float Amount(float p) const;

    Engine::Ref<Platform> m_Platform;
};

class SimpleRotator : public SimpleTransformer {
public:
    Engine::Vector3 axis = Engine::Vector3::forward();
    float start = 0;
    float end = 90;

    void PerformTransform(float position) override;
};

/// The body must not be on the translator's own object: start and end are in its local space.
class SimpleTranslator : public SimpleTransformer {
public:
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Vector3 start{0, 0, -1};
    Engine::Vector3 end{0, 0, 1};

    void PerformTransform(float position) override;
};

} // namespace Adventure::GameCommands
