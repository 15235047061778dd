#pragma once
// The chomper: a melee pursuer. It idles at its post, grunting; when it sees the heroine it
// turns to her, takes a slot around her from her TargetDistributor and runs to it, bites when
// she is within reach, and walks back to its post once it has lost her for a while and she is
// out of range (or no path leads to her). A heroine without a distributor is not pursued.

#include "adventure/Damageable.h"
#include "adventure/MeleeWeapon.h"
#include "adventure/RandomAudioPlayer.h"
#include "adventure/enemies/EnemyController.h"
#include "adventure/enemies/TargetDistributor.h"
#include "adventure/enemies/TargetScanner.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Adventure {

class PlayerController;

class ChomperBehavior : public Engine::Component, public Message::IMessageReceiver {
public:
    Engine::Vector3 originalPosition;
    float attackDistance = 3;
    Engine::Ref<MeleeWeapon> meleeWeapon;
    TargetScanner playerScanner;
    float timeToStopPursuit = 2;
    Engine::Ref<RandomAudioPlayer> attackAudio, frontStepAudio, backStepAudio, hitAudio, gruntAudio,
        deathAudio, spottedAudio;

    PlayerController* target() const { return m_Target.get(); }
    EnemyController* controller() const { return m_Controller.get(); }
    const TargetFollower* followerData() const { return m_FollowerInstance.get(); }

    void FindTarget();
    void StartPursuit();
    void StopPursuit();
    void RequestTargetPosition();
    void WalkBackToBase();
    void TriggerAttack();
    void AttackBegin();
    void AttackEnd();
    void PlayStep(int frontFoot);
    void Grunt();
    void Spotted();
    void OnReceiveMessage(Message::MessageType type, Damageable& sender,
                          DamageMessage msg) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Adopt(PlayerController* target);
    void Unregister();

    float m_TimerSinceLostTarget = 0;
    Engine::Ref<PlayerController> m_Target;
    Engine::Ref<EnemyController> m_Controller;
    std::shared_ptr<TargetFollower> m_FollowerInstance;
};

} // namespace Adventure
