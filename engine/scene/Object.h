#pragma once
// Common base of scene objects and components: a generation-checked id, so weak references
// (Ref<T>) read as empty once the object is gone, as Box2D's ids or sokol's handles do.

#include <cstdint>
#include <string>
#include <typeinfo>

namespace Engine {

struct ObjectId {
    uint32_t index = 0;      // slot in the process-wide table; 0 is never used
    uint32_t generation = 0; // bumped when the slot's object is destroyed

    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool isNull() const { return index == 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return m_id; }

    /// The live object behind an id, or null once it was destroyed.
    static Object* Resolve(ObjectId id);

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
