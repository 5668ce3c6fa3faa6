#include "persistence/configs/config_json_values.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/serialization/json_text.h"
#include "persistence/configs/config_fill_error.h"

namespace Thornvale::Configs::Detail {

namespace {

// An empty path, as for a root value, leaves the location out of the message. Being noreturn, it
// lets the conversions end in a call to it without returning a value.
[[noreturn]] void Fail(const Engine::Json& value, std::string_view path, std::string_view typeName) {
    std::string where = path.empty() ? std::string() : " at '" + std::string(path) + "'";
    throw ConfigFillError("can not convert " + Describe(value) + " to " + std::string(typeName) + where);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A number written as text, as the serializer accepts it ("5", " 2.5 ", "1e3").
bool ParseNumberText(std::string_view text, double& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars does not accept a leading plus sign, so it is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "5px" fails. from_chars also reads "inf" and "nan", which
    // isfinite turns away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// Booleans and null are not numbers here: the result is false and the caller reports the failure.
bool NumberOf(const Engine::Json& value, double& out) {
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    if (value.is_string()) return ParseNumberText(value.get_ref<const std::string&>(), out);
    return false;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative char values, hence the casts to unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Describe(const Engine::Json& value) {
    if (value.is_object() || value.is_array()) return value.type_name();
    if (value.is_null()) return "null";
    std::string text = Engine::DumpJson(value, -1);
    // Keeps the shown text at 40 characters: 37 of its own and three dots.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(value.type_name()) + " " + text;
}

std::string JoinPath(std::string_view parent, std::string_view member) {
    if (parent.empty()) return std::string(member);
    return std::string(parent) + "." + std::string(member);
}

std::string IndexPath(std::string_view parent, size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

// Takes a boolean or the words true and false in any letter case. Numbers fail, so 1 is not read
// as true.
bool ToBool(const Engine::Json& value, std::string_view path) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (text == "true") return true;
        if (text == "false") return false;
    }
    Fail(value, path, "bool");
}

int64_t ToInteger(const Engine::Json& value, std::string_view path, std::string_view typeName, int64_t lowest,
                  int64_t highest) {
    // JSON integers are compared as integers, not through double, which can not hold every value
    // above 2^53 (9007199254740993 would become 9007199254740992).
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            // A negative highest would become a huge number in the cast to uint64_t, so its sign
            // is tested first.
            if (highest >= 0 && u <= static_cast<uint64_t>(highest)) return static_cast<int64_t>(u);
        } else {
            const auto s = value.get<int64_t>();
            if (s >= lowest && s <= highest) return s;
        }
        Fail(value, path, typeName);
    }
    double d = 0.0;
    if (!NumberOf(value, d)) Fail(value, path, typeName);
    const double rounded = std::nearbyint(d);  // the default rounding: halves to even
    // The range is checked after rounding: with a highest of 255, 255.4 becomes 255 and passes,
    // while 255.5 becomes 256 and fails.
    if (rounded < static_cast<double>(lowest) || rounded > static_cast<double>(highest))
        Fail(value, path, typeName);
    return static_cast<int64_t>(rounded);
}

uint64_t ToUInt32(const Engine::Json& value, std::string_view path) {
    return static_cast<uint64_t>(ToInteger(value, path, "uint32", 0, std::numeric_limits<uint32_t>::max()));
}

double ToDouble(const Engine::Json& value, std::string_view path, std::string_view typeName) {
    double d = 0.0;
    if (!NumberOf(value, d)) Fail(value, path, typeName);
    return d;
}

float ToFloat(const Engine::Json& value, std::string_view path) {
    const double d = ToDouble(value, path, "float");
    // A finite double can still be too large for a float, such as 1e39, so the range is checked
    // before the cast.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail(value, path, "float");
    return static_cast<float>(d);
}

std::string ToText(const Engine::Json& value, std::string_view path) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    // Booleans become text with a capital letter, unlike the lowercase JSON words.
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number()) return Engine::DumpJson(value, -1);
    Fail(value, path, "string");
}

int64_t ToEnum(const Engine::Json& value, std::string_view path, const Engine::EnumNames& names) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // Names are tried before numbers, and the first matching entry wins.
        for (const Engine::EnumEntry& entry : names.entries)
            if (EqualsIgnoringCase(entry.name, text)) return entry.value;
        double d = 0.0;
        // This parse only tells numeric text from an unknown name; ToInteger reads the text again
        // to round it and check the range.
        if (!ParseNumberText(text, d)) Fail(value, path, names.typeName);
    }
    if (!value.is_number() && !value.is_string()) Fail(value, path, names.typeName);
    return ToInteger(value, path, names.typeName, names.lowest, names.highest);
}

// Finds where the first value ends and hands only that slice to the parser. With {"a":"}"} tail
// the brace inside the string is skipped, the slice ends at the last brace, and the tail is never
// parsed.
Engine::Json ParseFirstValue(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsSpace(text[start])) ++start;
    if (start == text.size()) throw ConfigFillError("malformed JSON: the text is empty");
    // Stays at the end of the text when a bracket or string is never closed, so the parser gets
    // the unfinished value and reports it.
    size_t end = text.size();
    const char first = text[start];
    if (first == '{' || first == '[' || first == '"') {
        int depth = 0;
        bool inString = false;
        for (size_t i = start; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                // Skips the escaped character, so an escaped quote does not end the string.
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
                // A string outside any bracket is the whole value, so its closing quote ends the
                // slice.
                if (!inString && depth == 0) {
                    end = i + 1;
                    break;
                }
                continue;
            }
            if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                // Only the depth is counted, not the kind of bracket: "[1}" is cut after the brace
                // and left for the parser to refuse.
                if (--depth == 0) {
                    end = i + 1;
                    break;
                }
            }
        }
    } else {
        // A number or a bare word runs up to the next space, comma, bracket, brace or quote.
        end = start;
        while (end < text.size() && !IsSpace(text[end]) && text[end] != ',' && text[end] != '{' &&
               text[end] != '[' && text[end] != '}' && text[end] != ']' && text[end] != '"')
            ++end;
    }
    Engine::Json document;
    std::string error;
    if (!Engine::ParseJson(text.substr(start, end - start), document, error))
        throw ConfigFillError("malformed JSON: " + error);
    return document;
}

}  // namespace Thornvale::Configs::Detail
