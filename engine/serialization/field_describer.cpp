/*
 * Records a visited object as a flat list of lines with depth, name, type and value, which ToText
 * prints as an indented outline. It acts as a visitor that never changes the values it is shown. A
 * stack of levels supplies the depth and the list indices: each begin call first adds its own line
 * at the parent's depth and then pushes a level, and each end call pops it, so the two must be
 * paired.
 */
#include "engine/serialization/field_describer.h"

#include <fmt/format.h>

#include "engine/core/transform.h"

namespace Engine {

namespace {
// A tag's name replaces the basic type. A date-time passed as a tagged int64 shows as "DateTime",
// with its ticks as the value.
std::string Typed(const char* kind, const ValueTag* tag) {
    return tag ? std::string(tag->name) : kind;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}
}  // namespace

FieldDescriber::FieldDescriber(std::function<std::string(const Object&)> referenceName)
    : referenceName_(std::move(referenceName)) {
    // The base level for top-level fields. It has to stay, since NameOf reads the top of the
    // stack; one end call too many would empty it.
    levels_.push_back({false});
}

FieldDescriber::~FieldDescriber() = default;

// Inside a list the given name is ignored and the next index is used: [0], [1] and so on. Every
// call uses up an index, so it may run just once per entry.
std::string FieldDescriber::NameOf(std::string_view name) {
    Level& level = levels_.back();
    if (level.isList) return "[" + std::to_string(level.next++) + "]";
    return std::string(name);
}

void FieldDescriber::Add(std::string_view name, std::string type, std::string value) {
    FieldDescription d;
    // The base level does not count: with only that on the stack the depth is 0, and inside one
    // object it is 1.
    d.depth = static_cast<int>(levels_.size()) - 1;
    d.name = NameOf(name);
    d.type = std::move(type);
    d.value = std::move(value);
    fields_.push_back(std::move(d));
}

std::string FieldDescriber::ToText() const {
    std::string out;
    for (const FieldDescription& f : fields_) {
        // Two spaces per depth, so a Vector2 named "pos" prints "pos: Vector2" and below it "  x:
        // float = 1.5".
        out.append(static_cast<size_t>(f.depth) * 2, ' ');
        out += f.name + ": " + f.type;
        // Objects have no value and end after the type. An empty string still shows, because its
        // quotes make the value non-empty.
        if (!f.value.empty()) out += " = " + f.value;
        out += '\n';
    }
    return out;
}

void FieldDescriber::Bool(std::string_view name, bool& value) {
    Add(name, "bool", value ? "true" : "false");
}
void FieldDescriber::Int32(std::string_view name, int32_t& value, const ValueTag* tag) {
    Add(name, Typed("int32", tag), std::to_string(value));
}
void FieldDescriber::Int64(std::string_view name, int64_t& value, const ValueTag* tag) {
    Add(name, Typed("int64", tag), std::to_string(value));
}
void FieldDescriber::UInt8(std::string_view name, uint8_t& value, const ValueTag* tag) {
    Add(name, Typed("uint8", tag), std::to_string(value));
}
void FieldDescriber::UInt32(std::string_view name, uint32_t& value, const ValueTag* tag) {
    Add(name, Typed("uint32", tag), std::to_string(value));
}
void FieldDescriber::Float(std::string_view name, float& value, const ValueTag* tag) {
    Add(name, Typed("float", tag), fmt::format("{}", value));
}
void FieldDescriber::Double(std::string_view name, double& value, const ValueTag* tag) {
    Add(name, Typed("double", tag), fmt::format("{}", value));
}
void FieldDescriber::String(std::string_view name, std::string& value, const ValueTag* tag) {
    Add(name, Typed("string", tag), Quoted(value));
}

// A number without an entry in the names is shown as the number itself.
void FieldDescriber::Enum(std::string_view name, int64_t& value, const EnumNames& names) {
    const EnumEntry* e = names.FindValue(value);
    Add(name, "enum " + std::string(names.typeName), e ? std::string(e->name) : std::to_string(value));
}

void FieldDescriber::Reference(std::string_view name, const ReferenceSlot& slot) {
    const Object* target = slot.Get();
    std::string text = "null";
    if (target) {
        // The caller's naming function takes precedence over the built-in names and is never
        // called for null.
        if (referenceName_) {
            text = referenceName_(*target);
        } else if (const auto* go = dynamic_cast<const GameObject*>(target)) {
            text = go->transform().GetPath();
        } else if (const auto* c = dynamic_cast<const Component*>(target)) {
            // A component shows the path of its object, so the type in "Ref<...>" is what tells
            // the two apart.
            text = c->transform().GetPath();
        } else {
            text = target->name();
        }
    }
    Add(name, "Ref<" + std::string(slot.targetType) + ">", text);
}

// Always present, so that visiting code which asks first still goes on to show the field.
FieldPresence FieldDescriber::Peek(std::string_view) {
    return FieldPresence::Present;
}

void FieldDescriber::Null(std::string_view name) {
    Add(name, "null", "null");
}

bool FieldDescriber::BeginObject(std::string_view name, const ObjectInfo& info) {
    std::string type = "object";
    // A non-empty type marker wins over the declared type name; with neither, the type reads
    // "object".
    if (info.typeMarker && !info.typeMarker->empty())
        type = *info.typeMarker;
    else if (!info.typeName.empty())
        type = std::string(info.typeName);
    Add(name, std::move(type), {});
    levels_.push_back({false});
    return true;
}

void FieldDescriber::EndObject() {
    levels_.pop_back();
}

bool FieldDescriber::BeginList(std::string_view name, size_t& count) {
    // Added before the push, so the list's line takes its name from the enclosing level and does
    // not use up its own index 0.
    Add(name, "list", fmt::format("{} items", count));
    levels_.push_back({true});
    return true;
}

void FieldDescriber::EndList() {
    levels_.pop_back();
}

bool FieldDescriber::BeginMap(std::string_view name, std::vector<std::string>& keys) {
    Add(name, "map", fmt::format("{} entries", keys.size()));
    // Not a list level: entries keep the names they are visited with, which are the map's keys.
    levels_.push_back({false});
    return true;
}

void FieldDescriber::EndMap() {
    levels_.pop_back();
}

// Ignored, as nothing is read from a document here.
void FieldDescriber::ReportProblem(std::string_view, std::string_view) {}

}  // namespace Engine
