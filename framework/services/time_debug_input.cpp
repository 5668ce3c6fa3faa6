/*
 * Turns typed debug text into a time span and applies it, signed, to the time service's offset.
 * Parsing normalises the text once, picks a form by its colons or its last letter, and leaves each
 * number to one range-checked conversion into ticks. A failure at any stage comes back as an empty
 * optional, so the service is touched only after a complete parse.
 */
#include "framework/services/time_debug_input.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/number_parse.h"

namespace Thornvale::Time::TimeDebugInput {

namespace {

std::string TrimmedLowerCase(std::string_view text) {
    // The cast matters: the ctype functions are undefined for negative char values, which
    // non-ASCII bytes can have.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The parts are views into the caller's text, which must outlive them. Empty parts are kept:
// "1::30" splits into "1", "" and "30".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// A count of units as a span; an integer that does not read or a span too large fails.
std::optional<Engine::TimeSpan> Units(std::string_view text, int64_t ticksPerUnit) {
    const auto count = Engine::TryParseInt(text);
    if (!count) return std::nullopt;
    // Compared by division before multiplying, because signed overflow is undefined behaviour.
    if (*count > INT64_MAX / ticksPerUnit || *count < INT64_MIN / ticksPerUnit) return std::nullopt;
    return Engine::TimeSpan(int64_t{*count} * ticksPerUnit);
}

std::optional<Engine::TimeSpan> WithSuffix(std::string_view text, char suffix, int64_t ticksPerUnit) {
    while (!text.empty() && text.back() == suffix) text.remove_suffix(1);
    return Units(text, ticksPerUnit);
}

}  // namespace

std::optional<Engine::TimeSpan> TryParseTimeInput(std::string_view input) {
    const std::string text = TrimmedLowerCase(input);
    const auto parts = Split(text, ':');
    // Each part carries its own sign: "1:2:30" is 26.5 hours, while "-1:2:0" is -24 + 2 = -22
    // hours.
    if (parts.size() == 3) {
        const auto days = Units(parts[0], Engine::TimeSpan::kTicksPerDay);
        const auto hours = Units(parts[1], Engine::TimeSpan::kTicksPerHour);
        const auto minutes = Units(parts[2], Engine::TimeSpan::kTicksPerMinute);
        if (!days || !hours || !minutes) return std::nullopt;
        auto sum = days->TryAdd(*hours);
        if (sum) sum = sum->TryAdd(*minutes);
        return sum;
    }
    if (text.ends_with('d')) return WithSuffix(text, 'd', Engine::TimeSpan::kTicksPerDay);
    if (text.ends_with('h')) return WithSuffix(text, 'h', Engine::TimeSpan::kTicksPerHour);
    if (text.ends_with('m')) return WithSuffix(text, 'm', Engine::TimeSpan::kTicksPerMinute);
    return Units(text, Engine::TimeSpan::kTicksPerHour);
}

bool ModifyOffset(ITimeService& timeService, std::string_view input, int direction) {
    const auto span = TryParseTimeInput(input);
    if (!span) return false;
    // For example, "30m" with direction -1 applies -0.5 hours.
    timeService.ApplyTimeOffset(static_cast<float>(direction) * static_cast<float>(span->TotalHours()));
    return true;
}

}  // namespace Thornvale::Time::TimeDebugInput
