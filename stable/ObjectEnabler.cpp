/*
 * Reads a stored index once at start and activates the matching entry of the list, doing nothing
 * more when that entry's reference is empty.
 */
#include "stable/ObjectEnabler.h"

#include "data/PreferenceKeys.h"
#include "engine/platform/Log.h"

void ObjectEnabler::Start() {
    const int index = PreferenceKeys::SelectedObject(PreferenceStringOfTheObject).Get(0);
    // With an empty list even the default index 0 is refused here.
    if (index < 0 || index >= static_cast<int>(ObjectsToEnable.size())) {
        Engine::Log::Warning("[STABLE] Stored index " + std::to_string(index) + " under " +
                             PreferenceStringOfTheObject + " is outside the " +
                             std::to_string(ObjectsToEnable.size()) + " objects to enable");
        return;
    }
    if (Engine::SceneObject* chosen = ObjectsToEnable[static_cast<size_t>(index)].get())
        chosen->SetActive(true);
}
