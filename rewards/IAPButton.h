#pragma once
// A purchase button that becomes usable once the store is ready: while enabled it checks once
// a second (scaled time) until purchasing is initialised.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"

#include <string>

class IAPButton : public Engine::Component {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Button> rewardButton;

    /// Buys through the InAppPurchaser; logged and skipped when there is none.
    void Purchase(const std::string& productName);

protected:
    void OnEnable() override;

private:
    Engine::Routine WaitForStore();
};
