#pragma once
// Records the current scene's level with the given stars and score and pays 10 coins a star.
// A scene outside the level list records nothing (logged) and still pays.

#include "engine/scene/Component.h"

#include <cstdint>

class Complet_Level : public Engine::Component {
public:
    static constexpr std::int32_t k_CoinsPerStar = 10;

    void LevelComplete(std::int32_t stars, std::int32_t score);
};
