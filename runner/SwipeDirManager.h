#pragma once
// Reads the first touch's offset from where it began, for MoveBySwipeDirManager: Dir() sets
// direction (Right/Left by x, then Up/Down by y) and directionVec, whose x is converted into
// world units by the main camera. Nothing happens per frame on its own.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "runner/SwipeTypes.h"

namespace Runner {

class SwipeDirManager : public Engine::Component {
public:
    static constexpr float k_ConversionDepth = 10;

    static SwipeDirManager* Instance() { return s_Instance.get(); }

    Engine::Vector2 startPos;
    Engine::Vector2 directionVec;
    Direction direction = Direction::Left;

    void Dir();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<SwipeDirManager> s_Instance;
};

} // namespace Runner
