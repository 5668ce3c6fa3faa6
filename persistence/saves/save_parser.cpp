/*
 * Converts between a SaveModel and its document, either as a SaveValue tree or directly as BSON.
 * The type catalogue links the two sides: writing finds the key from a record's dynamic class,
 * reading finds the class from the key and creates the record. The same visit function then
 * carries the fields in both directions, with a writer or a reader as its visitor. Both writers
 * put the header first, while reading accepts it at any position.
 */
#include "persistence/saves/save_parser.h"

#include <fmt/core.h>

#include <vector>

#include "engine/serialization/date_time_field.h"
#include "persistence/saves/bson_builder.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_bson_writer.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_keys.h"
#include "persistence/saves/save_value_reader.h"
#include "persistence/saves/save_value_writer.h"

namespace Thornvale::Saves {
namespace {

constexpr std::string_view kTypeMarker = "$type";

// The header's members as the document names them.
struct HeaderFields {
    // The value that remains when a header has no saveDate, since reading leaves the fields of
    // missing members alone.
    Engine::DateTime saveDate{0, Engine::DateTimeKind::Utc};
    int32_t serializationVersion = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("saveDate", saveDate);
        v.Field("serializationVersion", serializationVersion);
    }
};

// The key already decides the class of a header or record, so a marker at this level has no role.
// Only the value's own members are searched; nested markers are left to the reader and its list of
// allowed types.
void RefuseMarkerAtRoot(std::string_view key, const SaveValue& value) {
    if (value.Find(kTypeMarker))
        throw SaveError(
            fmt::format("{}: carries a \"$type\" marker, which only polymorphic members may", key));
}

}  // namespace

SaveParser::SaveParser(std::shared_ptr<const SaveTypeCatalogue> catalogue, SerializationVersion versions,
                       std::shared_ptr<const Engine::IClock> clock, Engine::TimeZone zone)
    : catalogue_(std::move(catalogue)),
      versions_(versions),
      clock_(std::move(clock)),
      zone_(std::move(zone)) {}

SaveValue SaveParser::ToJson(const SaveModel& model) const {
    SaveValue document = SaveValue::Object();
    SaveValue header = SaveValue::Object();
    header.Set("saveDate", SaveValue::Date(model.Header().SaveTimestamp()));
    header.Set("serializationVersion", SaveValue::Int32(model.Header().Version()));
    document.Set(HeaderKey, std::move(header));
    for (const auto& record : model.ComponentsList()) {
        // typeid below needs a live object to find the dynamic class, so null records are skipped
        // first.
        if (!record) continue;
        // A record whose class has no key is not part of the document.
        const SaveTypeInfo* info = catalogue_->FindType(typeid(*record));
        if (!info) continue;
        SaveValueWriter writer(kAllowedSaveTypeMarkers);
        info->visit(*record, writer);
        document.Set(info->key, writer.Take());
    }
    return document;
}

// Works in two passes: the first looks up every record's type and stops at a repeated class, the
// second writes. The result must match ToJson byte for byte once encoded, so a change to the
// header, the order or the skipping rules belongs in both methods.
Engine::Bytes SaveParser::ToBson(const SaveModel& model, const Engine::TimeZone& zone) const {
    // Two records of one class share a key, and the document keeps the last in the first one's
    // place: only the tree knows that order, so such a model goes the long way.
    std::vector<const SaveTypeInfo*> infos;
    infos.reserve(model.ComponentsList().size());
    std::vector<bool> seen(catalogue_->types().size());
    for (const auto& record : model.ComponentsList()) {
        // A record whose class has no key is not part of the document.
        const SaveTypeInfo* info = record ? catalogue_->FindType(typeid(*record)) : nullptr;
        // Null entries are stored too, so that infos[i] and ComponentsList()[i] still mean the
        // same record in the second pass.
        infos.push_back(info);
        if (!info) continue;
        // The distance from the start of the catalogue's array is the type's index, so the third
        // entry gives 2. This holds only while FindType returns pointers into types() itself.
        const size_t at = static_cast<size_t>(info - catalogue_->types().data());
        if (seen[at]) return BsonCodec::Write(ToJson(model), zone);
        seen[at] = true;
    }

    // About what the game's records take, so the buffer seldom grows.
    constexpr size_t kExpectedBytes = 32 * 1024;
    BsonBuilder out(zone, kExpectedBytes);
    // A BSON document begins with its own length, known only when its content is complete. Each
    // opened document therefore needs its Close, inner ones first and the root last.
    const size_t root = out.Open();
    const size_t header = out.OpenDocument(HeaderKey);
    out.Date("saveDate", model.Header().SaveTimestamp());
    out.Int32("serializationVersion", model.Header().Version());
    out.Close(header);
    for (size_t i = 0; i < infos.size(); ++i) {
        const SaveTypeInfo* info = infos[i];
        if (!info) continue;
        const size_t body = out.OpenDocument(info->key);
        SaveBsonWriter writer(out, 1, kAllowedSaveTypeMarkers);
        info->visit(*model.ComponentsList()[i], writer);
        out.Close(body);
    }
    out.Close(root);
    return out.Take();
}

SerializationHeader SaveParser::ReadHeader(const SaveValue& value) const {
    if (!value.IsObject())
        throw SaveError(fmt::format("header: expected object, found {}", value.Describe()));
    RefuseMarkerAtRoot(HeaderKey, value);
    HeaderFields fields;
    // Set before reading, so a header without a version counts as current and not as version 0.
    // With current version 7, a missing member gives 7, while a stored 8 stays 8 and makes
    // CameFromNewBuild() true.
    fields.serializationVersion = versions_.CurrentVersion();
    // The empty list allows no polymorphic types inside the header.
    SaveValueReader reader(value, HeaderKey, zone_, {});
    fields.Visit(reader);
    if (reader.failed()) throw SaveError(reader.error());
    SerializationHeader header(fields.saveDate, versions_.CurrentVersion());
    header.version_ = fields.serializationVersion;
    return header;
}

// Null input gives a null model, not an error. Records are kept in document order, and the first
// bad one throws, so no partly read model is returned.
std::shared_ptr<SaveModel> SaveParser::FromJson(const SaveValue* json) const {
    if (!json) return nullptr;
    if (!json->IsObject())
        throw SaveError(fmt::format("The save document is no object but {}", json->Describe()));
    std::optional<SerializationHeader> header;
    SaveModel::Components records;
    for (const auto& [key, value] : json->members()) {
        if (key == HeaderKey) {
            header = ReadHeader(value);
            continue;
        }
        const SaveTypeInfo* info = catalogue_->FindKey(key);
        // Unknown keys are skipped before the shape checks, so even a null under such a key is
        // accepted.
        if (!info) continue;
        if (value.IsNull())
            throw SaveError(fmt::format("Type {} is not {}!", info->typeName, "ISaveComponent"));
        if (!value.IsObject())
            throw SaveError(fmt::format("{}: expected object, found {}", key, value.Describe()));
        RefuseMarkerAtRoot(key, value);
        std::shared_ptr<ISaveComponent> record = info->create();
        SaveValueReader reader(value, key, zone_, kAllowedSaveTypeMarkers);
        info->visit(*record, reader);
        // The reader keeps its failure instead of throwing it from visit; without this check a
        // half-filled record would enter the model.
        if (reader.failed()) throw SaveError(reader.error());
        records.push_back(std::move(record));
    }
    if (!header)
        header.emplace(Engine::DateTime(clock_->UtcNowTicks(), Engine::DateTimeKind::Utc),
                       versions_.CurrentVersion());
    return std::make_shared<SaveModel>(*header, std::move(records), versions_.CurrentVersion());
}

}  // namespace Thornvale::Saves
