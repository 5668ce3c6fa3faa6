#include "persistence/saves/save_bson_writer.h"

#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

SaveBsonWriter::SaveBsonWriter(BsonBuilder& out, int depth,
                               std::span<const std::string_view> allowedTypeMarkers)
    // The bottom frame is the caller's object; it is never closed here.
    : SaveFieldWriter(SaveBsonFrame{}, allowedTypeMarkers, 8), out_(out), baseDepth_(depth) {}

SaveBsonWriter::~SaveBsonWriter() = default;

SaveBsonFrame SaveBsonWriter::Open(std::string_view name, Engine::WriterFrameKind kind,
                                   const std::string* typeMarker) {
    RefuseForbiddenMarker(name, typeMarker);
    // The tree codec refuses a body nested deeper than kMaxDepth; so does this one.
    if (baseDepth_ + static_cast<int>(Depth()) > BsonCodec::kMaxDepth)
        throw SaveError("the save document is nested too deeply");
    out_.Name(kind == Engine::WriterFrameKind::List ? BsonBuilder::kArray : BsonBuilder::kDocument,
              NameOf(name));
    SaveBsonFrame frame{out_.Open(), 0};
    if (typeMarker) out_.String("$type", *typeMarker);
    return frame;
}

}  // namespace Thornvale::Saves
