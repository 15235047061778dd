#pragma once
// The play scenes' camera: it stays behind and above whichever of its candidates is active
// (the horse the stable chose), looking at it. Without an active candidate it stays put.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace Content::Modes {

class FollowCamera : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> candidates;
    float distance = 8;
    float height = 3.5f;
    /// Height of the point looked at above the target's origin.
    float lookHeight = 1.2f;

    /// The first active candidate, or null.
    Engine::SceneObject* target() const;

protected:
    void LateUpdate() override;
};

} // namespace Content::Modes
