/*
 * Keeps a flat list of handlers and matches events to them by the hash of the function name.
 * Handlers may add, remove or trigger further events while one is being dispatched, so removal
 * only empties the owner reference and the list shrinks once the outermost dispatch has ended.
 */
#include "engine/animation/AnimationEventHandlers.h"

#include <algorithm>

#include "engine/animation/AnimationLog.h"
#include "engine/scene/Component.h"
#include "engine/scene/Hooks.h"

namespace Engine {

void AnimationEventHandlers::Add(const Component& owner, std::string_view functionName,
                                 AnimationEventHandler fn) {
    if (!fn)
        return;
    m_entries.push_back({StringToHash(functionName), Ref<Component>(const_cast<Component*>(&owner)),
                         std::make_shared<const AnimationEventHandler>(std::move(fn))});
}

void AnimationEventHandlers::Remove(const Component& owner) {
    // Erasing here would shift the entries under a running Dispatch loop; an emptied owner is
    // skipped by it instead.
    for (Entry& e : m_entries)
        if (e.owner.get() == &owner)
            e.owner.Reset();
    m_needsCompaction = true;
    if (m_dispatching == 0)
        Compact();
}

void AnimationEventHandlers::Compact() {
    std::erase_if(m_entries, [](const Entry& e) { return !e.owner; });
    m_needsCompaction = false;
}

void AnimationEventHandlers::Dispatch(const AnimationEvent& event, const std::string& where) {
    bool delivered = false;
    // A depth rather than a flag, since a handler can cause a nested dispatch.
    ++m_dispatching;
    // Handlers added while dispatching wait for the next event.
    for (size_t i = 0, n = m_entries.size(); i < n; ++i) {
        if (m_entries[i].hash != event.functionHash)
            continue;
        Component* owner = m_entries[i].owner.get();
        if (!owner) {
            m_needsCompaction = true;
            continue;
        }
        delivered = true;
        // The local copy keeps the function alive if the handler adds another and m_entries
        // reallocates during the call.
        std::shared_ptr<const AnimationEventHandler> fn = m_entries[i].fn;
        HookAccess::GuardHook("animation event", *owner, [&] { (*fn)(event); });
    }
    --m_dispatching;
    if (m_needsCompaction && m_dispatching == 0)
        Compact();
    // Remembered by hash, so a name is reported once for this list, whichever clip it came from.
    if (!delivered && std::find(m_reportedMissing.begin(), m_reportedMissing.end(),
                                event.functionHash) == m_reportedMissing.end()) {
        m_reportedMissing.push_back(event.functionHash);
        LogAnimationProblem("Animation event '" + event.functionName + "' on " + where +
                            " has no receiver");
    }
}

} // namespace Engine
