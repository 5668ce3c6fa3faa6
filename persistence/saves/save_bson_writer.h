#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/bson_builder.h"

namespace Thornvale::Saves {

// Writes a record's visited fields straight as BSON, by the rules of SaveValueWriter followed by
// BsonCodec::Write and to the same bytes, without the document tree in between: member names go
// from the field description to the file, list elements are numbered on the fly. The record's own
// Begin/End pair is the caller's; the writer starts inside an open object of `out`. Throws
// SaveError where SaveValueWriter or the codec would (references, forbidden markers, NUL in a
// name, nesting beyond BsonCodec::kMaxDepth); a record is written whole or the save fails.
class SaveBsonWriter final : public Engine::FieldVisitor {
public:
    // `depth` is the nesting of the object `out` has open (the file's root document is 0).
    SaveBsonWriter(BsonBuilder& out, int depth, std::span<const std::string_view> allowedTypeMarkers = {});
    ~SaveBsonWriter() override;

    bool IsReading() const override { return false; }
    void Bool(std::string_view name, bool& value) override;
    void Int32(std::string_view name, int32_t& value, const Engine::ValueTag* tag) override;
    void Int64(std::string_view name, int64_t& value, const Engine::ValueTag* tag) override;
    void UInt8(std::string_view name, uint8_t& value, const Engine::ValueTag* tag) override;
    void UInt32(std::string_view name, uint32_t& value, const Engine::ValueTag* tag) override;
    void Float(std::string_view name, float& value, const Engine::ValueTag* tag) override;
    void Double(std::string_view name, double& value, const Engine::ValueTag* tag) override;
    void String(std::string_view name, std::string& value, const Engine::ValueTag* tag) override;
    void Enum(std::string_view name, int64_t& value, const Engine::EnumNames& names) override;
    void Reference(std::string_view name, const Engine::ReferenceSlot& slot) override;
    Engine::FieldPresence Peek(std::string_view name) override;
    void Null(std::string_view name) override;
    bool BeginObject(std::string_view name, const Engine::ObjectInfo& info) override;
    void EndObject() override;
    bool BeginList(std::string_view name, size_t& count) override;
    void EndList() override;
    bool BeginMap(std::string_view name, std::vector<std::string>& keys) override;
    void EndMap() override;
    void ReportProblem(std::string_view name, std::string_view problem) override;

private:
    enum class FrameKind { Object, List, Map };
    struct Frame {
        size_t start;  // where the open body begins in `out_`, for BsonBuilder::Close
        FrameKind kind;
        size_t nextIndex;  // lists: the number of the next element
    };
    // The element's name: the field's own, or the next index inside a list.
    std::string_view NameOf(std::string_view name) {
        Frame& f = frames_.back();
        if (f.kind != FrameKind::List) return name;
        return BsonBuilder::IndexName(f.nextIndex++, index_);
    }
    void Open(std::string_view name, uint8_t type, FrameKind kind);
    void Close();

    BsonBuilder& out_;
    int baseDepth_;
    std::span<const std::string_view> allowedTypeMarkers_;
    std::vector<Frame> frames_;
    char index_[BsonBuilder::kIndexChars];
};

}  // namespace Thornvale::Saves
