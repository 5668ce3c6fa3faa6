#pragma once
#include <string>
#include <string_view>

#include "engine/datetime/time_zone.h"
#include "persistence/saves/save_value.h"

namespace Thornvale::Saves {

// The save document as JSON text: the plain-text form old or hand-made save files hold, and the
// readable dumps of development builds.
class SaveValueJson {
public:
    // Parses one JSON object. Integers become int32 when they fit, else int64; texts in ISO 8601
    // date-time form ("2024-03-07T09:05:00Z") become dates. Throws SaveError for text that is no
    // JSON object or nests deeper than the BSON codec allows.
    static SaveValue Parse(std::string_view utf8, const Engine::TimeZone& zone);

    // Indented text (indent < 0: one line); dates as ISO 8601 texts.
    static std::string Dump(const SaveValue& value, const Engine::TimeZone& zone, int indent = 2);
};

}  // namespace Thornvale::Saves
