#pragma once
// The feed of moved transforms: the watched transforms of one world whose world placement may
// have changed since the last drain. A system that keeps its own copy of placements (the
// physics world) drains it each step and touches only what moved, instead of asking every
// object it holds.
//
// Contract:
// - Only watched transforms are listed. Watch() starts reporting and Unwatch() ends it; watches
//   are counted (two Watch calls need two Unwatch calls). Watching lists nothing by itself: the
//   watcher reads the placement it starts from.
// - A watched transform is listed when its local position, rotation or scale is set (to any
//   value, the same one included), when it is reparented, or when any ancestor is changed in
//   one of these ways. It is listed once per drain, however often it changed.
// - Inactive objects are listed like active ones. A destroyed object leaves the list as it is
//   torn down, so Drain never hands out a transform whose object is gone.
// - Drain hands out the listed transforms in the order they were first listed, then empties
//   the list. What the handler moves is listed for the next drain (a transform not yet handed
//   out that it moves is handed out next time instead). A drain inside a drain does nothing.
// - Each world has one feed (World::movedTransforms()); one consumer drains it.
// - Listing costs nothing per frame for subtrees without watched transforms; steady-state
//   listing and draining allocate nothing (the two buffers keep their capacity).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Transform;

class MovedTransforms {
public:
    MovedTransforms() = default;
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;

    void Watch(Transform& t);
    /// Ends one watch; the transform stays listed until the next drain if it was.
    void Unwatch(Transform& t);
    bool isWatched(const Transform& t) const;

    /// Calls fn(Transform&) for every listed transform, then starts a new list.
    /// Should fn throw, the transforms not handed out yet stay listed.
    template <class Fn> void Drain(Fn&& fn) {
        if (m_draining)
            return;
        BeginDrain();
        struct End {
            MovedTransforms& feed;
            size_t next = 0;
            ~End() { feed.EndDrain(next); }
        } end{*this};
        while (end.next < m_drainList.size())
            if (Transform* t = TakeDrained(end.next++))
                fn(*t);
    }
    /// Transforms listed now (entries of destroyed objects excluded).
    size_t listedCount() const { return m_listed.size() - m_forgotten; }

private:
    friend class Transform;
    friend class World;
    uint64_t epoch() const { return m_epoch; }
    void List(Transform& t);
    /// Takes a transform out of either list: its object is being torn down.
    void Forget(Transform& t);
    void BeginDrain();
    Transform* TakeDrained(size_t index);
    /// Lists again what was not handed out, from `next` on.
    void EndDrain(size_t next);

    std::vector<Transform*> m_listed;
    std::vector<Transform*> m_drainList; // the list being drained; empty otherwise
    size_t m_forgotten = 0;              // null entries in m_listed
    uint64_t m_epoch = 1;                // grows at every drain; 0 is never current
    bool m_draining = false;
};

} // namespace Engine
