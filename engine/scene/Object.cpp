/*
 * Gives each object a slot in the shared id table on construction and takes it back on Retire or
 * destruction. Slots are recycled, and the generation tells the current occupant from earlier
 * ones.
 */
#include "engine/scene/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Engine {

Object::Object() {
    detail::ObjectSlotTable& t = detail::g_objectSlots;
    if (t.slots.empty())
        t.slots.emplace_back(); // slot 0, never handed out
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    m_id = {index, t.slots[index].generation};
}

Object::~Object() {
    Retire();
}

// May run early and again from the destructor; the null id makes the second call a no-op, so a
// slot is not put on the free list twice.
void Object::Retire() {
    if (m_id.isNull())
        return;
    detail::ObjectSlotTable& t = detail::g_objectSlots;
    detail::ObjectSlot& s = t.slots[m_id.index];
    s.object = nullptr;
    // An old id {5, 1} stops resolving once slot 5 moves to generation 2, even after a new object
    // takes the slot.
    ++s.generation;
    t.free.push_back(m_id.index);
    m_id = {};
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as deleter; on failure the raw
    // type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace Engine
