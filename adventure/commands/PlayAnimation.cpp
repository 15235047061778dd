/*
 * Resolves each reference at the moment of the command and plays in list order.
 */
#include "adventure/commands/PlayAnimation.h"

namespace Adventure::GameCommands {

void PlayAnimation::PerformInteraction() {
    for (const auto& ref : animations)
        if (Engine::Animation* animation = ref.get())
            animation->Play();
}

} // namespace Adventure::GameCommands
