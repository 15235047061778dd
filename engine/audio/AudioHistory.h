#pragma once
// What the audio system recorded, oldest first, in a ring of fixed capacity: once full, a new
// entry takes the place of the oldest one (and the room of its texts), so a long session
// records without allocating.

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace Engine {

struct AudioHistoryEntry {
    enum class Kind { Play, OneShot, Pause, UnPause, Stop, End };
    Kind kind;
    std::string clip;
    std::string source; // the source's object name
    double time;        // unscaled world time (for End: the frame that found the clip over)
    float volume;       // source volume × one-shot scale, before mute and mixer
    bool muted;
};

class AudioHistory {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AudioHistoryEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const AudioHistoryEntry*;
        using reference = const AudioHistoryEntry&;

        Iterator() = default;
        reference operator*() const { return (*m_history)[m_index]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const Iterator& o) const { return m_index == o.m_index; }

    private:
        friend class AudioHistory;
        Iterator(const AudioHistory* history, size_t index) : m_history(history), m_index(index) {}
        const AudioHistory* m_history = nullptr;
        size_t m_index = 0;
    };

    explicit AudioHistory(size_t capacity) : m_capacity(capacity ? capacity : 1) {}

    size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }
    size_t capacity() const { return m_capacity; }
    /// 0 is the oldest entry kept; `i` must be below size().
    const AudioHistoryEntry& operator[](size_t i) const {
        return m_slots[(m_oldest + i) % m_slots.size()];
    }
    const AudioHistoryEntry& front() const { return (*this)[0]; }
    const AudioHistoryEntry& back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    void clear() {
        m_slots.clear();
        m_oldest = 0;
    }
    /// The slot of a new newest entry, to be filled in whole: a fresh one while there is room,
    /// else the oldest one's.
    AudioHistoryEntry& Push() {
        if (m_slots.size() < m_capacity) {
            if (m_slots.capacity() < m_capacity)
                m_slots.reserve(m_capacity); // once: the ring never grows past it
            return m_slots.emplace_back();
        }
        AudioHistoryEntry& slot = m_slots[m_oldest];
        m_oldest = (m_oldest + 1) % m_capacity;
        return slot;
    }

private:
    std::vector<AudioHistoryEntry> m_slots;
    size_t m_capacity;
    size_t m_oldest = 0; // index in m_slots of the oldest entry once the ring is full
};

} // namespace Engine
