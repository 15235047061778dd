#pragma once
// One named sound effect of the game: its clip and how many plays of it are running now.
// Shared by pointer, never copied: the play cap counts plays of this very record, and a play
// routine keeps the record alive until it has given its count back.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace Runner {

struct Sound {
    Engine::AudioClipPtr clip;
    std::int32_t simultaneousPlayCount = 0;
};

using SoundPtr = std::shared_ptr<Sound>;

inline SoundPtr MakeSound(Engine::AudioClipPtr clip = nullptr) {
    return std::make_shared<Sound>(Sound{std::move(clip), 0});
}

} // namespace Runner
