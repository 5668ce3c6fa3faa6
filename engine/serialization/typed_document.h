#pragma once
// Assets of several kinds name their kind in a "$type" member; the kind's own fields are the rest.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"

namespace Engine {

// The document's "$type" text, when it is an object that has one.
inline std::optional<std::string> TypeMarker(const Json& document) {
    if (!document.is_object()) return std::nullopt;
    const auto marker = document.find("$type");
    if (marker == document.end() || !marker->is_string()) return std::nullopt;
    return marker->get<std::string>();
}

// Reads the document's fields into `object`, the "$type" marker counting as already read.
// `context` names the document in warnings and must outlive the call.
template <typename T>
void ReadTypedMembers(const Json& document, std::string_view context, T& object) {
    static constexpr std::array<std::string_view, 1> kMarker{"$type"};
    JsonReaderOptions options;
    options.context = context;
    options.callerMembers = kMarker;
    JsonReader reader(document, options);
    object.Visit(reader);
}

}  // namespace Engine
