/*
 * Implements a tagged tree value: the kind says which alternative of the variant is in use, and
 * accessors test it before they call std::get. Objects are vectors of name and value pairs; up to
 * 16 members are searched in order, beyond that a hash index maps names to positions. Code that
 * adds or removes members must keep that index in step, or lookups give the wrong member.
 * References to a member or item can go stale once the vector holding it changes size.
 */
#include "persistence/saves/save_value.h"

#include <fmt/core.h>

#include "engine/log/check.h"

namespace Thornvale::Saves {

// The index sits behind a unique_ptr, so it is copied by hand. It holds its own names and plain
// positions, which fit the copied vector as they are.
SaveValue::SaveValue(const SaveValue& other)
    : kind_(other.kind_),
      value_(other.value_),
      index_(other.index_ ? std::make_unique<NameIndex>(*other.index_) : nullptr) {}

SaveValue& SaveValue::operator=(const SaveValue& other) {
    if (this != &other) {
        // Copying first lets a value be assigned from inside itself, as in v = *v.Find("a"): the
        // source is read in full before the old tree goes.
        SaveValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SaveValue::~SaveValue() = default;

void SaveValue::IndexAppended(Members& members) {
    if (index_) {
        // emplace keeps an earlier entry of the same name, which agrees with the scan in Find: the
        // first member wins.
        index_->emplace(members.back().first, members.size() - 1);
        return;
    }
    if (members.size() <= kIndexedMembers) return;
    // The 17th member gets here: all 17 positions are entered at once, and later appends add one
    // each above.
    index_ = std::make_unique<NameIndex>();
    index_->reserve(members.size() * 2);
    for (size_t i = 0; i < members.size(); ++i) index_->emplace(members[i].first, i);
}

bool SaveValue::AsBool() const {
    ENGINE_CHECK(kind_ == Kind::Bool, false);
    return std::get<bool>(value_);
}

int32_t SaveValue::AsInt32() const {
    // An Int64 is refused here even when its number is small. The cast below loses nothing, since
    // an Int32 value was built from an int32_t.
    ENGINE_CHECK(kind_ == Kind::Int32, 0);
    return static_cast<int32_t>(std::get<int64_t>(value_));
}

int64_t SaveValue::AsInt64() const {
    ENGINE_CHECK(kind_ == Kind::Int32 || kind_ == Kind::Int64, 0);
    return std::get<int64_t>(value_);
}

double SaveValue::AsDouble() const {
    ENGINE_CHECK(kind_ == Kind::Double, 0.0);
    return std::get<double>(value_);
}

const std::string& SaveValue::AsString() const {
    static const std::string kNone;
    ENGINE_CHECK(kind_ == Kind::String, kNone);
    return std::get<std::string>(value_);
}

Engine::DateTime SaveValue::AsDate() const {
    ENGINE_CHECK(kind_ == Kind::Date, Engine::DateTime());
    return std::get<Engine::DateTime>(value_);
}

const SaveValue::Members& SaveValue::members() const {
    static const Members kNone;  // a constant, not state: what a non-object has
    if (kind_ != Kind::Object) return kNone;
    return std::get<Members>(value_);
}

const SaveValue* SaveValue::Find(std::string_view name) const {
    if (kind_ != Kind::Object) return nullptr;
    const Members& members = std::get<Members>(value_);
    if (index_) {
        const auto it = index_->find(name);
        return it == index_->end() ? nullptr : &members[it->second].second;
    }
    for (const Member& m : members)
        if (m.first == name) return &m.second;
    return nullptr;
}

SaveValue* SaveValue::Find(std::string_view name) {
    // as_const picks the const overload; without it this method would call itself.
    return const_cast<SaveValue*>(std::as_const(*this).Find(name));
}

SaveValue& SaveValue::Set(std::string name, SaveValue value) {
    // Another kind of value has no members to add to: it is handed back unchanged.
    ENGINE_CHECK(kind_ == Kind::Object, *this);
    // A replacement leaves the name and its position alone, so the index needs no change.
    if (SaveValue* existing = Find(name)) {
        *existing = std::move(value);
        return *existing;
    }
    Members& members = std::get<Members>(value_);
    // Appending may move the members to new storage; the index stays right because it holds
    // positions, not pointers.
    members.emplace_back(std::move(name), std::move(value));
    IndexAppended(members);
    return members.back().second;
}

SaveValue& SaveValue::AddNew(std::string name, SaveValue value) {
    ENGINE_CHECK(kind_ == Kind::Object, *this);
    Members& members = std::get<Members>(value_);
    members.emplace_back(std::move(name), std::move(value));
    IndexAppended(members);
    return members.back().second;
}

bool SaveValue::Remove(std::string_view name) {
    if (kind_ != Kind::Object) return false;
    Members& members = std::get<Members>(value_);
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->first == name) {
            members.erase(it);
            // The positions after it moved: index again from scratch.
            index_.reset();
            // Removing one of 17 members leaves 16, so no index is built and Find scans again.
            if (members.size() > kIndexedMembers) {
                index_ = std::make_unique<NameIndex>();
                for (size_t i = 0; i < members.size(); ++i) index_->emplace(members[i].first, i);
            }
            return true;
        }
    }
    return false;
}

void SaveValue::Clear() {
    if (kind_ == Kind::Object) std::get<Members>(value_).clear();
    index_.reset();
    if (kind_ == Kind::Array) std::get<Items>(value_).clear();
}

const SaveValue::Items& SaveValue::items() const {
    static const Items kNone;
    if (kind_ != Kind::Array) return kNone;
    return std::get<Items>(value_);
}

SaveValue& SaveValue::Append(SaveValue value) {
    ENGINE_CHECK(kind_ == Kind::Array, *this);
    Items& items = std::get<Items>(value_);
    items.push_back(std::move(value));
    return items.back();
}

// An object {"a": 1, "b": [2, 3]} counts 5: itself, the 1, the array and its two items. Both loops
// can run on any kind, since members() and items() are empty where they do not apply.
size_t SaveValue::CountNodes() const {
    size_t count = 1;
    for (const Member& m : members()) count += m.second.CountNodes();
    for (const SaveValue& item : items()) count += item.CountNodes();
    return count;
}

bool operator==(const SaveValue& a, const SaveValue& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case SaveValue::Kind::Null:
            return true;
        case SaveValue::Kind::Date:
            return a.AsDate() == b.AsDate() && a.AsDate().Kind() == b.AsDate().Kind();
        default:
            // Members compare in order, so two objects with the same members in a different order
            // are unequal. The index takes no part, and a NaN is unequal even to itself.
            return a.value_ == b.value_;
    }
}

std::string_view SaveValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "bool";
        case Kind::Int32:
            return "int32";
        case Kind::Int64:
            return "int64";
        case Kind::Double:
            return "double";
        case Kind::String:
            return "string";
        case Kind::Date:
            return "date";
        case Kind::Object:
            return "object";
        case Kind::Array:
            return "array";
    }
    return "?";
}

std::string SaveValue::Describe() const {
    switch (kind_) {
        case Kind::Null:
        case Kind::Object:
        case Kind::Array:
            return std::string(KindName(kind_));
        case Kind::Bool:
            return AsBool() ? "bool true" : "bool false";
        case Kind::Int32:
        case Kind::Int64:
            return fmt::format("{} {}", KindName(kind_), AsInt64());
        case Kind::Double:
            return fmt::format("double {}", AsDouble());
        case Kind::String: {
            std::string text = AsString();
            // A text of 41 bytes is cut to 37 and three dots, 40 in all.
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            return fmt::format("string \"{}\"", text);
        }
        case Kind::Date:
            return fmt::format("date {}", AsDate().Ticks());
    }
    return "?";
}

}  // namespace Thornvale::Saves
