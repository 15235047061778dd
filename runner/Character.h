#pragma once
// A runner player model's record. The player reads only its colour (explosion, trails); the
// rest belongs to the character pages.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace Runner {

class Character : public Engine::Component {
public:
    std::int32_t characterSequenceNumber = 0;
    std::string characterName;
    std::int32_t price = 0;
    bool isFree = false;
    Engine::Color charColor = Engine::Color::white();
};

} // namespace Runner
