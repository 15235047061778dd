/*
 * Switches the background image off while at least one listed canvas exists and is enabled; an
 * empty list leaves it on.
 */
#include "content/StageBackdrop.h"

#include <algorithm>

namespace Content {

void StageBackdrop::LateUpdate() {
    Engine::UI::Image* image = background.get();
    if (!image)
        return;
    const bool stageShown =
        std::any_of(stagePages.begin(), stagePages.end(),
                    [](const Engine::Ref<Engine::UI::Canvas>& c) { return c && c->enabled(); });
    image->SetEnabled(!stageShown);
}

} // namespace Content
