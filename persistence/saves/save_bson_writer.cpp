#include "persistence/saves/save_bson_writer.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

#include "engine/log/check.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

SaveBsonWriter::SaveBsonWriter(BsonBuilder& out, int depth,
                               std::span<const std::string_view> allowedTypeMarkers)
    : out_(out), baseDepth_(depth), allowedTypeMarkers_(allowedTypeMarkers) {
    frames_.reserve(8);
    frames_.push_back({0, FrameKind::Object, 0});  // the caller's object; never closed here
}

SaveBsonWriter::~SaveBsonWriter() = default;

void SaveBsonWriter::Open(std::string_view name, uint8_t type, FrameKind kind) {
    // The tree codec refuses a body nested deeper than kMaxDepth; so does this one.
    if (baseDepth_ + static_cast<int>(frames_.size()) > BsonCodec::kMaxDepth)
        throw SaveError("the save document is nested too deeply");
    out_.Name(type, NameOf(name));
    frames_.push_back({out_.Open(), kind, 0});
}

void SaveBsonWriter::Close() {
    ENGINE_CHECK(frames_.size() > 1);
    out_.Close(frames_.back().start);
    frames_.pop_back();
}

void SaveBsonWriter::Bool(std::string_view name, bool& value) {
    out_.Bool(NameOf(name), value);
}

void SaveBsonWriter::Int32(std::string_view name, int32_t& value, const Engine::ValueTag*) {
    out_.Int32(NameOf(name), value);
}

void SaveBsonWriter::Int64(std::string_view name, int64_t& value, const Engine::ValueTag* tag) {
    if (Engine::IsDateTimeTag(tag)) {
        out_.Date(NameOf(name), Engine::DateTime(value, Engine::DateTimeKindOf(tag)));
        return;
    }
    out_.Int64(NameOf(name), value);
}

void SaveBsonWriter::UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag*) {
    out_.Int32(NameOf(name), value);
}

void SaveBsonWriter::UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag*) {
    // Beyond int32: stored as a 64-bit integer, so every unsigned value fits.
    out_.Int64(NameOf(name), value);
}

void SaveBsonWriter::Float(std::string_view name, float& value, const Engine::ValueTag*) {
    out_.Double(NameOf(name), static_cast<double>(value));
}

void SaveBsonWriter::Double(std::string_view name, double& value, const Engine::ValueTag*) {
    out_.Double(NameOf(name), value);
}

void SaveBsonWriter::String(std::string_view name, std::string& value, const Engine::ValueTag*) {
    out_.String(NameOf(name), value);
}

void SaveBsonWriter::Enum(std::string_view name, int64_t& value, const Engine::EnumNames& names) {
    if (const Engine::EnumEntry* entry = names.FindValue(value)) {
        out_.String(NameOf(name), entry->name);
        return;
    }
    // A value without a name is kept as its number, so it reads back unchanged.
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        out_.Int32(NameOf(name), static_cast<int32_t>(value));
    else
        out_.Int64(NameOf(name), value);
}

void SaveBsonWriter::Reference(std::string_view name, const Engine::ReferenceSlot&) {
    throw SaveError(fmt::format("\"{}\" is an object reference; saves hold plain data only", name));
}

Engine::FieldPresence SaveBsonWriter::Peek(std::string_view) {
    return Engine::FieldPresence::Present;
}

void SaveBsonWriter::Null(std::string_view name) {
    if (frames_.back().kind == FrameKind::Object) return;
    out_.Null(NameOf(name));
}

bool SaveBsonWriter::BeginObject(std::string_view name, const Engine::ObjectInfo& info) {
    const bool marked = info.typeMarker && !info.typeMarker->empty();
    if (marked && std::find(allowedTypeMarkers_.begin(), allowedTypeMarkers_.end(), *info.typeMarker) ==
                      allowedTypeMarkers_.end())
        throw SaveError(fmt::format("\"{}\" holds a {}, which saves may not hold", name, *info.typeMarker));
    Open(name, BsonBuilder::kDocument, FrameKind::Object);
    if (marked) out_.String("$type", *info.typeMarker);
    return true;
}

void SaveBsonWriter::EndObject() {
    Close();
}

bool SaveBsonWriter::BeginList(std::string_view name, size_t&) {
    Open(name, BsonBuilder::kArray, FrameKind::List);
    return true;
}

void SaveBsonWriter::EndList() {
    Close();
}

bool SaveBsonWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
    Open(name, BsonBuilder::kDocument, FrameKind::Map);
    return true;
}

void SaveBsonWriter::EndMap() {
    Close();
}

void SaveBsonWriter::ReportProblem(std::string_view name, std::string_view problem) {
    throw SaveError(fmt::format("\"{}\" {}", name, problem));
}

}  // namespace Thornvale::Saves
