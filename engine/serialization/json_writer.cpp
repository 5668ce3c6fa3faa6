#include "engine/serialization/json_writer.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "engine/log/log.h"
#include "engine/serialization/json_text.h"

namespace Engine {

namespace {
// A float goes out as the shortest decimal that reads back to the same float, so 0.1f is
// written as 0.1 and not as the double 0.10000000149011612.
double ShortestDouble(float f) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), f);
    double d = f;
    std::from_chars(text, written.ptr, d);
    return d;
}
}  // namespace

JsonWriter::JsonWriter(JsonWriterOptions options)
    : FieldWriter(nullptr), options_(std::move(options)), root_(std::make_unique<Json>(Json::object())) {
    Restart(root_.get());
}

JsonWriter::~JsonWriter() = default;

std::string JsonWriter::Dump(int indent) const {
    return DumpJson(*root_, indent);
}

Json& JsonWriter::Slot(std::string_view name) {
    Frame& f = Top();
    if (f.kind == WriterFrameKind::List) {
        f.node->push_back(nullptr);
        return f.node->back();
    }
    return (*f.node)[std::string(name)];
}

void JsonWriter::Put(std::string_view name, Json value) {
    Slot(name) = std::move(value);
}

void JsonWriter::PutNull(std::string_view name) {
    Put(name, nullptr);
}

Json* JsonWriter::Open(std::string_view name, WriterFrameKind kind, const std::string* typeMarker) {
    Json& slot = Slot(name);
    slot = kind == WriterFrameKind::List ? Json::array() : Json::object();
    if (typeMarker) slot["$type"] = *typeMarker;
    return &slot;
}

void JsonWriter::ReportProblem(std::string_view name, std::string_view problem) {
    if (options_.context.empty())
        Log::Warning("[Fields] '{}' {}", name, problem);
    else
        Log::Warning("[Fields] {}: '{}' {}", options_.context, name, problem);
}

void JsonWriter::Bool(std::string_view name, bool& value) {
    Put(name, value);
}
void JsonWriter::Int32(std::string_view name, int32_t& value, const ValueTag*) {
    Put(name, value);
}
void JsonWriter::Int64(std::string_view name, int64_t& value, const ValueTag*) {
    Put(name, value);
}
void JsonWriter::UInt8(std::string_view name, uint8_t& value, const ValueTag*) {
    Put(name, value);
}
void JsonWriter::UInt32(std::string_view name, uint32_t& value, const ValueTag*) {
    Put(name, value);
}

void JsonWriter::Float(std::string_view name, float& value, const ValueTag*) {
    if (!std::isfinite(value)) {
        // JSON has no spelling for these; the member is left out and the reader keeps its default.
        ReportProblem(name, "is not a finite number; left out");
        Null(name);
        return;
    }
    Put(name, ShortestDouble(value));
}

void JsonWriter::Double(std::string_view name, double& value, const ValueTag*) {
    if (!std::isfinite(value)) {
        ReportProblem(name, "is not a finite number; left out");
        Null(name);
        return;
    }
    Put(name, value);
}

void JsonWriter::String(std::string_view name, std::string& value, const ValueTag*) {
    Put(name, value);
}

void JsonWriter::Enum(std::string_view name, int64_t& value, const EnumNames& names) {
    if (const EnumEntry* e = names.FindValue(value))
        Put(name, std::string(e->name));
    else
        Put(name, value);  // an unnamed value keeps its number, which readers accept
}

void JsonWriter::Reference(std::string_view name, const ReferenceSlot& slot) {
    const Object* target = slot.Get();
    if (!target) {
        Null(name);
        return;
    }
    std::optional<std::string> path;
    if (options_.referencePath) path = options_.referencePath(*target);
    if (!path) {
        ReportProblem(name, "points at '" + target->name() + "', which is outside the document; left out");
        Null(name);
        return;
    }
    Put(name, *path);
}

std::string WriteJsonText(const std::function<void(FieldVisitor&)>& visit, int indent,
                          JsonWriterOptions options) {
    JsonWriter writer(std::move(options));
    visit(writer);
    return writer.Dump(indent);
}

}  // namespace Engine
