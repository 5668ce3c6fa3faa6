/*
 * Converts between JSON text and the save document's tree. Parse has the text turned into
 * nlohmann's JSON, which FromJson walks, picking a kind for each number and string; Dump goes the
 * other way through ToJson. The round trip does not keep every kind: an Int64 of 5 is written as 5
 * and comes back as Int32, and a String that reads as a full date and time comes back as a Date.
 * Unusable text ends in a SaveError.
 */
#include "persistence/saves/save_value_json.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/serialization/json.h"
#include "engine/serialization/json_text.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {
namespace {

// What the text save form reads as a date: a full date and time, not a bare date.
bool LooksLikeDateTime(const std::string& text) {
    // The size test comes first so that the indexes after it exist. "2024-03-07T09:05:00" has
    // exactly 19 characters and passes, "2024-03-07" does not. The digits are not looked at here;
    // ParseIso judges them.
    return text.size() >= 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':';
}

SaveValue FromJson(const Engine::Json& json, const Engine::TimeZone& zone, int depth) {
    // The root has depth 0 and each array or object adds one for what it holds, so this test also
    // bounds the recursion.
    if (depth > BsonCodec::kMaxDepth) throw SaveError("the save text is nested too deeply");
    switch (json.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return SaveValue::Null();
        case nlohmann::json::value_t::boolean:
            return SaveValue::Bool(json.get<bool>());
        // nlohmann's parser gives this type to negative numbers and number_unsigned to the rest:
        // -5 becomes Int32, -2147483649 becomes Int64.
        case nlohmann::json::value_t::number_integer: {
            const int64_t value = json.get<int64_t>();
            if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
                return SaveValue::Int32(static_cast<int32_t>(value));
            return SaveValue::Int64(value);
        }
        case nlohmann::json::value_t::number_unsigned: {
            const uint64_t value = json.get<uint64_t>();
            // 2147483647 is the last Int32 and 2147483648 the first Int64. Above
            // 9223372036854775807 only Double is left, which may round the number.
            if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return SaveValue::Int32(static_cast<int32_t>(value));
            if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return SaveValue::Int64(static_cast<int64_t>(value));
            return SaveValue::Double(static_cast<double>(value));
        }
        case nlohmann::json::value_t::number_float:
            return SaveValue::Double(json.get<double>());
        case nlohmann::json::value_t::string: {
            const auto& text = json.get_ref<const std::string&>();
            // A text with the right shape that ParseIso turns down is no error: it stays a string.
            if (LooksLikeDateTime(text))
                if (auto date = Engine::DateTime::ParseIso(text, zone)) return SaveValue::Date(*date);
            return SaveValue::String(text);
        }
        case nlohmann::json::value_t::array: {
            SaveValue out = SaveValue::Array();
            for (const auto& item : json) out.Append(FromJson(item, zone, depth + 1));
            return out;
        }
        case nlohmann::json::value_t::object: {
            SaveValue out = SaveValue::Object();
            for (auto it = json.begin(); it != json.end(); ++it)
                out.Set(it.key(), FromJson(it.value(), zone, depth + 1));
            return out;
        }
        case nlohmann::json::value_t::binary:
            break;
    }
    throw SaveError("the save text holds a value JSON has no form for");
}

Engine::Json ToJson(const SaveValue& value, const Engine::TimeZone& zone) {
    switch (value.kind()) {
        case SaveValue::Kind::Null:
            return nullptr;
        case SaveValue::Kind::Bool:
            return value.AsBool();
        case SaveValue::Kind::Int32:
        case SaveValue::Kind::Int64:
            return value.AsInt64();
        case SaveValue::Kind::Double:
            return value.AsDouble();
        case SaveValue::Kind::String:
            return value.AsString();
        case SaveValue::Kind::Date:
            return value.AsDate().ToIsoString(zone);
        case SaveValue::Kind::Array: {
            Engine::Json out = Engine::Json::array();
            for (const SaveValue& item : value.items()) out.push_back(ToJson(item, zone));
            return out;
        }
        case SaveValue::Kind::Object: {
            // Starting from object() writes an object without members as {}; a default Json would
            // stay null.
            Engine::Json out = Engine::Json::object();
            for (const auto& [name, member] : value.members()) out[name] = ToJson(member, zone);
            return out;
        }
    }
    return nullptr;
}

}  // namespace

SaveValue SaveValueJson::Parse(std::string_view utf8, const Engine::TimeZone& zone) {
    Engine::Json json;
    std::string error;
    // The text may be binary bytes read as UTF-16: errors name the place, never what is there.
    Engine::JsonLimits limits;
    limits.quoteText = false;
    if (!Engine::ParseJson(utf8, json, error, limits)) throw SaveError("The save text is no JSON: " + error);
    // A lone number, text or array is valid JSON too, so the root needs its own test.
    if (!json.is_object())
        throw SaveError(std::string("The save text is no JSON object but ") + json.type_name());
    return FromJson(json, zone, 0);
}

std::string SaveValueJson::Dump(const SaveValue& value, const Engine::TimeZone& zone, int indent) {
    return Engine::DumpJson(ToJson(value, zone), indent);
}

}  // namespace Thornvale::Saves
