#pragma once
// Messages: a double-buffered queue per type. update() runs once per frame (in First),
// so a message written in a frame can be read in that frame and the next one.
// Each reader keeps its own MessageCursor, so readers never steal from each other.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class World;

template <class M>
class Messages {
public:
    void write(M m) { newer_.push_back(std::move(m)); }

    // Drops every message; cursors then see nothing of what was written before.
    // Ids keep growing across a clear, so a reader that had caught up misses nothing new.
    void clear() {
        const std::size_t next = next_id();
        older_.clear();
        newer_.clear();
        older_start_ = newer_start_ = next;
    }

    // Frame maintenance: the older buffer expires, the newer one becomes the older.
    void update() {
        std::swap(older_, newer_);
        newer_.clear();
        older_start_ = newer_start_;
        newer_start_ = older_start_ + older_.size();
    }

    [[nodiscard]] std::size_t size() const { return older_.size() + newer_.size(); }
    [[nodiscard]] bool empty() const { return size() == 0; }

    // Message ids grow by one per write; `next_id()` is the id the next write gets.
    [[nodiscard]] std::size_t next_id() const { return newer_start_ + newer_.size(); }

    // Calls f(const M&) for every live message with id >= `from`, oldest first.
    template <class F>
    void for_each_from(std::size_t from, F&& f) const {
        for (std::size_t i = 0; i < older_.size(); ++i)
            if (older_start_ + i >= from) f(older_[i]);
        for (std::size_t i = 0; i < newer_.size(); ++i)
            if (newer_start_ + i >= from) f(newer_[i]);
    }

private:
    std::vector<M> older_;
    std::vector<M> newer_;
    std::size_t older_start_ = 0;
    std::size_t newer_start_ = 0;
};

// A reader's position in one message queue. Keep one per system (captured in the
// system's lambda) so every system sees every message once.
template <class M>
class MessageCursor {
public:
    // Every message not yet seen by this cursor, oldest first. The pointers stay valid
    // until the queue is next written, updated or cleared.
    std::vector<const M*> read(const Messages<M>& messages) {
        std::vector<const M*> out;
        messages.for_each_from(next_, [&](const M& m) { out.push_back(&m); });
        next_ = messages.next_id();
        return out;
    }
    template <class F>
    void for_each(const Messages<M>& messages, F&& f) {
        messages.for_each_from(next_, f);
        next_ = messages.next_id();
    }
    // Whether there was any unseen message; marks them all seen.
    bool any(const Messages<M>& messages) {
        bool found = false;
        messages.for_each_from(next_, [&](const M&) { found = true; });
        next_ = messages.next_id();
        return found;
    }
    // Marks every message written so far as seen.
    void clear(const Messages<M>& messages) { next_ = messages.next_id(); }

    // The same, looking the queue up in the world (fails if M was never registered).
    std::vector<const M*> read(const World& world);
    template <class F>
    void for_each(const World& world, F&& f);
    bool any(const World& world);
    void clear(const World& world);

private:
    std::size_t next_ = 0;
};

}  // namespace engine

#include "engine/core/world.hpp"
