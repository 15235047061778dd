/*
 * Refreshes every decoration button in each LateUpdate: the active state of the browsed horse's
 * piece picks both the caption's ending and the background colour.
 */
#include "content/stable/DecorationStates.h"

#include "engine/scene/SceneObject.h"

namespace Content {

bool DecorationStates::IsOn(const Entry& entry) const {
    PlayerUpgrades* s = shop.get();
    if (!s || !entry.piece)
        return false;
    const int i = s->browsedIndex();
    if (i < 0 || i >= int(s->Character.size()))
        return false;
    const PlayerCharacters& horse = s->Character[size_t(i)];
    // A set reference decides alone, even when its object is inactive; the model's child at
    // modelChild is read only when the reference is empty.
    if (Engine::SceneObject* piece = (horse.*entry.piece).get())
        return piece->activeSelf();
    Engine::SceneObject* model = horse.Horse.get();
    if (!model || entry.modelChild < 0 || entry.modelChild >= model->transform().childCount())
        return false;
    return model->transform().GetChild(entry.modelChild).sceneObject().activeSelf();
}

void DecorationStates::LateUpdate() {
    for (const Entry& entry : entries) {
        const bool on = IsOn(entry);
        if (entry.caption)
            entry.caption->text = entry.text + (on ? ": On" : ": Off");
        if (entry.background)
            entry.background->color = on ? onColor : offColor;
    }
}

} // namespace Content
