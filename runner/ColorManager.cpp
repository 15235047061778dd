/*
 * Registers the newest instance and, in Start, draws one fog colour from the list, then walks the
 * material entries in order and tints them.
 */
#include "runner/ColorManager.h"

#include "engine/platform/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"

namespace Runner {

void ColorManager::OnCreate() {
    // The old object goes first: its OnDestroy clears s_Instance, which the next statement then
    // points at the newcomer.
    if (ColorManager* previous = Instance(); previous && previous != this)
        Engine::DestroyImmediate(previous->sceneObject());
    s_Instance = Engine::Ref<ColorManager>(this);
}

void ColorManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void ColorManager::Start() {
    if (listColor.empty()) {
        Engine::Log::Error("[RUNNER] The colour manager has no colours");
        return;
    }
    int count = int(listColor.size());
    // The upper bound is exclusive: with three colours the index is 0, 1 or 2.
    Engine::Color fog = listColor[size_t(Engine::Random::Range(0, count))];
    Engine::RenderSettings::current().fogColor = fog;
    for (const ObjectColorData& data : ColorDataList) {
        if (!data.material)
            continue;
        switch (data.colorMode) {
        case ColorMode::BaseOnFog:
            data.material->SetColor(fog);
            break;
        case ColorMode::UseDefault:
            data.material->SetColor(data.defaultColor);
            break;
        case ColorMode::Random:
            // A separate draw for each entry, so it may repeat the fog colour or another entry's.
            data.material->SetColor(listColor[size_t(Engine::Random::Range(0, count))]);
            break;
        }
    }
}

} // namespace Runner
