#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "engine/serialization/field_writer.h"
#include "engine/serialization/json.h"

namespace Engine {

// How a JsonWriter names what references point at.
struct JsonWriterOptions {
    // The path of a referenced object within the document; nullopt when it lies outside it
    // (the reference is then left out, with a warning). Without a function references are left out.
    std::function<std::optional<std::string>(const Object& target)> referencePath;
    // Names the document in warnings; may be empty. The text must outlive the writer.
    std::string_view context;
};

// Writes visited fields as a JSON object, members in visit order.
class JsonWriter final : public FieldWriter<JsonWriter, Json*> {
public:
    explicit JsonWriter(JsonWriterOptions options = {});
    ~JsonWriter() override;

    const Json& document() const { return *root_; }
    // Text of the document (indent < 0: one line).
    std::string Dump(int indent = 2) const;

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
    void ReportProblem(std::string_view name, std::string_view problem) override;

private:
    friend class FieldWriter<JsonWriter, Json*>;

    // Where the next value goes: a new member of an object or map, or the end of a list.
    Json& Slot(std::string_view name);
    void Put(std::string_view name, Json value);
    Json* Open(std::string_view name, WriterFrameKind kind, const std::string* typeMarker);
    void Close(Json*) {}
    void PutNull(std::string_view name);

    JsonWriterOptions options_;
    std::unique_ptr<Json> root_;
};

// Writes a visited object as JSON text.
std::string WriteJsonText(const std::function<void(FieldVisitor&)>& visit, int indent = 2,
                          JsonWriterOptions options = {});

template <FieldObject T>
std::string WriteJsonText(T& object, int indent = 2) {
    return WriteJsonText([&](FieldVisitor& v) { object.Visit(v); }, indent);
}

}  // namespace Engine
