#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/datetime/date_time.h"

namespace Thornvale::Saves {

// One value of the save document. Unlike a plain JSON value it remembers the declared kind of
// every number (int32, int64 or double) and holds dates as dates, because the save file stores
// each as its own BSON element whatever its value. Objects keep their members in order and
// never hold a name twice; a wide object keeps an index of its names beside them, so reading a
// document of many thousand records stays linear.
class SaveValue {
public:
    enum class Kind : uint8_t { Null, Bool, Int32, Int64, Double, String, Date, Object, Array };

    using Member = std::pair<std::string, SaveValue>;
    using Members = std::vector<Member>;
    using Items = std::vector<SaveValue>;

    SaveValue() = default;
    SaveValue(const SaveValue& other);
    SaveValue& operator=(const SaveValue& other);
    SaveValue(SaveValue&&) noexcept = default;
    SaveValue& operator=(SaveValue&&) noexcept = default;
    ~SaveValue();

    static SaveValue Null() { return SaveValue(); }
    static SaveValue Bool(bool value) { return SaveValue(Kind::Bool, value); }
    static SaveValue Int32(int32_t value) { return SaveValue(Kind::Int32, value); }
    static SaveValue Int64(int64_t value) { return SaveValue(Kind::Int64, value); }
    static SaveValue Double(double value) { return SaveValue(Kind::Double, value); }
    static SaveValue String(std::string value) { return SaveValue(Kind::String, std::move(value)); }
    static SaveValue Date(Engine::DateTime value) { return SaveValue(Kind::Date, value); }
    static SaveValue Object() { return SaveValue(Kind::Object, Members{}); }
    static SaveValue Array() { return SaveValue(Kind::Array, Items{}); }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsNumber() const { return kind_ == Kind::Int32 || kind_ == Kind::Int64 || kind_ == Kind::Double; }

    // The held value; asking for another kind is a programming error (asserted).
    bool AsBool() const;
    int32_t AsInt32() const;
    // Int32 and Int64 both read as int64.
    int64_t AsInt64() const;
    double AsDouble() const;
    const std::string& AsString() const;
    Engine::DateTime AsDate() const;

    // --- objects
    const Members& members() const;
    // The member's value, or null when the object has no such member (or this is no object).
    const SaveValue* Find(std::string_view name) const;
    SaveValue* Find(std::string_view name);
    // Replaces the value of an existing member in its place, or appends a new member.
    SaveValue& Set(std::string name, SaveValue value);
    // Appends a member the caller knows to be new (a name from a field description), without
    // looking through the others: documents read from outside go through Set.
    SaveValue& AddNew(std::string name, SaveValue value);
    bool Remove(std::string_view name);
    // Removes every member (objects) or item (arrays).
    void Clear();

    // --- arrays
    const Items& items() const;
    SaveValue& Append(SaveValue value);

    // Elements and members in total, this one included: a measure of a document's size.
    size_t CountNodes() const;

    // Same kind and value all the way down; dates compare ticks and kind, doubles by value.
    friend bool operator==(const SaveValue& a, const SaveValue& b);

    // A short description for messages: "int32 5", "string \"abc\"", "object".
    std::string Describe() const;
    static std::string_view KindName(Kind kind);

private:
    using Storage =
        std::variant<std::monostate, bool, int64_t, double, std::string, Engine::DateTime, Members, Items>;
    SaveValue(Kind kind, bool value) : kind_(kind), value_(value) {}
    SaveValue(Kind kind, int64_t value) : kind_(kind), value_(value) {}
    SaveValue(Kind kind, int32_t value) : kind_(kind), value_(static_cast<int64_t>(value)) {}
    SaveValue(Kind kind, double value) : kind_(kind), value_(value) {}
    SaveValue(Kind kind, std::string value) : kind_(kind), value_(std::move(value)) {}
    SaveValue(Kind kind, Engine::DateTime value) : kind_(kind), value_(value) {}
    SaveValue(Kind kind, Members value) : kind_(kind), value_(std::move(value)) {}
    SaveValue(Kind kind, Items value) : kind_(kind), value_(std::move(value)) {}

    // Objects past this many members find names through the index.
    static constexpr size_t kIndexedMembers = 16;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;
    // Keeps the index in step with a member appended at the end.
    void IndexAppended(Members& members);

    Kind kind_ = Kind::Null;
    Storage value_;
    // Member positions by name; only wide objects have one.
    std::unique_ptr<NameIndex> index_;
};

}  // namespace Thornvale::Saves
