#include "persistence/saves/save_value_writer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/log/check.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

SaveValueWriter::SaveValueWriter(std::span<const std::string_view> allowedTypeMarkers)
    : allowedTypeMarkers_(allowedTypeMarkers), root_(SaveValue::Object()) {
    frames_.push_back({&root_, FrameKind::Object});
}

SaveValueWriter::~SaveValueWriter() = default;

SaveValue SaveValueWriter::Take() {
    assert(frames_.size() == 1 && "every Begin needs its End before the value is taken");
    SaveValue out = std::move(root_);
    root_ = SaveValue::Object();
    frames_.assign(1, {&root_, FrameKind::Object});
    return out;
}

SaveValue& SaveValueWriter::Put(std::string_view name, SaveValue value) {
    Frame& f = frames_.back();
    if (f.kind == FrameKind::List) return f.node->Append(std::move(value));
    // Names come from field descriptions and map keys, which never repeat within one object.
    return f.node->AddNew(std::string(name), std::move(value));
}

void SaveValueWriter::Push(std::string_view name, SaveValue value, FrameKind kind) {
    // Siblings are added only after this frame ends, so the pointer stays valid while it is open.
    SaveValue& slot = Put(name, std::move(value));
    frames_.push_back({&slot, kind});
}

void SaveValueWriter::Bool(std::string_view name, bool& value) {
    Put(name, SaveValue::Bool(value));
}

void SaveValueWriter::Int32(std::string_view name, int32_t& value, const Engine::ValueTag*) {
    Put(name, SaveValue::Int32(value));
}

void SaveValueWriter::Int64(std::string_view name, int64_t& value, const Engine::ValueTag* tag) {
    if (Engine::IsDateTimeTag(tag)) {
        Put(name, SaveValue::Date(Engine::DateTime(value, Engine::DateTimeKindOf(tag))));
        return;
    }
    Put(name, SaveValue::Int64(value));
}

void SaveValueWriter::UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag*) {
    Put(name, SaveValue::Int32(value));
}

void SaveValueWriter::UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag*) {
    // Beyond int32: stored as a 64-bit integer, so every unsigned value fits.
    Put(name, SaveValue::Int64(value));
}

void SaveValueWriter::Float(std::string_view name, float& value, const Engine::ValueTag*) {
    Put(name, SaveValue::Double(static_cast<double>(value)));
}

void SaveValueWriter::Double(std::string_view name, double& value, const Engine::ValueTag*) {
    Put(name, SaveValue::Double(value));
}

void SaveValueWriter::String(std::string_view name, std::string& value, const Engine::ValueTag*) {
    Put(name, SaveValue::String(value));
}

void SaveValueWriter::Enum(std::string_view name, int64_t& value, const Engine::EnumNames& names) {
    if (const Engine::EnumEntry* entry = names.FindValue(value)) {
        Put(name, SaveValue::String(std::string(entry->name)));
        return;
    }
    // A value without a name is kept as its number, so it reads back unchanged.
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        Put(name, SaveValue::Int32(static_cast<int32_t>(value)));
    else
        Put(name, SaveValue::Int64(value));
}

void SaveValueWriter::Reference(std::string_view name, const Engine::ReferenceSlot&) {
    throw SaveError(fmt::format("\"{}\" is an object reference; saves hold plain data only", name));
}

Engine::FieldPresence SaveValueWriter::Peek(std::string_view) {
    return Engine::FieldPresence::Present;
}

void SaveValueWriter::Null(std::string_view name) {
    if (frames_.back().kind == FrameKind::Object) return;
    Put(name, SaveValue::Null());
}

bool SaveValueWriter::BeginObject(std::string_view name, const Engine::ObjectInfo& info) {
    if (info.typeMarker && !info.typeMarker->empty() &&
        std::find(allowedTypeMarkers_.begin(), allowedTypeMarkers_.end(), *info.typeMarker) ==
            allowedTypeMarkers_.end())
        throw SaveError(fmt::format("\"{}\" holds a {}, which saves may not hold", name, *info.typeMarker));
    Push(name, SaveValue::Object(), FrameKind::Object);
    if (info.typeMarker && !info.typeMarker->empty())
        frames_.back().node->AddNew("$type", SaveValue::String(*info.typeMarker));
    return true;
}

void SaveValueWriter::EndObject() {
    ENGINE_CHECK(frames_.size() > 1);
    frames_.pop_back();
}

bool SaveValueWriter::BeginList(std::string_view name, size_t&) {
    Push(name, SaveValue::Array(), FrameKind::List);
    return true;
}

void SaveValueWriter::EndList() {
    ENGINE_CHECK(frames_.size() > 1);
    frames_.pop_back();
}

bool SaveValueWriter::BeginMap(std::string_view name, std::vector<std::string>&) {
    Push(name, SaveValue::Object(), FrameKind::Map);
    return true;
}

void SaveValueWriter::EndMap() {
    ENGINE_CHECK(frames_.size() > 1);
    frames_.pop_back();
}

void SaveValueWriter::ReportProblem(std::string_view name, std::string_view problem) {
    throw SaveError(fmt::format("\"{}\" {}", name, problem));
}

}  // namespace Thornvale::Saves
