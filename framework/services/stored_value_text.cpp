/*
 * Converts stored values to text and back, with one pair of functions for each basic type and a
 * shared pair for enumerations. The basic types hand parsing to the engine and pass its result
 * through one helper that words the error. Enumerations travel as 64-bit integers together with
 * their name table, so the templates in the header only cast to and from the real type. A failed
 * read returns no value and fills the error text; a successful one leaves that text as it was.
 */
#include "framework/services/stored_value_text.h"

#include <fmt/core.h>

#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"

namespace Thornvale::Utils {

namespace {

// Passes the parse result through unchanged and writes the error only when there is none, so
// callers should judge success by the returned optional and not by the error text.
template <typename T>
std::optional<T> Checked(std::optional<T> parsed, std::string_view text, std::string_view typeName,
                         std::string& error) {
    if (!parsed) error = fmt::format("'{}' is not a valid {}", text, typeName);
    return parsed;
}

// Returns a view into the caller's text without copying, so it is valid only as long as that text.
// Text of nothing but blanks becomes empty.
std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string StoredValueText<bool>::Write(bool value) {
    return Engine::FormatBool(value);
}
std::optional<bool> StoredValueText<bool>::Read(std::string_view text, std::string& error) {
    return Checked(Engine::TryParseBool(text), text, TypeName(), error);
}

std::string StoredValueText<int32_t>::Write(int32_t value) {
    return fmt::format("{}", value);
}
std::optional<int32_t> StoredValueText<int32_t>::Read(std::string_view text, std::string& error) {
    return Checked(Engine::TryParseInt(text), text, TypeName(), error);
}

std::string StoredValueText<int64_t>::Write(int64_t value) {
    return fmt::format("{}", value);
}
std::optional<int64_t> StoredValueText<int64_t>::Read(std::string_view text, std::string& error) {
    return Checked(Engine::TryParseInt64(text), text, TypeName(), error);
}

std::string StoredValueText<float>::Write(float value) {
    // Seven digits do not hold every float exactly: 16777216 is rounded to 1.677722 x 10^7 and
    // reads back as 16777220.
    return Engine::FormatGeneral(value, 7);
}
std::optional<float> StoredValueText<float>::Read(std::string_view text, std::string& error) {
    return Checked(Engine::TryParseFloat(text), text, TypeName(), error);
}

std::string StoredValueText<double>::Write(double value) {
    return Engine::FormatGeneral(value, 15);
}
std::optional<double> StoredValueText<double>::Read(std::string_view text, std::string& error) {
    return Checked(Engine::TryParseDouble(text), text, TypeName(), error);
}

namespace Detail {

std::string WriteEnumText(int64_t value, const Engine::EnumNames& names) {
    // A value without an entry of its own, such as an unnamed combination of flags, is written as
    // its number.
    if (const Engine::EnumEntry* entry = names.FindValue(value)) return std::string(entry->name);
    return fmt::format("{}", value);
}

std::optional<int64_t> ReadEnumText(std::string_view text, const Engine::EnumNames& names,
                                    std::string& error) {
    const std::string_view trimmed = Trim(text);
    // The first character alone decides between number and names, so text starting with a sign or
    // digit is never looked up as a name.
    if (!trimmed.empty() && (trimmed.front() == '-' || trimmed.front() == '+' ||
                             (trimmed.front() >= '0' && trimmed.front() <= '9'))) {
        auto number = Engine::TryParseInt64(trimmed);
        // The bounds are tested while the number is still 64 bits wide, before the caller casts it
        // to the enumeration.
        if (number && *number >= names.lowest && *number <= names.highest) return number;
        error = fmt::format("'{}' is not a value of {}", text, names.typeName);
        return std::nullopt;
    }
    // One name, or several joined by commas whose bits combine (a set of flags).
    int64_t combined = 0;
    std::string_view rest = trimmed;
    while (true) {
        const size_t comma = rest.find(',');
        // Blanks around each name are dropped. After the last comma the position is npos, and
        // substr then takes all that remains.
        const std::string_view part = Trim(rest.substr(0, comma));
        const Engine::EnumEntry* entry = names.FindName(part);
        if (!entry) {
            // One unknown name rejects the whole text, so no partly combined set is returned; the
            // message quotes the full text.
            error = fmt::format("'{}' is not a value of {}", text, names.typeName);
            return std::nullopt;
        }
        // With A = 1 and C = 4, "A, C" gives 1 | 4 = 5. A single name passes through the loop once
        // and gives its own value.
        combined |= entry->value;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return combined;
}

}  // namespace Detail

}  // namespace Thornvale::Utils
