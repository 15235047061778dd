#pragma once
// The decoration page's buttons say whether each piece is on the browsed horse ("Saddle: On")
// and are coloured by it, read every frame from the shop stage, where the horse shop keeps
// that state (a decoration is on while its object is active).

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "stable/PlayerUpgrades.h"

#include <string>
#include <vector>

namespace Content {

class DecorationStates : public Engine::Component {
public:
    struct Entry {
        std::string text; // "Saddle"
        Engine::Ref<Engine::SceneObject> PlayerCharacters::*piece = nullptr;
        int modelChild = -1; // where the piece sits on the model when the reference is empty
        Engine::Ref<Engine::UI::Label> caption;
        Engine::Ref<Engine::UI::Image> background;
    };

    // Scene data.
    Engine::Ref<PlayerUpgrades> shop;
    std::vector<Entry> entries;
    Engine::Color onColor, offColor;

    /// Whether the entry's piece is on the browsed horse.
    bool IsOn(const Entry& entry) const;

protected:
    void LateUpdate() override;
};

} // namespace Content
