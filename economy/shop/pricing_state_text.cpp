/*
 * Converts the pricings' state to JSON text and back. Write puts out one object per pricing, in
 * list order, and Read returns the states in that same order. The entries carry neither an id nor
 * a currency, so position alone tells which pricing a state belongs to. Reading checks more than
 * it keeps: authored values are checked for form, while the stack count, availability and two
 * times are taken over.
 */
#include "economy/shop/pricing_state_text.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/datetime/time_zone.h"
#include "engine/serialization/json_text.h"
#include "engine/text/number_format.h"

namespace Thornvale::Shop {
namespace {

// A float member: the stored-JSON number text; the non-finite ones quoted, as JSON has none.
std::string FloatText(float value) {
    // An infinite price becomes a quoted string, which is why ReadEntry accepts a string where it
    // expects a number.
    const std::string text = Engine::FormatFloatJson(value);
    return std::isfinite(value) ? text : "\"" + text + "\"";
}

// Written in UTC and parsed with UTC in ReadEntry, so the device's time zone does not shift a
// stored time.
std::string DateText(const Engine::DateTime& value) {
    return "\"" + value.ToIsoString(Engine::TimeZone::Utc()) + "\"";
}

// Fills the state key by key and stops at the first malformed value with the reason in error. A
// missing key leaves the state's default, and an unknown key is ignored.
bool ReadEntry(const Engine::Json& item, StoredPricingState& state, std::string& error) {
    if (!item.is_object()) {
        error = "an entry is not an object";
        return false;
    }
    for (const auto& [key, value] : item.items()) {
        if (key == "CurrentStack") {
            // Checked before the narrowing cast: 3000000000 is an integer but exceeds int32_t, so
            // it is refused and not wrapped. A value written as 2.0 is refused too, being a
            // floating-point number in JSON.
            if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                value.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                error = "\"CurrentStack\" is not an int";
                return false;
            }
            state.CurrentStack = static_cast<int32_t>(value.get<int64_t>());
        } else if (key == "Available" || key == "LimitedQuantity") {
            if (!value.is_boolean()) {
                error = fmt::format("\"{}\" is not a bool", key);
                return false;
            }
            // LimitedQuantity has passed the type check but is dropped, as the asset decides it.
            if (key == "Available") state.Available = value.get<bool>();
        } else if (key == "LastBoughtTime" || key == "NextStackTime") {
            const auto date = value.is_string() ? Engine::DateTime::ParseIso(value.get<std::string>(),
                                                                             Engine::TimeZone::Utc())
                                                : std::nullopt;
            if (!date) {
                error = fmt::format("\"{}\" is not a date", key);
                return false;
            }
            (key == "LastBoughtTime" ? state.LastBoughtTime : state.NextStackTime) = *date;
        } else if (key == "NextStackAvailableAtTimeSpan") {
            // Checked but not kept, because Pricing::Tick works the span out again from
            // NextStackTime.
            if (!value.is_string() || !Engine::TimeSpan::Parse(value.get<std::string>())) {
                error = "\"NextStackAvailableAtTimeSpan\" is not a duration";
                return false;
            }
        } else if (key == "Price" || key == "MaxStack" || key == "MinutesToReload" ||
                   key == "NextStackAvailableAt") {
            // Parsed for their form only: the asset's values win.
            if (!value.is_number() && !value.is_string()) {
                error = fmt::format("\"{}\" is not a number", key);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::string PricingStateText::Write(const std::vector<Pricing>& pricings) {
    std::string text = "[";
    for (const Pricing& p : pricings) {
        // Only the opening bracket means no entry has been written yet, so the first one gets no
        // comma; an empty list gives "[]".
        if (text.size() > 1) text += ',';
        // Doubled braces are fmt's escape for the literal braces of the JSON object.
        text += fmt::format(
            "{{\"Price\":{},\"LimitedQuantity\":{},\"MaxStack\":{},\"MinutesToReload\":{},"
            "\"NextStackAvailableAt\":{},\"NextStackAvailableAtTimeSpan\":\"{}\",\"LastBoughtTime\":{},"
            "\"NextStackTime\":{},\"CurrentStack\":{},\"Available\":{}}}",
            FloatText(p.Price), p.LimitedQuantity ? "true" : "false", p.MaxStack,
            FloatText(p.MinutesToReload), FloatText(p.NextStackAvailableAt),
            p.NextStackAvailableAtTimeSpan.ToString(), DateText(p.LastBoughtTime), DateText(p.NextStackTime),
            p.CurrentStack(), p.Available() ? "true" : "false");
    }
    return text + "]";
}

std::optional<std::vector<StoredPricingState>> PricingStateText::Read(std::string_view text,
                                                                      std::string& error) {
    Engine::Json document;
    if (!Engine::ParseJson(text, document, error)) return std::nullopt;
    if (!document.is_array()) {
        error = "not a list of pricings";
        return std::nullopt;
    }
    std::vector<StoredPricingState> states;
    states.reserve(document.size());
    for (const Engine::Json& item : document) {
        StoredPricingState state;
        // One bad entry rejects the whole list; skipping it would move the later states to the
        // wrong positions.
        if (!ReadEntry(item, state, error)) return std::nullopt;
        states.push_back(state);
    }
    return states;
}

}  // namespace Thornvale::Shop
