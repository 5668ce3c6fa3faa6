#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "persistence/saves/bson_builder.h"
#include "persistence/saves/save_field_writer.h"

namespace Thornvale::Saves {

// What a SaveBsonWriter frame holds: where the open body begins in the builder, for
// BsonBuilder::Close, and in a list the number of the next element.
struct SaveBsonFrame {
    size_t start = 0;
    size_t nextIndex = 0;
};

// Writes a record's visited fields straight as BSON, by the rules of SaveFieldWriter followed by
// BsonCodec::Write and to the same bytes as SaveValueWriter and the codec, without the document tree
// in between: member names go from the field description to the file, list elements are numbered on
// the fly. The record's own Begin/End pair is the caller's; the writer starts inside an open object
// of `out`. Throws SaveError where SaveValueWriter or the codec would (references, forbidden
// markers, NUL in a name, nesting beyond BsonCodec::kMaxDepth); a record is written whole or the
// save fails.
class SaveBsonWriter final : public SaveFieldWriter<SaveBsonWriter, SaveBsonFrame> {
public:
    // `depth` is the nesting of the object `out` has open (the file's root document is 0).
    SaveBsonWriter(BsonBuilder& out, int depth, std::span<const std::string_view> allowedTypeMarkers = {});
    ~SaveBsonWriter() override;

private:
    friend class Engine::FieldWriter<SaveBsonWriter, SaveBsonFrame>;
    friend class SaveFieldWriter<SaveBsonWriter, SaveBsonFrame>;

    // The element's name: the field's own, or the next index inside a list.
    std::string_view NameOf(std::string_view name) {
        Frame& f = Top();
        if (f.kind != Engine::WriterFrameKind::List) return name;
        return BsonBuilder::IndexName(f.node.nextIndex++, index_);
    }
    SaveBsonFrame Open(std::string_view name, Engine::WriterFrameKind kind, const std::string* typeMarker);
    void Close(SaveBsonFrame& frame) { out_.Close(frame.start); }
    void PutNull(std::string_view name) { out_.Null(NameOf(name)); }
    void PutBool(std::string_view name, bool value) { out_.Bool(NameOf(name), value); }
    void PutInt32(std::string_view name, int32_t value) { out_.Int32(NameOf(name), value); }
    void PutInt64(std::string_view name, int64_t value) { out_.Int64(NameOf(name), value); }
    void PutDouble(std::string_view name, double value) { out_.Double(NameOf(name), value); }
    void PutDate(std::string_view name, Engine::DateTime value) { out_.Date(NameOf(name), value); }
    void PutString(std::string_view name, std::string_view text) { out_.String(NameOf(name), text); }

    BsonBuilder& out_;
    int baseDepth_;
    char index_[BsonBuilder::kIndexChars];
};

}  // namespace Thornvale::Saves
