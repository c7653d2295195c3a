#pragma once
// A store of values behind reference-counted handles. A value lives while some handle to
// it lives; `collect()` frees the values whose last handle is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::platform {

template <class T>
class Assets;

// A strong handle. Copies share the value; the null handle refers to nothing.
template <class T>
class Handle {
public:
    Handle() = default;

    std::uint32_t id() const { return key_ ? *key_ : 0; }
    [[nodiscard]] bool is_null() const { return !key_; }
    explicit operator bool() const { return static_cast<bool>(key_); }
    bool operator==(const Handle& other) const { return id() == other.id(); }

private:
    friend class Assets<T>;
    explicit Handle(std::shared_ptr<const std::uint32_t> key) : key_(std::move(key)) {}
    std::shared_ptr<const std::uint32_t> key_;
};

template <class T>
class Assets {
public:
    Handle<T> add(T value) {
        const std::uint32_t id = next_id_++;
        auto key = std::make_shared<const std::uint32_t>(id);
        entries_.emplace(id, Entry{std::move(value), key});
        return Handle<T>(std::move(key));
    }

    [[nodiscard]] const T* get(const Handle<T>& h) const { return get(h.id()); }
    [[nodiscard]] const T* get(std::uint32_t id) const {
        const auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : &it->second.value;
    }
    // Mutable access marks the value changed as a whole.
    T* get_mut(const Handle<T>& h) {
        Entry* e = entry(h.id());
        if (!e) return nullptr;
        e->changed = true;
        return &e->value;
    }
    [[nodiscard]] bool contains(const Handle<T>& h) const { return entries_.count(h.id()) != 0; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

    // Frees every value whose handles are all gone; returns their ids.
    std::vector<std::uint32_t> collect() {
        std::vector<std::uint32_t> freed;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.owner.expired()) {
                freed.push_back(it->first);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
        return freed;
    }

protected:
    struct Entry {
        T value;
        std::weak_ptr<const std::uint32_t> owner;
        bool changed = true;  // new values count as changed
    };
    Entry* entry(std::uint32_t id) {
        const auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : &it->second;
    }
    std::unordered_map<std::uint32_t, Entry>& entries() { return entries_; }

private:
    std::unordered_map<std::uint32_t, Entry> entries_;
    std::uint32_t next_id_ = 1;
};

}  // namespace engine::platform
