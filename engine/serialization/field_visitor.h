#pragma once
// One description of a type's fields serves every reader and writer: a type lists its fields
// once in `void Visit(FieldVisitor&)` (v.Field("speed", speed_); ...), and templates, saves,
// configs and debug views each bring their own visitor.
//
// Value types plug in through free `VisitValue(FieldVisitor&, std::string_view, T&)` overloads
// found by argument lookup, so a layer adds its own types without touching this file:
//
//   inline constexpr Engine::ValueTag kDateTimeTag{"DateTime"};
//   inline void VisitValue(Engine::FieldVisitor& v, std::string_view name, DateTime& d) {
//       int64_t ticks = d.Ticks();
//       v.Int64(name, ticks, &kDateTimeTag);
//       if (v.IsReading()) d = DateTime(ticks);
//   }
//
// A codec that knows the tag (the save codec's UTC datetime element) stores it its own way;
// the others see a plain int64.
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

// Marks a primitive that stands for a richer value type ("DateTime" as int64 ticks).
struct ValueTag {
    std::string_view name;
};

// One named value of an enumeration.
struct EnumEntry {
    std::string_view name;
    int64_t value;
};

// The names of an enumeration's values as data spells them. An enum gets its table from a
// function found by argument lookup next to it:
//   inline constexpr Engine::EnumEntry kColorNames[] = {{"Red", 0}, {"Green", 1}};
//   constexpr Engine::EnumNames FieldEnumNames(Color) { return {"Color", kColorNames}; }
struct EnumNames {
    std::string_view typeName;
    std::span<const EnumEntry> entries;
    // The range of the enum's underlying type; numbers outside it are refused on read.
    int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t highest = std::numeric_limits<int64_t>::max();

    constexpr const EnumEntry* FindValue(int64_t value) const {
        for (const EnumEntry& e : entries)
            if (e.value == value) return &e;
        return nullptr;
    }
    constexpr const EnumEntry* FindName(std::string_view name) const {
        for (const EnumEntry& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    }
};

// A Ref<T> field seen without its type: readers point it at the object a path names,
// writers and debug views ask what it points at.
struct ReferenceSlot {
    void* ref = nullptr;
    // "GameObject" or the component's type name, for messages and debug views.
    std::string_view targetType;
    Object* (*get)(const void* ref) = nullptr;
    // Points the reference at the target (or at its component of the field's type); false when
    // the target has no such component. A null target clears the reference.
    bool (*assign)(void* ref, GameObject* target) = nullptr;

    Object* Get() const { return get(ref); }
    bool Assign(GameObject* target) const { return assign(ref, target); }
};

// Receives the references a reader meets and fills them once every object they may name exists
// (templates and scenes resolve paths after building the whole tree).
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // `path` is the text from the document; `field` names the field for messages.
    virtual void Defer(std::string path, const ReferenceSlot& slot, std::string field) = 0;
};

// What a reader finds under a name (or at the next list element).
enum class FieldPresence { Missing, Null, Present };

// What a visitor is told about a nested object.
struct ObjectInfo {
    // For debug views ("Vector3"); may be empty.
    std::string_view typeName;
    // Polymorphic members only: writers put the runtime type's name first as "$type", readers
    // fill it from the document before the members are visited.
    std::string* typeMarker = nullptr;
};

// Walks a type's fields for one purpose (read a document, write one, describe it). Inside a
// list the names are empty and elements come in order; inside a map the names are the keys.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Readers store into the fields they visit; writers and describers only look at them.
    virtual bool IsReading() const = 0;

    // Visits one field through its VisitValue overload.
    template <typename T>
    void Field(std::string_view name, T& value);

    // --- primitives, each with its declared kind
    virtual void Bool(std::string_view name, bool& value) = 0;
    virtual void Int32(std::string_view name, int32_t& value, const ValueTag* tag) = 0;
    virtual void Int64(std::string_view name, int64_t& value, const ValueTag* tag) = 0;
    virtual void UInt8(std::string_view name, uint8_t& value, const ValueTag* tag) = 0;
    virtual void UInt32(std::string_view name, uint32_t& value, const ValueTag* tag) = 0;
    virtual void Float(std::string_view name, float& value, const ValueTag* tag) = 0;
    virtual void Double(std::string_view name, double& value, const ValueTag* tag) = 0;
    virtual void String(std::string_view name, std::string& value, const ValueTag* tag) = 0;
    // An enumeration, written as its value's name; readers take a name or a number.
    virtual void Enum(std::string_view name, int64_t& value, const EnumNames& names) = 0;
    // An object reference inside a template or scene, written as a path.
    virtual void Reference(std::string_view name, const ReferenceSlot& slot) = 0;

    // --- absent values: readers report what is there; writers drop a null member from an
    // object and write a null entry in a list or map. Readers consume a null with Null().
    virtual FieldPresence Peek(std::string_view name) = 0;
    virtual void Null(std::string_view name) = 0;

    // --- structure. Begin* returns false when there is nothing to visit (a reader found the
    // member missing or of another kind); End* is called only after a true Begin*.
    virtual bool BeginObject(std::string_view name, const ObjectInfo& info) = 0;
    virtual void EndObject() = 0;
    // Writers are given the element count; readers set it from the document.
    virtual bool BeginList(std::string_view name, size_t& count) = 0;
    virtual void EndList() = 0;
    // Writers are given the keys as text; readers set them from the document, in its order.
    virtual bool BeginMap(std::string_view name, std::vector<std::string>& keys) = 0;
    virtual void EndMap() = 0;

    // Bad data met by a VisitValue overload (a map key that does not parse): readers warn,
    // naming the field; writers ignore it.
    virtual void ReportProblem(std::string_view name, std::string_view problem) = 0;
};

// --- primitives

inline void VisitValue(FieldVisitor& v, std::string_view name, bool& x) {
    v.Bool(name, x);
}
inline void VisitValue(FieldVisitor& v, std::string_view name, int32_t& x) {
    v.Int32(name, x, nullptr);
}
inline void VisitValue(FieldVisitor& v, std::string_view name, int64_t& x) {
    v.Int64(name, x, nullptr);
}
inline void VisitValue(FieldVisitor& v, std::string_view name, uint8_t& x) {
    v.UInt8(name, x, nullptr);
}
inline void VisitValue(FieldVisitor& v, std::string_view name, uint32_t& x) {
    v.UInt32(name, x, nullptr);
}
inline void VisitValue(FieldVisitor& v, std::string_view name, float& x) {
    v.Float(name, x, nullptr);
}
inline void VisitValue(FieldVisitor& v, std::string_view name, double& x) {
    v.Double(name, x, nullptr);
}
inline void VisitValue(FieldVisitor& v, std::string_view name, std::string& x) {
    v.String(name, x, nullptr);
}

// --- engine values, as nested objects

inline void VisitValue(FieldVisitor& v, std::string_view name, Vector3& p) {
    if (!v.BeginObject(name, {"Vector3"})) return;
    v.Float("x", p.x, nullptr);
    v.Float("y", p.y, nullptr);
    v.Float("z", p.z, nullptr);
    v.EndObject();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, Quaternion& q) {
    if (!v.BeginObject(name, {"Quaternion"})) return;
    v.Float("x", q.x, nullptr);
    v.Float("y", q.y, nullptr);
    v.Float("z", q.z, nullptr);
    v.Float("w", q.w, nullptr);
    v.EndObject();
}

// --- enumerations with a name table

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { FieldEnumNames(e) } -> std::convertible_to<EnumNames>;
};

template <NamedEnum E>
EnumNames EnumNamesOf() {
    using U = std::underlying_type_t<E>;
    EnumNames names = FieldEnumNames(E{});
    names.lowest = static_cast<int64_t>(std::numeric_limits<U>::min());
    if constexpr (std::is_unsigned_v<U> && sizeof(U) == sizeof(int64_t))
        names.highest = std::numeric_limits<int64_t>::max();
    else
        names.highest = static_cast<int64_t>(std::numeric_limits<U>::max());
    return names;
}

template <NamedEnum E>
void VisitValue(FieldVisitor& v, std::string_view name, E& e) {
    int64_t raw = static_cast<int64_t>(e);
    v.Enum(name, raw, EnumNamesOf<E>());
    if (v.IsReading()) e = static_cast<E>(raw);
}

// --- nested objects: any type with a Visit(FieldVisitor&) member

template <typename T>
concept FieldObject = std::is_class_v<T> && requires(T& t, FieldVisitor& v) {
    t.Visit(v);
};

template <FieldObject T>
void VisitValue(FieldVisitor& v, std::string_view name, T& object) {
    if (!v.BeginObject(name, {})) return;
    object.Visit(v);
    v.EndObject();
}

// --- lists: the document's list replaces the container's content

template <typename T, typename A>
void VisitValue(FieldVisitor& v, std::string_view name, std::vector<T, A>& list) {
    size_t count = list.size();
    if (!v.BeginList(name, count)) return;
    if (v.IsReading()) {
        list.clear();
        list.resize(count);
    }
    for (T& element : list) VisitValue(v, std::string_view{}, element);
    v.EndList();
}

inline void VisitValue(FieldVisitor& v, std::string_view name, std::vector<bool>& list) {
    size_t count = list.size();
    if (!v.BeginList(name, count)) return;
    if (v.IsReading()) list.assign(count, false);
    for (size_t i = 0; i < list.size(); ++i) {
        bool b = list[i];
        v.Bool({}, b);
        list[i] = b;
    }
    v.EndList();
}

// --- maps: keys are text (numbers in decimal, enums by name); the document's map replaces
// the container's content

template <typename K>
concept FieldMapKey = std::is_same_v<K, std::string> || std::is_integral_v<K> || NamedEnum<K>;

template <FieldMapKey K>
std::string MapKeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (NamedEnum<K>) {
        const EnumNames names = EnumNamesOf<K>();
        if (const EnumEntry* e = names.FindValue(static_cast<int64_t>(key))) return std::string(e->name);
        return std::to_string(static_cast<int64_t>(key));
    } else {
        return std::to_string(key);
    }
}

template <FieldMapKey K>
bool MapKeyFromText(std::string_view text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key.assign(text);
        return true;
    } else {
        int64_t number = 0;
        if constexpr (NamedEnum<K>) {
            const EnumNames names = EnumNamesOf<K>();
            if (const EnumEntry* e = names.FindName(text)) {
                key = static_cast<K>(e->value);
                return true;
            }
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (ec != std::errc() || end != text.data() + text.size()) return false;
            if (number < names.lowest || number > names.highest) return false;
            key = static_cast<K>(number);
            return true;
        } else {
            K parsed{};
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            if (ec != std::errc() || end != text.data() + text.size()) return false;
            key = parsed;
            return true;
        }
    }
}

template <FieldMapKey K, typename V, typename C, typename A>
void VisitValue(FieldVisitor& v, std::string_view name, std::map<K, V, C, A>& map) {
    std::vector<std::string> keys;
    if (!v.IsReading()) {
        keys.reserve(map.size());
        for (const auto& entry : map) keys.push_back(MapKeyToText(entry.first));
    }
    if (!v.BeginMap(name, keys)) return;
    if (v.IsReading()) {
        map.clear();
        for (const std::string& text : keys) {
            K key{};
            if (!MapKeyFromText(text, key)) {
                v.ReportProblem(text, "is not a valid key; the entry is skipped");
                continue;
            }
            VisitValue(v, std::string_view(text), map[key]);
        }
    } else {
        size_t i = 0;
        for (auto& entry : map) VisitValue(v, std::string_view(keys[i++]), entry.second);
    }
    v.EndMap();
}

// --- optional values: an empty one is left out of an object (null inside a list or map);
// a null in the document empties it, a missing member leaves it as it was

template <typename T>
void VisitValue(FieldVisitor& v, std::string_view name, std::optional<T>& value) {
    if (!v.IsReading()) {
        if (value)
            VisitValue(v, name, *value);
        else
            v.Null(name);
        return;
    }
    switch (v.Peek(name)) {
        case FieldPresence::Missing:
            return;
        case FieldPresence::Null:
            value.reset();
            v.Null(name);
            return;
        case FieldPresence::Present:
            if (!value) value.emplace();
            VisitValue(v, name, *value);
            return;
    }
}

// --- owned objects, polymorphic ones with a "$type" marker

// One concrete type a polymorphic member may hold, under the name its marker carries.
template <typename Base>
struct PolymorphicType {
    std::string_view name;
    const std::type_info* type;
    std::unique_ptr<Base> (*create)();
};

template <typename Base, typename Derived>
PolymorphicType<Base> PolymorphicTypeOf(std::string_view name) {
    return {name, &typeid(Derived), []() -> std::unique_ptr<Base> { return std::make_unique<Derived>(); }};
}

// A base type whose members carry markers lists its concrete types through a function found by
// argument lookup: std::span<const Engine::PolymorphicType<IPrize>> FieldPolymorphicTypes(IPrize*).
template <typename T>
concept PolymorphicField = requires(T* p) {
    { FieldPolymorphicTypes(p) } -> std::convertible_to<std::span<const PolymorphicType<T>>>;
};

template <typename T>
void VisitValue(FieldVisitor& v, std::string_view name, std::unique_ptr<T>& value) {
    if (!v.IsReading()) {
        if (!value) {
            v.Null(name);
            return;
        }
        std::string marker;
        if constexpr (PolymorphicField<T>) {
            // Only a value of another type than declared carries a marker.
            if (typeid(*value) != typeid(T) || std::is_abstract_v<T>) {
                for (const auto& t : FieldPolymorphicTypes(static_cast<T*>(nullptr)))
                    if (*t.type == typeid(*value)) marker = t.name;
                if (marker.empty()) {
                    v.ReportProblem(name, "holds a type without a marker name; left out");
                    v.Null(name);
                    return;
                }
            }
        }
        if (!v.BeginObject(name, {{}, &marker})) return;
        value->Visit(v);
        v.EndObject();
        return;
    }
    switch (v.Peek(name)) {
        case FieldPresence::Missing:
            return;
        case FieldPresence::Null:
            value.reset();
            v.Null(name);
            return;
        case FieldPresence::Present:
            break;
    }
    std::string marker;
    if (!v.BeginObject(name, {{}, &marker})) return;
    if constexpr (PolymorphicField<T>) {
        if (!marker.empty()) {
            std::unique_ptr<T> created;
            for (const auto& t : FieldPolymorphicTypes(static_cast<T*>(nullptr)))
                if (t.name == marker) created = t.create();
            if (!created) {
                v.ReportProblem({}, "names an unknown type in \"$type\" (" + marker + "); the value is kept");
                v.EndObject();
                return;
            }
            value = std::move(created);
        }
    }
    if (!value) {
        if constexpr (std::is_abstract_v<T>) {
            v.ReportProblem({}, "has no \"$type\" marker; the value is kept");
            v.EndObject();
            return;
        } else {
            value = std::make_unique<T>();
        }
    }
    value->Visit(v);
    v.EndObject();
}

// --- references to objects and components inside a template or scene

template <typename T>
constexpr std::string_view ReferenceTargetName() {
    if constexpr (std::is_same_v<T, GameObject>)
        return "GameObject";
    else if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return "Component";
}

template <typename T>
void VisitValue(FieldVisitor& v, std::string_view name, Ref<T>& ref) {
    ReferenceSlot slot;
    slot.ref = &ref;
    slot.targetType = ReferenceTargetName<T>();
    slot.get = [](const void* r) -> Object* {
        T* target = static_cast<const Ref<T>*>(r)->Get();
        if constexpr (std::is_base_of_v<Object, T>)
            return target;
        else
            return dynamic_cast<Object*>(target);
    };
    slot.assign = [](void* r, GameObject* target) -> bool {
        auto& typed = *static_cast<Ref<T>*>(r);
        if (!target) {
            typed.Reset();
            return true;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            typed = target;
            return true;
        } else {
            T* component = target->template GetComponent<T>();
            if (!component) return false;
            typed = component;
            return true;
        }
    };
    v.Reference(name, slot);
}

template <typename T>
void FieldVisitor::Field(std::string_view name, T& value) {
    VisitValue(*this, name, value);
}

}  // namespace Engine
