/*
 * Compares the checkpoint set's size with the last one seen on each frame, and acts on a
 * difference.
 */
#include "missions/ThingMonitorForRace.h"

#include <string>

void ThingMonitorForRace::OnEnable() {
    UpdateText();
}

void ThingMonitorForRace::UpdateText() {
    if (CheckpointsText)
        CheckpointsText->text = std::to_string(count());
}

void ThingMonitorForRace::Update() {
    TimedBehaviour::Update();
    const int n = count();
    // m_PreviousCount starts at -1, so the first frame gets past this test even with an empty set.
    if (n == m_PreviousCount)
        return;
    UpdateText();
    m_PreviousCount = n;
    if (n <= 0)
        AllDead.Invoke();
}
