/*
 * Registers an enabled look with the nearest road part above it and remembers that part, so
 * disabling removes it from the same list, or does nothing if the part is gone.
 */
#include "runner/RoadLook.h"

#include "runner/PartOfRoadManager.h"

namespace Runner {

void RoadLook::OnEnable() {
    m_part = Engine::Ref<PartOfRoadManager>(GetComponentInParent<PartOfRoadManager>());
    if (PartOfRoadManager* part = m_part.get())
        part->AddLook(*this);
}

void RoadLook::OnDisable() {
    if (PartOfRoadManager* part = m_part.get())
        part->RemoveLook(*this);
    m_part.Reset();
}

} // namespace Runner
