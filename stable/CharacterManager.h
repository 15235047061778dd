#pragma once
// The runner mode's list of player models, kept by one instance that lives on across scene
// loads. The runner game state instantiates characters[index] when it creates the player.
//
// Contract: a second CharacterManager created while one lives destroys its whole object at
// once, so none of its other hooks run; the first stays Instance(). CurrentCharacterIndex is
// kept under "MERRO_CURRENT_CHARACTER" and a write reaches the device's storage at once.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Runner {

class CharacterManager : public Engine::Component {
public:
    /// The living instance, or null.
    static CharacterManager* Instance() { return s_Instance.get(); }
    static const std::string& CURRENT_CHARACTER_KEY();

    /// Scene data: the runner's player models.
    std::vector<Engine::TemplateRef> characters;

    int CurrentCharacterIndex() const;
    void SetCurrentCharacterIndex(int index);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<CharacterManager> s_Instance;
};

} // namespace Runner
