#pragma once
// The named sound effects the reward pages play through the game's sound manager. Without a
// living sound manager nothing is played.

#include "runner/sound/SoundManager.h"

using GameSound = Runner::SoundPtr Runner::SoundManager::*;

/// Plays one of the manager's named sounds (&Runner::SoundManager::coin, ...) with the
/// defaults: not special, volume auto-scaled, full scale.
void PlayGameSound(GameSound which);
