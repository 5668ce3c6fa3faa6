#pragma once
#include <span>
#include <string>
#include <string_view>

#include "persistence/saves/save_field_writer.h"
#include "persistence/saves/save_value.h"

namespace Thornvale::Saves {

// Writes a record's visited fields as a SaveValue object, by the rules of SaveFieldWriter. Null
// members are left out of objects and written as null in lists and maps. A record is written whole
// or not at all, and never in a form that cannot be read back.
class SaveValueWriter final : public SaveFieldWriter<SaveValueWriter, SaveValue*> {
public:
    // Polymorphic values may carry only the allowed markers.
    explicit SaveValueWriter(std::span<const std::string_view> allowedTypeMarkers = {});
    ~SaveValueWriter() override;

    // The object written so far; the writer is empty afterwards.
    SaveValue Take();

private:
    friend class Engine::FieldWriter<SaveValueWriter, SaveValue*>;
    friend class SaveFieldWriter<SaveValueWriter, SaveValue*>;

    SaveValue& Put(std::string_view name, SaveValue value);
    SaveValue* Open(std::string_view name, Engine::WriterFrameKind kind, const std::string* typeMarker);
    void Close(SaveValue*) {}
    void PutNull(std::string_view name) { Put(name, SaveValue::Null()); }
    void PutBool(std::string_view name, bool value) { Put(name, SaveValue::Bool(value)); }
    void PutInt32(std::string_view name, int32_t value) { Put(name, SaveValue::Int32(value)); }
    void PutInt64(std::string_view name, int64_t value) { Put(name, SaveValue::Int64(value)); }
    void PutDouble(std::string_view name, double value) { Put(name, SaveValue::Double(value)); }
    void PutDate(std::string_view name, Engine::DateTime value) { Put(name, SaveValue::Date(value)); }
    void PutString(std::string_view name, std::string_view text) {
        Put(name, SaveValue::String(std::string(text)));
    }

    SaveValue root_;
};

}  // namespace Thornvale::Saves
