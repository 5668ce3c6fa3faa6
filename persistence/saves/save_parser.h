#pragma once
#include <memory>

#include "engine/core/clock.h"
#include "engine/datetime/time_zone.h"
#include "engine/io/file_system.h"
#include "persistence/saves/save_model.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/saves/save_value.h"
#include "persistence/saves/serialization_version.h"

namespace Thornvale::Saves {

// Turns the in-memory save into the save document and back.
class ISaveParser {
public:
    virtual ~ISaveParser() = default;
    // "header" first, then one member per record whose class has a key, in the model's order.
    // Safe on a worker thread. Throws SaveError for a record that cannot be written.
    virtual SaveValue ToJson(const SaveModel& model) const = 0;
    // The same document as the save file's BSON, the bytes of BsonCodec::Write(ToJson(model),
    // zone); writes straight from the records where it can. Safe on a worker thread. Throws
    // SaveError like ToJson and the codec.
    virtual Engine::Bytes ToBson(const SaveModel& model, const Engine::TimeZone& zone) const = 0;
    // The model of a document, or null for none. Throws SaveError for a document it cannot take.
    virtual std::shared_ptr<SaveModel> FromJson(const SaveValue* json) const = 0;
};

// The save document's rules: records under their catalogue keys, members in visit order, null
// members left out, enums by name, map keys as text, "$type" only on polymorphic members and only
// for the allowed types. Reading ignores unknown keys and members, keeps constructor values for
// missing ones, and refuses values of the wrong shape.
class SaveParser final : public ISaveParser {
public:
    static constexpr const char* HeaderKey = "header";

    // `clock` stamps documents that arrive without a header; `zone` reads local dates of text
    // documents. The catalogue must not change afterwards.
    SaveParser(std::shared_ptr<const SaveTypeCatalogue> catalogue, SerializationVersion versions,
               std::shared_ptr<const Engine::IClock> clock, Engine::TimeZone zone);

    SaveValue ToJson(const SaveModel& model) const override;
    Engine::Bytes ToBson(const SaveModel& model, const Engine::TimeZone& zone) const override;
    std::shared_ptr<SaveModel> FromJson(const SaveValue* json) const override;

private:
    SerializationHeader ReadHeader(const SaveValue& value) const;

    std::shared_ptr<const SaveTypeCatalogue> catalogue_;
    SerializationVersion versions_;
    std::shared_ptr<const Engine::IClock> clock_;
    Engine::TimeZone zone_;
};

}  // namespace Thornvale::Saves
