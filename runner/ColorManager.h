#pragma once
// The run's colours: on its first frame it picks one colour of listColor as the scene's fog
// and tints the listed materials, each after its mode (the fog colour, its own default, or a
// random colour of the list).
//
// Contract: the newest ColorManager wins (creating one destroys the previous instance's
// object at once). An empty colour list is logged and changes nothing.

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace Runner {

enum class ColorMode { BaseOnFog = 0, UseDefault = 1, Random = 2 };

struct ObjectColorData {
    std::shared_ptr<Engine::Material> material;
    Engine::Color defaultColor = Engine::Color::white();
    ColorMode colorMode = ColorMode::BaseOnFog;
};

class ColorManager : public Engine::Component {
public:
    static ColorManager* Instance() { return s_Instance.get(); }

    // Scene data.
    std::vector<ObjectColorData> ColorDataList;
    std::vector<Engine::Color> listColor;

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<ColorManager> s_Instance;
};

} // namespace Runner
