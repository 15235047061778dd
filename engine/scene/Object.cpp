#include "engine/scene/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Engine {

namespace {
struct Slot {
    uint32_t generation = 1;
    Object* object = nullptr;
};
struct SlotTable {
    std::vector<Slot> slots{1}; // slot 0 stays empty so a zero id is null
    std::vector<uint32_t> free;
};
// Never destroyed: objects held by other statics (a template kept in a function-local static)
// may be destroyed at exit after this table would be.
SlotTable& Table() {
    static SlotTable& t = *new SlotTable;
    return t;
}
} // namespace

Object::Object() {
    SlotTable& t = Table();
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

void Object::Retire() {
    if (m_id.isNull())
        return;
    SlotTable& t = Table();
    Slot& s = t.slots[m_id.index];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(m_id.index);
    m_id = {};
}

Object* Object::Resolve(ObjectId id) {
    const SlotTable& t = Table();
    if (id.index == 0 || id.index >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace Engine
