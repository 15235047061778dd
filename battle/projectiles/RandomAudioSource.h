#pragma once
// Plays one clip picked by weight from a list (firing sounds, impacts).

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class AudioSource;
}

namespace ActionGameFramework::Audio {

struct WeightedAudioClip {
    Engine::AudioClipPtr clip;
    int32_t weight = 1;
};

class WeightedAudioList {
public:
    std::vector<WeightedAudioClip> weightedItems;

    /// A clip chosen by weight; none for an empty list or weights that sum to 0 or less.
    Engine::AudioClipPtr WeightedSelection();

private:
    int32_t m_WeightSum = -1; // worked out on first use
};

class RandomAudioSource : public Engine::Component {
public:
    WeightedAudioList clips;
    bool playOnEnabled = false;

    virtual void PlayRandomClip();
    /// Logs "[RANDOM AUDIO SOURCE] Missing audio source" or "... Missing audio clips" when it
    /// has nothing to play with.
    virtual void PlayRandomClip(Engine::AudioSource* source);

protected:
    void OnEnable() override;

private:
    Engine::AudioSource* source();

    Engine::Ref<Engine::AudioSource> m_Source;
};

} // namespace ActionGameFramework::Audio
