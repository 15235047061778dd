/*
 * Plays one sound, selected by a pointer to a SoundManager member.
 */
#include "rewards/GameSounds.h"

void PlayGameSound(GameSound which) {
    if (Runner::SoundManager* sounds = Runner::SoundManager::Instance())
        sounds->PlaySound(sounds->*which);
}
