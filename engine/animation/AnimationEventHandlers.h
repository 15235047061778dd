#pragma once
// Named handlers for animation events, as components register them on an Animator or a
// legacy Animation. An event goes to every live handler of its function name, in registration
// order; a handler whose owner was destroyed is skipped (and dropped). An event nobody handles
// is logged once per function name, and play goes on.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Component;

using AnimationEventHandler = std::function<void(const AnimationEvent&)>;

class AnimationEventHandlers {
public:
    void Add(const Component& owner, std::string_view functionName, AnimationEventHandler fn);
    /// Every handler of this owner.
    void Remove(const Component& owner);
    /// `where` names the object in the log line for an event without a receiver.
    void Dispatch(const AnimationEvent& event, const std::string& where);

private:
    struct Entry {
        int hash;
        Ref<Component> owner;
        std::shared_ptr<const AnimationEventHandler> fn; // shared: a call survives the list growing
    };
    void Compact();

    std::vector<Entry> m_entries;
    std::vector<int> m_reportedMissing;
    int m_dispatching = 0;
    bool m_needsCompaction = false;
};

} // namespace Engine
