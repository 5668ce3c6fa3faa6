/*
 * Does the BSON writing steps that need a size check or arithmetic: closing bodies, texts, dates
 * and index names. A SaveError can leave a half-written element in the buffer, so the output is of
 * no use after one.
 */
#include "persistence/saves/bson_builder.h"

#include <fmt/core.h>

#include <bit>
#include <charconv>
#include <limits>

#include "engine/core/clock.h"
#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

static_assert(std::endian::native == std::endian::little,
              "the BSON builder writes native little-endian numbers");

BsonBuilder::BsonBuilder(const Engine::TimeZone& zone, size_t capacity) : zone_(zone) {
    out_.reserve(capacity);
}

void BsonBuilder::Close(size_t start) {
    out_.push_back(0);
    // The length counts its own four bytes and the closing zero, so an empty body is 4 + 1 = 5.
    // Inner bodies must be closed before outer ones.
    const size_t length = out_.size() - start;
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw SaveError("the save document is too large for BSON");
    const int32_t patched = static_cast<int32_t>(length);
    std::memcpy(out_.data() + start, &patched, sizeof patched);
}

void BsonBuilder::String(std::string_view name, std::string_view text) {
    // The stored length includes the ending zero ("abc" is stored as 4), so the largest int32_t
    // itself is already too long.
    if (text.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw SaveError("a text of the save document is too long for BSON");
    Name(kString, name);
    Raw<int32_t>(static_cast<int32_t>(text.size() + 1));
    uint8_t* at = Grow(text.size() + 1);
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at[text.size()] = 0;
}

void BsonBuilder::Date(std::string_view name, Engine::DateTime value) {
    const Engine::DateTime utc = value.ToUniversalTime(zone_);
    Name(kUtcDateTime, name);
    // Division drops the rest toward zero: 15,000 ticks before the epoch become -1, not -2.
    Raw<int64_t>((utc.Ticks() - Engine::kUnixEpochTicks) / kTicksPerMillisecond);
}

std::string_view BsonBuilder::IndexName(size_t index, char (&buffer)[kIndexChars]) {
    const auto [end, ec] = std::to_chars(buffer, buffer + kIndexChars, index);
    (void)ec;  // twenty digits hold every size_t
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

void BsonBuilder::RefuseNul(std::string_view name) {
    throw SaveError(
        fmt::format("the member name \"{}\" holds a NUL character", name.substr(0, name.find('\0'))));
}

}  // namespace Thornvale::Saves
