#pragma once
// The value tree: the generic JSON document. Numbers keep the kind they were written
// with: an integer is an unsigned 64-bit value, or a negative 64-bit value when below
// zero; anything else is a 64-bit float. An object holds one value per key and keeps
// its keys in ascending byte order, so readers never depend on the order in a file.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::json {

class Value;
struct Member;
using Array = std::vector<Value>;

struct Null {
    bool operator==(const Null&) const = default;
};

// Members sorted by key bytes; setting a key again replaces its value.
class Object {
public:
    using const_iterator = std::vector<Member>::const_iterator;

    // Member is incomplete here, so everything that touches the members is defined below.
    Object();
    Object(const Object&);
    Object(Object&&) noexcept;
    Object& operator=(const Object&);
    Object& operator=(Object&&) noexcept;
    ~Object();

    // Inserts or replaces; returns the stored value.
    Value& set(std::string key, Value value);
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);

    std::size_t size() const;
    bool empty() const;
    const_iterator begin() const;
    const_iterator end() const;

    bool operator==(const Object&) const;

    // Builds from members in text order: sorted, and for a repeated key the last wins.
    static Object from_members(std::vector<Member> members);

private:
    std::vector<Member> members_;
};

enum class Kind : std::uint8_t { Null, Bool, Unsigned, Negative, Float, String, Array, Object };

class Value {
public:
    using Data = std::variant<Null, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object>;

    Value() = default;
    Value(Null) {}
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    // Integers of any width; a negative one becomes a Negative node, the rest Unsigned.
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    Value(I i) {
        if constexpr (std::is_signed_v<I>) {
            if (i < 0)
                data_ = static_cast<std::int64_t>(i);
            else
                data_ = static_cast<std::uint64_t>(i);
        } else {
            data_ = static_cast<std::uint64_t>(i);
        }
    }
    Value(double d) : data_(d) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool is_null() const { return kind() == Kind::Null; }

    // The payload when the node is of that kind, else nullptr.
    const bool* as_bool() const { return std::get_if<bool>(&data_); }
    const std::uint64_t* as_unsigned() const { return std::get_if<std::uint64_t>(&data_); }
    const std::int64_t* as_negative() const { return std::get_if<std::int64_t>(&data_); }
    const double* as_float() const { return std::get_if<double>(&data_); }
    const std::string* as_string() const { return std::get_if<std::string>(&data_); }
    const Array* as_array() const { return std::get_if<Array>(&data_); }
    const Object* as_object() const { return std::get_if<Object>(&data_); }
    Array* as_array() { return std::get_if<Array>(&data_); }
    Object* as_object() { return std::get_if<Object>(&data_); }

    const Data& data() const { return data_; }
    bool operator==(const Value&) const = default;

private:
    Data data_;
};

struct Member {
    std::string key;
    Value value;
    bool operator==(const Member&) const = default;
};

inline Object::Object() = default;
inline Object::Object(const Object&) = default;
inline Object::Object(Object&&) noexcept = default;
inline Object& Object::operator=(const Object&) = default;
inline Object& Object::operator=(Object&&) noexcept = default;
inline Object::~Object() = default;
inline std::size_t Object::size() const { return members_.size(); }
inline bool Object::empty() const { return members_.empty(); }
inline Object::const_iterator Object::begin() const { return members_.begin(); }
inline Object::const_iterator Object::end() const { return members_.end(); }

}  // namespace engine::json
