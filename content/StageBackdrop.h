#pragma once
// The menu's painted background steps aside while a page that shows the stable's 3D stage
// is open, so the stage camera's view (the horses) is not hidden behind it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <vector>

namespace Content {

class StageBackdrop : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> background;
    /// The canvases of the pages that show the stage.
    std::vector<Engine::Ref<Engine::UI::Canvas>> stagePages;

protected:
    void LateUpdate() override;
};

} // namespace Content
