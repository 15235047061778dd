/*
 * Stores a material's properties in three flat lists of name and value, one per kind. Setters and
 * getters share one linear search by name, so setting a known name overwrites its entry and a list
 * holds a name once. The lists are independent: one name may exist as a colour and as a float
 * together.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace Engine {

namespace {

template <class T> auto Find(Material::Properties<T>& list, std::string_view key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
}
template <class T> auto Find(const Material::Properties<T>& list, std::string_view key) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
}
template <class T> void Set(Material::Properties<T>& list, std::string_view key, T value) {
    if (auto it = Find(list, key); it != list.end())
        it->second = value;
    else
        list.emplace_back(std::string(key), value);
}
template <class T> T Get(const Material::Properties<T>& list, std::string_view key) {
    auto it = Find(list, key);
    return it != list.end() ? it->second : T{};
}

} // namespace

// The main colour is stored here and nothing removes entries, so color() never reaches the
// fallback in GetColor.
Material::Material(std::string name_, Color color) : name(std::move(name_)) {
    SetColor(color);
}

void Material::SetColor(std::string_view property, Color value) {
    Set(m_colors, property, value);
}
// Does not go through Get: a missing colour must read as Color::clear(), whatever Color{} holds.
Color Material::GetColor(std::string_view property) const {
    auto it = Find(m_colors, property);
    return it != m_colors.end() ? it->second : Color::clear();
}
void Material::SetVector(std::string_view property, Vector4 value) {
    Set(m_vectors, property, value);
}
Vector4 Material::GetVector(std::string_view property) const {
    return Get(m_vectors, property);
}
void Material::SetFloat(std::string_view property, float value) {
    Set(m_floats, property, value);
}
float Material::GetFloat(std::string_view property) const {
    return Get(m_floats, property);
}
bool Material::HasProperty(std::string_view property) const {
    return Find(m_colors, property) != m_colors.end() ||
           Find(m_vectors, property) != m_vectors.end() ||
           Find(m_floats, property) != m_floats.end();
}

} // namespace Engine
