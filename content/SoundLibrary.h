#pragma once
// The game's sound effects and music, generated in code, and the persistent sound manager
// object that plays them.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Content {

inline constexpr const char* k_GameMixerAsset = "GameMixer";
inline constexpr const char* k_MasterVolumeParameter = "MasterVolume";
inline constexpr const char* k_SfxVolumeParameter = "SFXVolume";
inline constexpr const char* k_MusicVolumeParameter = "MusicVolume";

/// Registers the "GameMixer" asset: Master with the groups "SFX" and "Music", their volumes
/// exposed as the three parameters above.
void RegisterGameMixer();

/// Clips, made once per process (they are immutable and shared).
namespace Clips {
Engine::AudioClipPtr Button();
Engine::AudioClipPtr Coin();
Engine::AudioClipPtr Rewarded();
Engine::AudioClipPtr Unlock();
Engine::AudioClipPtr Tick();
Engine::AudioClipPtr GameOver();
Engine::AudioClipPtr Background();
} // namespace Clips

/// A root object "SoundManager" with its music, effects and special-effects sources (children
/// "Music", "Effects", "SpecialEffects") and every named sound.
void BuildSoundManager();

} // namespace Content
