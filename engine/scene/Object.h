#pragma once
// Common base of scene objects and components: a generation-checked id, so weak references
// (Ref<T>) read as empty once the object is gone, as Box2D's ids or sokol's handles do.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

struct ObjectId {
    uint32_t index = 0;      // slot in the process-wide table; 0 is never used
    uint32_t generation = 0; // bumped when the slot's object is destroyed

    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool isNull() const { return index == 0; }
};

class Object;

namespace detail {
// The process-wide id table. Constant-initialised and never destroyed, so objects made or
// destroyed while other statics are set up or torn down find it ready; slot 0 stays empty so
// a zero id is null.
struct ObjectSlot {
    uint32_t generation = 1;
    Object* object = nullptr;
};
struct ObjectSlotTable {
    std::vector<ObjectSlot> slots;
    std::vector<uint32_t> free;
};
union ObjectSlotStorage {
    ObjectSlotTable table;
    constexpr ObjectSlotStorage() : table() {}
    ~ObjectSlotStorage() {}
};
constinit inline ObjectSlotStorage g_objectSlotStorage;
inline ObjectSlotTable& g_objectSlots = g_objectSlotStorage.table;
} // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return m_id; }

    /// The live object behind an id, or null once it was destroyed. Inline: every Ref read
    /// goes through here.
    static Object* Resolve(ObjectId id) {
        const auto& slots = detail::g_objectSlots.slots;
        if (id.index == 0 || id.index >= slots.size())
            return nullptr;
        const detail::ObjectSlot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

    /// A short text for messages: the object's name and kind.
    virtual std::string ToString() const = 0;

protected:
    /// Invalidates the id now (every Ref reads empty), ahead of the memory going later.
    void Retire();

private:
    ObjectId m_id;
};

/// Demangled C++ type name of a polymorphic object, for logs ("TowerDefense::Agent").
std::string TypeNameOf(const std::type_info& type);

} // namespace Engine
