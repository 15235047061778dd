#pragma once
// The race monitor: shows the number of race checkpoints left and raises AllDead on every
// change that leaves none (at once when the set is empty on the first frame). It has no clock;
// Pause toggles a flag that nothing reads.

#include "core/TimedBehaviour.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "missions/Thing.h"

class ThingMonitorForRace : public Core::Utilities::TimedBehaviour {
public:
    // Scene data.
    ThingRuntimeSet* Set = nullptr;
    Engine::BoundEvent<> AllDead;
    Engine::Ref<Engine::UI::Label> CheckpointsText;

    void Pause() { m_Pause = !m_Pause; }
    void UpdateText();

protected:
    void OnEnable() override;
    void Update() override;

private:
    int count() const { return Set ? static_cast<int>(Set->Items.size()) : 0; }

    int m_PreviousCount = -1;
    bool m_Pause = false;
};
