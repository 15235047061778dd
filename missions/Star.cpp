/*
 * Adds the star to its set when enabled and removes it when disabled, so the set's size is the
 * number left to collect.
 */
#include "missions/Star.h"

void Star::OnEnable() {
    if (RuntimeSet)
        RuntimeSet->Add(Engine::Ref<Star>(this));
}

void Star::OnDisable() {
    if (RuntimeSet)
        RuntimeSet->Remove(Engine::Ref<Star>(this));
}
