/*
 * Feeds the clock, the active scene name and the objects the world visits into one running hash.
 * Each byte is mixed into the result of those before it, so the visiting order of ForEachObject is
 * part of the result.
 */
#include "engine/scene/StateHash.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <bit>
#include <string_view>
#include <typeinfo>

namespace Engine {

namespace {
// FNV-1a, 64 bits: small, fixed, and the same on every machine.
class Fnv {
public:
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            m_hash = (m_hash ^ p[i]) * 0x100000001B3ull;
    }
    // The length keeps neighbouring texts apart: without it "ab", "c" and "a", "bc" would hash
    // alike.
    void Text(std::string_view s) {
        Bytes(s.data(), s.size());
        Number(s.size());
    }
    void Number(uint64_t v) { Bytes(&v, sizeof v); }
    // Hashes the bit pattern, so 0.0 and -0.0 count as different.
    void Float(float f) { Number(std::bit_cast<uint32_t>(f)); }
    uint64_t value() const { return m_hash; }

private:
    uint64_t m_hash = 0xCBF29CE484222325ull;
};
} // namespace

uint64_t StateHash(World& world) {
    Fnv h;
    h.Number(world.time().frameCount);
    h.Number(std::bit_cast<uint64_t>(world.time().time));
    h.Text(world.activeSceneName());
    world.ForEachObject([&](SceneObject& o) {
        h.Text(o.name);
        h.Text(o.tag);
        // The active flag takes the lowest bit: layer 3 gives 7 when active and 6 when not.
        h.Number(uint64_t(o.layer) << 1 | uint64_t(o.activeSelf()));
        const Transform& t = o.transform();
        const Vector3 p = t.position(), s = t.localScale();
        const Quaternion q = t.localRotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z})
            h.Float(f);
        for (const auto& c : o.components()) {
            const Component& component = *c;
            h.Text(typeid(component).name());
            h.Number(c->enabled());
        }
    });
    return h.value();
}

} // namespace Engine
