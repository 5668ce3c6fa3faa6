#pragma once
// A record as its part of the save document holds it, on one line of JSON: what a test compares
// when a component's way of handing its record over changes but the document must not.
#include <string>

#include "engine/datetime/time_zone.h"
#include "persistence/saves/save_keys.h"
#include "persistence/saves/save_value_json.h"
#include "persistence/saves/save_value_writer.h"

namespace TestSupport {

template <typename T>
std::string RecordJson(T& record) {
    Thornvale::Saves::SaveValueWriter writer(Thornvale::Saves::kAllowedSaveTypeMarkers);
    record.Visit(writer);
    return Thornvale::Saves::SaveValueJson::Dump(writer.Take(), Engine::TimeZone::Utc(), -1);
}

}  // namespace TestSupport
