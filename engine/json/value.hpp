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
#include <new>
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
    [[nodiscard]] const Value* find(std::string_view key) const;
    [[nodiscard]] Value* find(std::string_view key);

    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] bool empty() const;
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
    Value() noexcept : kind_(Kind::Null), u_(0) {}
    Value(Null) noexcept : Value() {}
    Value(std::nullptr_t) noexcept : Value() {}
    Value(bool b) noexcept : kind_(Kind::Bool), b_(b) {}
    // Integers of any width; a negative one becomes a Negative node, the rest Unsigned.
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    Value(I i) noexcept {
        if constexpr (std::is_signed_v<I>) {
            if (i < 0) {
                kind_ = Kind::Negative;
                i_ = static_cast<std::int64_t>(i);
                return;
            }
        }
        kind_ = Kind::Unsigned;
        u_ = static_cast<std::uint64_t>(i);
    }
    Value(double d) noexcept : kind_(Kind::Float), d_(d) {}
    Value(float f) noexcept : kind_(Kind::Float), d_(static_cast<double>(f)) {}
    Value(std::string s) noexcept : kind_(Kind::String), s_(std::move(s)) {}
    Value(std::string_view s) : kind_(Kind::String), s_(s) {}
    Value(const char* s) : kind_(Kind::String), s_(s) {}
    Value(Array a) noexcept : kind_(Kind::Array), a_(std::move(a)) {}
    Value(Object o) noexcept : kind_(Kind::Object), o_(std::move(o)) {}

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool is_null() const { return kind_ == Kind::Null; }

    // The payload when the node is of that kind, else nullptr.
    [[nodiscard]] const bool* as_bool() const { return kind_ == Kind::Bool ? &b_ : nullptr; }
    [[nodiscard]] const std::uint64_t* as_unsigned() const { return kind_ == Kind::Unsigned ? &u_ : nullptr; }
    [[nodiscard]] const std::int64_t* as_negative() const { return kind_ == Kind::Negative ? &i_ : nullptr; }
    [[nodiscard]] const double* as_float() const { return kind_ == Kind::Float ? &d_ : nullptr; }
    [[nodiscard]] const std::string* as_string() const { return kind_ == Kind::String ? &s_ : nullptr; }
    [[nodiscard]] const Array* as_array() const { return kind_ == Kind::Array ? &a_ : nullptr; }
    [[nodiscard]] const Object* as_object() const { return kind_ == Kind::Object ? &o_ : nullptr; }
    [[nodiscard]] std::string* as_string() { return kind_ == Kind::String ? &s_ : nullptr; }
    [[nodiscard]] Array* as_array() { return kind_ == Kind::Array ? &a_ : nullptr; }
    [[nodiscard]] Object* as_object() { return kind_ == Kind::Object ? &o_ : nullptr; }

    bool operator==(const Value& other) const;

private:
    // A tagged union rather than std::variant: the parser moves millions of these, and
    // the inline switch is much cheaper than variant's visitation.
    Kind kind_;
    union {
        bool b_;
        std::uint64_t u_;
        std::int64_t i_;
        double d_;
        std::string s_;
        Array a_;
        Object o_;
    };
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

inline Value::Value(Value&& other) noexcept : kind_(other.kind_) {
    switch (kind_) {
        case Kind::Null: u_ = 0; break;
        case Kind::Bool: b_ = other.b_; break;
        case Kind::Unsigned: u_ = other.u_; break;
        case Kind::Negative: i_ = other.i_; break;
        case Kind::Float: d_ = other.d_; break;
        case Kind::String: new (&s_) std::string(std::move(other.s_)); break;
        case Kind::Array: new (&a_) Array(std::move(other.a_)); break;
        case Kind::Object: new (&o_) Object(std::move(other.o_)); break;
    }
}

inline Value::Value(const Value& other) : kind_(other.kind_) {
    switch (kind_) {
        case Kind::Null: u_ = 0; break;
        case Kind::Bool: b_ = other.b_; break;
        case Kind::Unsigned: u_ = other.u_; break;
        case Kind::Negative: i_ = other.i_; break;
        case Kind::Float: d_ = other.d_; break;
        case Kind::String: new (&s_) std::string(other.s_); break;
        case Kind::Array: new (&a_) Array(other.a_); break;
        case Kind::Object: new (&o_) Object(other.o_); break;
    }
}

inline Value::~Value() {
    switch (kind_) {
        case Kind::String: s_.~basic_string(); break;
        case Kind::Array: a_.~Array(); break;
        case Kind::Object: o_.~Object(); break;
        default: break;
    }
}

inline Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        this->~Value();
        new (this) Value(std::move(other));
    }
    return *this;
}

inline Value& Value::operator=(const Value& other) {
    if (this != &other) *this = Value(other);
    return *this;
}

inline bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return b_ == other.b_;
        case Kind::Unsigned: return u_ == other.u_;
        case Kind::Negative: return i_ == other.i_;
        case Kind::Float: return d_ == other.d_;
        case Kind::String: return s_ == other.s_;
        case Kind::Array: return a_ == other.a_;
        case Kind::Object: return o_ == other.o_;
    }
    return false;
}

}  // namespace engine::json
