#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Engine {

// One line of a debug view: a field's name, its declared type and its value as text.
struct FieldDescription {
    int depth = 0;  // nesting level, 0 for the type's own fields
    std::string name;
    std::string type;  // "int32", "float", "enum Color", "Vector3", "list", "Ref<Health>", a tag's name...
    std::string
        value;  // the count for lists and maps, empty for objects (their fields follow one level deeper)
};

// Lists visited fields for debug views (the field inspector, logs of a component's state).
class FieldDescriber final : public FieldVisitor {
public:
    // Names referenced objects; the object's path in its scene when empty.
    explicit FieldDescriber(std::function<std::string(const Object&)> referenceName = {});
    ~FieldDescriber() override;

    const std::vector<FieldDescription>& fields() const { return fields_; }
    // "name: type = value" lines, indented two spaces per level.
    std::string ToText() const;

    bool IsReading() const override { return false; }
    void Bool(std::string_view name, bool& value) override;
    void Int32(std::string_view name, int32_t& value, const ValueTag* tag) override;
    void Int64(std::string_view name, int64_t& value, const ValueTag* tag) override;
    void UInt8(std::string_view name, uint8_t& value, const ValueTag* tag) override;
    void UInt32(std::string_view name, uint32_t& value, const ValueTag* tag) override;
    void Float(std::string_view name, float& value, const ValueTag* tag) override;
    void Double(std::string_view name, double& value, const ValueTag* tag) override;
    void String(std::string_view name, std::string& value, const ValueTag* tag) override;
    void Enum(std::string_view name, int64_t& value, const EnumNames& names) override;
    void Reference(std::string_view name, const ReferenceSlot& slot) override;
    FieldPresence Peek(std::string_view name) override;
    void Null(std::string_view name) override;
    bool BeginObject(std::string_view name, const ObjectInfo& info) override;
    void EndObject() override;
    bool BeginList(std::string_view name, size_t& count) override;
    void EndList() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;
    void ReportProblem(std::string_view name, std::string_view problem) override;

private:
    struct Level {
        bool isList;
        size_t next = 0;
    };
    void Add(std::string_view name, std::string type, std::string value);
    std::string NameOf(std::string_view name);

    std::function<std::string(const Object&)> referenceName_;
    std::vector<FieldDescription> fields_;
    std::vector<Level> levels_;
};

// The fields of a visited object as debug text.
template <FieldObject T>
std::string DescribeFields(T& object) {
    FieldDescriber describer;
    object.Visit(describer);
    return describer.ToText();
}

}  // namespace Engine
