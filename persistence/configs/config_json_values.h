#pragma once
// Internal to the config fill: the JSON serializer's conversions of one JSON value to a
// member's type. Each throws ConfigFillError naming the path when the value does not convert.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json.h"

namespace Thornvale::Configs::Detail {

bool ToBool(const Engine::Json& value, std::string_view path);
// A JSON number or a string holding one, rounded to the nearest integer (halves to even)
// and checked against [lowest, highest].
int64_t ToInteger(const Engine::Json& value, std::string_view path, std::string_view typeName, int64_t lowest,
                  int64_t highest);
uint64_t ToUInt32(const Engine::Json& value, std::string_view path);
double ToDouble(const Engine::Json& value, std::string_view path, std::string_view typeName);
float ToFloat(const Engine::Json& value, std::string_view path);
// Strings as they are; numbers and booleans as their text; null as the empty string.
std::string ToText(const Engine::Json& value, std::string_view path);
// A value name (any letter case) or a number the enumeration can hold.
int64_t ToEnum(const Engine::Json& value, std::string_view path, const Engine::EnumNames& names);

// Equality of names ignoring ASCII letter case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// "string \"abc\"", "number 3.5", "object": what a message shows of a value.
std::string Describe(const Engine::Json& value);
// "Items[2].Count" from a parent path and a member name or index.
std::string JoinPath(std::string_view parent, std::string_view member);
std::string IndexPath(std::string_view parent, size_t index);

// Parses the first complete JSON value of the text; whatever follows it is ignored.
Engine::Json ParseFirstValue(std::string_view text);

}  // namespace Thornvale::Configs::Detail
