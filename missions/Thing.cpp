/*
 * Enrols the checkpoint in its set while enabled; the monitors read the set's size as the
 * checkpoints left.
 */
#include "missions/Thing.h"

void Thing::OnEnable() {
    if (RuntimeSet)
        RuntimeSet->Add(Engine::Ref<Thing>(this));
}

void Thing::OnDisable() {
    if (RuntimeSet)
        RuntimeSet->Remove(Engine::Ref<Thing>(this));
}
