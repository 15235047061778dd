#pragma once
// The spitter: a ranged enemy. It shoots at the heroine whenever it sees her, and runs away
// when she comes within fleeingDistance, until she is twice as far.

#include "adventure/Damageable.h"
#include "adventure/RandomAudioPlayer.h"
#include "adventure/RangeWeapon.h"
#include "adventure/enemies/EnemyController.h"
#include "adventure/enemies/TargetScanner.h"
#include "engine/scene/Component.h"

namespace Adventure {

class PlayerController;

class SpitterBehaviour : public Engine::Component, public Message::IMessageReceiver {
public:
    TargetScanner playerScanner;
    float fleeingDistance = 3;
    Engine::Ref<RangeWeapon> rangeWeapon;
    Engine::Ref<RandomAudioPlayer> attackAudio, frontStepAudio, backStepAudio, hitAudio, gruntAudio,
        deathAudio, spottedAudio;

    PlayerController* target() const { return m_Target.get(); }
    EnemyController* controller() const { return m_Controller.get(); }
    bool fleeing() const { return m_Fleeing; }

    void FindTarget();
    void CheckNeedFleeing();
    void TriggerAttack();
    void RememberTargetPosition();
    void Shoot();
    void PlayStep(int frontFoot);
    void Grunt();
    void Spotted();
    void OnReceiveMessage(Message::MessageType type, Damageable& sender,
                          DamageMessage msg) override;

protected:
    void OnEnable() override;

private:
    Engine::Ref<PlayerController> m_Target;
    Engine::Ref<EnemyController> m_Controller;
    bool m_Fleeing = false;
    Engine::Vector3 m_RememberedTargetPosition;
};

} // namespace Adventure
