#pragma once
// The race start: counts CountDownTime, ..., 1 and "GOOOOO!!!!" on its label one scaled second
// apart from the first frame on, then hides the label and raises RaceStart a second later.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <cstdint>

class CountDown : public Engine::Component {
public:
    // Scene data.
    std::int32_t CountDownTime = 3;
    Engine::Ref<Engine::UI::Label> CountingText;
    Engine::BoundEvent<> RaceStart;

protected:
    void Start() override;

private:
    Engine::Routine CountDownRoutine();
    void Show(const std::string& text);
};
