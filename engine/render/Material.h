#pragma once
// The look of a renderer as data: named colour, vector and float properties that the desktop
// backend hands to its shaders. Materials are shared between renderers through
// std::shared_ptr; a renderer's material() makes that renderer its own copy (see Renderer.h).
//
// Any property name may be set. Reading a name that was never set gives zero (Color::clear(),
// a zero vector, 0), except the main colour "_Color", which every material has (white unless
// given).

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Material {
public:
    static constexpr std::string_view k_MainColor = "_Color";

    explicit Material(std::string name = "Default-Material", Color color = Color::white());

    std::string name;

    /// The main colour, "_Color".
    Color color() const { return GetColor(k_MainColor); }
    void SetColor(Color c) { SetColor(k_MainColor, c); }

    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    /// Set under any of the three kinds.
    bool HasProperty(std::string_view property) const;

    template <class T> using Properties = std::vector<std::pair<std::string, T>>;
    const Properties<Color>& colors() const { return m_colors; }
    const Properties<Vector4>& vectors() const { return m_vectors; }
    const Properties<float>& floats() const { return m_floats; }

private:
    // A handful of properties per material: a flat list is faster than any map here.
    Properties<Color> m_colors;
    Properties<Vector4> m_vectors;
    Properties<float> m_floats;
};

} // namespace Engine
