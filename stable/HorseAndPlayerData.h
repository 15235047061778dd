#pragma once
// The play scenes' name label: "<rider name>/<horse name>" of the pair chosen in the stable.
// The rider's name is "PlayerName" + the rider index the rider page stores under "Characters";
// the horse's is "HorseName" + the horse index the horse shop stores under "Horses" (both
// index keys read 0 when unset). An absent name reads as its default below (empty unless the
// scene gives one, such as the stable's own name for the horse).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <string>

class HorseAndPlayerData : public Engine::Component {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Label> HorseAndPlayerName;
    std::string defaultRiderName;
    std::string defaultHorseName;

protected:
    void Start() override;
};
