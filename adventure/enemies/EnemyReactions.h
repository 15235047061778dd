#pragma once
// What the chomper and the spitter do when hit and when killed: face the attacker, get knocked
// back (or thrown up and back), tell the animator, and play their sounds. A hit or a death
// also ends their weapon's attack, so an interrupted bite never keeps sweeping.

#include "adventure/MeleeWeapon.h"
#include "adventure/Message.h"
#include "adventure/RandomAudioPlayer.h"
#include "adventure/enemies/EnemyController.h"

namespace Adventure::EnemyReactions {

/// Flat unit direction from the damage source to the enemy (zero when they stand together).
Engine::Vector3 AwayFromSource(const Engine::Transform& enemy, const DamageMessage& msg);

void Damaged(EnemyController& controller, const DamageMessage& msg, MeleeWeapon* weapon,
             RandomAudioPlayer* hitAudio);
void Killed(EnemyController& controller, const DamageMessage& msg, MeleeWeapon* weapon,
            RandomAudioPlayer* deathAudio);

} // namespace Adventure::EnemyReactions
