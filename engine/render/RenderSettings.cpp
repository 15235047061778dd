/*
 * Looks up the current world's render system on every call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderSystem.h"

namespace Engine {

RenderSettings& RenderSettings::current() {
    return World::current().GetSystem<RenderSystem>().settings();
}

} // namespace Engine
