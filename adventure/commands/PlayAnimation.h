#pragma once
// The handler that plays legacy animations: each of `animations` starts its default clip when
// the receiver gets the command (a lever swinging, a banner rising). Animations already gone
// are skipped; one without a clip plays nothing.

#include "adventure/commands/GameCommands.h"
#include "engine/animation/Animation.h"

#include <vector>

namespace Adventure::GameCommands {

class PlayAnimation : public GameCommandHandler {
public:
    std::vector<Engine::Ref<Engine::Animation>> animations;

    void PerformInteraction() override;
};

} // namespace Adventure::GameCommands
