/*
 * Registers the first living CharacterManager and keeps its object across scene loads, while the
 * chosen index is read from and written to its preference directly, with no copy held here.
 */
#include "stable/CharacterManager.h"

#include "data/PreferenceKeys.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Runner {

const std::string& CharacterManager::CURRENT_CHARACTER_KEY() {
    return PreferenceKeys::MerroCurrentCharacter.name();
}

int CharacterManager::CurrentCharacterIndex() const {
    return PreferenceKeys::MerroCurrentCharacter.Get();
}

void CharacterManager::SetCurrentCharacterIndex(int index) {
    PreferenceKeys::MerroCurrentCharacter.Set(index);
}

void CharacterManager::OnCreate() {
    if (CharacterManager* living = Instance(); living && living != this) {
        Engine::DestroyImmediate(sceneObject());
        return;
    }
    s_Instance = this;
    Engine::DontDestroyOnLoad(sceneObject());
}

void CharacterManager::OnDestroy() {
    // Only the registered instance may clear the reference.
    if (Instance() == this)
        s_Instance.Reset();
}

} // namespace Runner
