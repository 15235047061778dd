/*
 * Pairs each decoration piece with its preference key in a table, then sets them all in one loop.
 */
#include "stable/GetHorseItems.h"

#include "data/PreferenceKeys.h"

void GetHorseItems::Start() {
    namespace Keys = PreferenceKeys;
    const struct {
        const Engine::Ref<Engine::SceneObject>& piece;
        const Keys::IndexedPreferenceKey<Keys::Int>& key;
    } pieces[] = {{Saddle, Keys::Saddle},
                  {Armor, Keys::Armor},
                  {Mane, Keys::Mane},
                  {Carriage, Keys::CarriageSaddle},
                  {Reins, Keys::Reins}};
    // A piece left unset in the scene is skipped; any stored value but 1 hides it.
    for (const auto& p : pieces)
        if (Engine::SceneObject* object = p.piece.get())
            object->SetActive(p.key[HorseNumber].Get() == 1);
}
