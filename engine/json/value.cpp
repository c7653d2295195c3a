/*
 * Keeps an object's members in one vector, sorted by key with no key twice. Lookup and insertion
 * rely on that order for binary search, and equality can compare the vectors directly because
 * equal contents have only one possible order. from_members establishes the same order in bulk.
 */
#include "engine/json/value.hpp"

#include <algorithm>

namespace engine::json {

namespace {

// std::string compares through char_traits<char>, which orders as unsigned bytes.
struct KeyLess {
    bool operator()(const Member& m, std::string_view key) const { return std::string_view(m.key) < key; }
};

}  // namespace

Value& Object::set(std::string key, Value value) {
    // Gives the first member whose key is not less than `key`: either the match or the place to
    // insert.
    auto it = std::lower_bound(members_.begin(), members_.end(), std::string_view(key), KeyLess{});
    if (it != members_.end() && it->key == key) {
        it->value = std::move(value);
        return it->value;
    }
    // Insertion shifts later members and may reallocate, so pointers and references from earlier
    // set or find calls may no longer hold.
    it = members_.insert(it, Member{std::move(key), std::move(value)});
    return it->value;
}

const Value* Object::find(std::string_view key) const {
    auto it = std::lower_bound(members_.begin(), members_.end(), key, KeyLess{});
    return it != members_.end() && it->key == key ? &it->value : nullptr;
}

Value* Object::find(std::string_view key) {
    // The cast only removes the const added on this line.
    return const_cast<Value*>(static_cast<const Object&>(*this).find(key));
}

bool Object::operator==(const Object& other) const { return members_ == other.members_; }

Object Object::from_members(std::vector<Member> members) {
    Object out;
    const auto strictly_less = [](const Member& a, const Member& b) { return a.key < b.key; };
    // Looks for a neighbouring pair that is not strictly ascending. Finding none proves the keys
    // sorted and unique, so the vector is taken over without a sort.
    if (std::adjacent_find(members.begin(), members.end(), [&](const Member& a, const Member& b) {
            return !strictly_less(a, b);
        }) == members.end()) {
        out.members_ = std::move(members);
        return out;
    }
    // Stable sort keeps text order among equal keys, so the last of a run is the one kept.
    std::stable_sort(members.begin(), members.end(), strictly_less);
    out.members_.reserve(members.size());
    // Members b:1, a:2, b:3 sort to a:2, b:1, b:3; the last then overwrites the value of the
    // second, leaving a:2, b:3.
    for (auto& m : members) {
        if (!out.members_.empty() && out.members_.back().key == m.key)
            out.members_.back().value = std::move(m.value);
        else
            out.members_.push_back(std::move(m));
    }
    return out;
}

}  // namespace engine::json
