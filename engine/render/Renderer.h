#pragma once
// Base of everything drawn with a material: mesh renderers and trail renderers. Material
// semantics follow the usual engine:
//   sharedMaterial()     the material as assigned, possibly shared with other renderers;
//                        changing it changes every renderer that uses it.
//   material()           this renderer's own copy, made on first access (named
//                        "<name> (Instance)") and kept until a new material is assigned; with
//                        no material assigned, a fresh default one.
//   SetSharedMaterial()  assigns a material as is (no copy) and drops any copy made before.

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class Renderer : public Component {
public:
    /// Farther than this from a camera (measured to the nearest point of its bounds) it is not
    /// drawn by that camera: small far scenery costs nothing. 0 or less: no limit of its own
    /// (the camera's far plane still applies). Drawing only: isVisible() and game state
    /// ignore it.
    float cullDistance = 0;

    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::shared_ptr<Material>& material();
    /// The main colour it draws with: its material's, or white without a material.
    Color drawColor() const { return m_material ? m_material->color() : Color::white(); }

    /// The world box around what it draws.
    virtual Bounds bounds() const = 0;
    /// Active, enabled, and inside the main camera's view (false without a main camera).
    bool isVisible() const;

protected:
    Renderer() = default;

private:
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
};

} // namespace Engine
