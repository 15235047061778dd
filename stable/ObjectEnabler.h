#pragma once
// Placed in a play scene: on its first frame it activates the object chosen on a selection
// page, read from the int key the page wrote ("Horses", "Characters", a selector's ObjectName).
// It deactivates nothing, so the candidates are authored inactive. A stored index outside the
// list is logged and activates nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

class ObjectEnabler : public Engine::Component {
public:
    // Scene data.
    std::string PreferenceStringOfTheObject;
    std::vector<Engine::Ref<Engine::SceneObject>> ObjectsToEnable;

protected:
    void Start() override;
};
