/*
 * Runs the mission clock and watches the two sets. Update compares each set's size with the size
 * it last saw, while SecondElapsed is a chain of one-second calls, started by Init, in which each
 * call schedules the next until the time is up. The two meet in m_GameOver, which the clock sets
 * and which silences AllDead.
 */
#include "missions/ThingMonitor.h"

#include <string>

int ThingMonitor::checkpointCount() const {
    return Set ? static_cast<int>(Set->Items.size()) : 0;
}

int ThingMonitor::starCount() const {
    return StarSet ? static_cast<int>(StarSet->Items.size()) : 0;
}

void ThingMonitor::OnEnable() {
    UpdateText();
}

void ThingMonitor::Start() {
    Init();
}

void ThingMonitor::Init() {
    totalRem = levelTime;
    // This starts the tick chain, so a second Init() would add a second chain and the clock would
    // count twice a second.
    Invoke([this] { SecondElapsed(); }, 1.0f);
}

void ThingMonitor::UpdateText() {
    if (CheckpointsText)
        CheckpointsText->text = "Checkpoints: " + std::to_string(checkpointCount());
}

void ThingMonitor::UpdateStarsText() {
    if (StarsText)
        StarsText->text = "Stars: " + std::to_string(starCount());
}

void ThingMonitor::Update() {
    TimedBehaviour::Update();
    const int count = checkpointCount();
    // The remembered counts start at -1, which no set size equals, so the first frame refreshes
    // both labels and handles an already empty set.
    if (count != m_PreviousCount) {
        UpdateText();
        m_PreviousCount = count;
        if (count <= 0 && !m_GameOver)
            AllDead.Invoke();
    }
    const int stars = starCount();
    if (stars != m_PreviousCountStars) {
        UpdateStarsText();
        m_PreviousCountStars = stars;
    }
}

void ThingMonitor::SecondElapsed() {
    if (m_Pause) {
        Invoke([this] { SecondElapsed(); }, 1.0f);
        return;
    }
    ++m_TotalSeconds;
    // With levelTime 90 and 25 seconds counted, 65 remain and the label reads "Time: 1m 5s ".
    totalRem = levelTime - m_TotalSeconds;
    if (TimeText)
        TimeText->text =
            "Time: " + std::to_string(totalRem / 60) + "m " + std::to_string(totalRem % 60) + "s ";
    if (m_TotalSeconds >= levelTime) {
        if (!m_GameOver) {
            // m_GameOver is set after this call, so listeners of timeCompleted still see
            // clockEnded() as false.
            TimeElapsed();
            m_GameOver = true;
        }
        return;
    }
    Invoke([this] { SecondElapsed(); }, 1.0f);
}

void ThingMonitor::TimeElapsed() {
    if (checkpointCount() > 0)
        timeCompleted.Invoke();
}
