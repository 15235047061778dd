#pragma once
// Plays a random clip from a bank through the AudioSource on its object. Banks may be
// overridden per surface material: a footstep on stone, a staff hitting wood. The pitch varies
// a little from play to play, drawn from the engine's seeded generator.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Adventure {

class RandomAudioPlayer : public Engine::Component {
public:
    struct SoundBank {
        std::string name;
        std::vector<Engine::AudioClipPtr> clips;
    };
    /// Banks used instead of the default one for renderers drawn with one of these materials.
    struct MaterialAudioOverride {
        std::vector<std::string> materialNames;
        std::vector<SoundBank> banks;
    };

    SoundBank defaultBank;
    std::vector<MaterialAudioOverride> overrides;
    bool randomizePitch = true;
    float pitchRandomRange = 0.2f;
    /// Latches of callers that play one clip per event (a footstep per foot contact).
    bool playing = false;
    bool canPlay = true;

    /// A clip of the default bank; null when the bank is empty.
    Engine::AudioClipPtr PlayRandomClip();
    /// A clip of bank `bankId` of the override for the material, else of the default bank;
    /// nothing (null) without a material: ground that draws nothing makes no sound.
    Engine::AudioClipPtr PlayRandomClip(const Engine::Material* overrideMaterial, int bankId = 0);

    const Engine::AudioClipPtr& lastPlayed() const { return m_LastPlayed; }
    int playCount() const { return m_PlayCount; }

protected:
    void OnCreate() override;

private:
    const SoundBank& BankFor(const Engine::Material* material, int bankId) const;
    Engine::AudioClipPtr Play(const SoundBank& bank);

    Engine::Ref<Engine::AudioSource> m_Source;
    Engine::AudioClipPtr m_LastPlayed;
    int m_PlayCount = 0;
};

} // namespace Adventure
