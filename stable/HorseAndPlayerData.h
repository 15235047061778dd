#pragma once
// The play scenes' name label: "<rider name>/<horse name>" of the pair chosen in the stable.
// The rider's name is "PlayerName" + the rider index the rider page stores under "Characters";
// the horse's is "HorseName" + the horse index the horse shop stores under "Horses" (both
// index keys read 0 when unset; absent names read empty).

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

class HorseAndPlayerData : public Engine::Component {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Label> HorseAndPlayerName;

protected:
    void Start() override;
};
