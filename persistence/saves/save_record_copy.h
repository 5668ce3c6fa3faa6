#pragma once
#include <memory>
#include <string>

#include "engine/datetime/time_zone.h"
#include "persistence/saves/save_component.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_keys.h"
#include "persistence/saves/save_value_reader.h"
#include "persistence/saves/save_value_writer.h"

namespace Thornvale::Saves {

// A deep copy of a record made from its field description: written as the save document holds it
// and read back into a new record. For Serialize of records whose members cannot simply be copied
// (owned polymorphic values); the copy shares nothing with the original, as the worker needs.
// Throws SaveError for a record that could not be saved either.
template <SaveDataType T>
std::shared_ptr<T> CopySaveRecord(T& record) {
    SaveValueWriter writer(kAllowedSaveTypeMarkers);
    record.Visit(writer);
    const SaveValue value = writer.Take();
    auto copy = std::make_shared<T>();
    // Dates are UTC after the trip; the zone only matters for text documents.
    SaveValueReader reader(value, std::string(T::kSaveKey), Engine::TimeZone::Utc(), kAllowedSaveTypeMarkers);
    copy->Visit(reader);
    if (reader.failed()) throw SaveError(reader.error());
    return copy;
}

}  // namespace Thornvale::Saves
