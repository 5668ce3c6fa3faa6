#pragma once
#include <array>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/number_format.h"

namespace Thornvale::Wallet {

// A signed 32-bit amount of some currency, with the short display texts counters and price
// labels show ("1.23k", "2.1B"). Arithmetic saturates at the int range instead of wrapping, so
// a huge reward or a long run of credits never turns a balance negative.
class Amount {
public:
    // The thousands suffixes by the number of divisions by 1000.
    static constexpr std::array<std::string_view, 16> Postfixes = {
        "", "k", "M", "B", "T", "P", "E", "Z", "Y", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};
    // The same with a capital thousands suffix.
    static constexpr std::array<std::string_view, 16> PostfixesUpperScale = {
        "", "K", "M", "B", "T", "P", "E", "Z", "Y", "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};

    constexpr Amount(int32_t value = 0) : value_(value) {}  // NOLINT: amounts read as plain numbers

    constexpr int32_t Value() const { return value_; }

    friend constexpr Amount operator+(Amount a, Amount b) {
        return Saturate(int64_t{a.value_} + int64_t{b.value_});
    }
    friend constexpr Amount operator-(Amount a, Amount b) {
        return Saturate(int64_t{a.value_} - int64_t{b.value_});
    }
    friend constexpr Amount operator*(Amount a, int32_t factor) {
        return Saturate(int64_t{a.value_} * factor);
    }
    // Truncates toward zero; a divisor of 0 gives 0, and the one quotient past the range
    // (the smallest value by -1) gives the largest.
    friend constexpr Amount operator/(Amount a, int32_t divisor) {
        if (divisor == 0) return Amount(0);
        return Saturate(int64_t{a.value_} / divisor);
    }
    Amount& operator+=(Amount other) { return *this = *this + other; }
    Amount& operator-=(Amount other) { return *this = *this - other; }

    friend constexpr bool operator==(Amount a, Amount b) = default;
    friend constexpr auto operator<=>(Amount a, Amount b) = default;

    // The integer text ("-5000").
    std::string ToString() const { return std::to_string(value_); }

    // "999", "1.23k", "1.00M", "2.15B": two decimals after the suffix's scaling.
    std::string ToStringFormatted() const {
        float scaled = 0.0f;
        size_t index = 0;
        if (const auto small = Scale(Postfixes, scaled, index)) return *small;
        const double hundredths = std::nearbyint(static_cast<double>(scaled * 100.0f)) / 100.0;
        return Engine::FormatFixed(hundredths, 2) + std::string(Postfixes[index]);
    }

    // "999", "1K", "1.2K", "1M": one decimal, and none for a whole scaled value.
    std::string ToStringFormattedUp() const {
        float scaled = 0.0f;
        size_t index = 0;
        if (const auto small = Scale(PostfixesUpperScale, scaled, index)) return *small;
        if (std::fmod(scaled, 1.0f) != 0.0f)
            return Engine::FormatFixed(scaled, 1) + std::string(PostfixesUpperScale[index]);
        return std::to_string(static_cast<int32_t>(scaled)) + std::string(PostfixesUpperScale[index]);
    }

private:
    static constexpr Amount Saturate(int64_t value) {
        if (value > std::numeric_limits<int32_t>::max()) return Amount(std::numeric_limits<int32_t>::max());
        if (value < std::numeric_limits<int32_t>::min()) return Amount(std::numeric_limits<int32_t>::min());
        return Amount(static_cast<int32_t>(value));
    }

    // Scales the value in single precision down by 1000 until its rounded form is below 1000
    // (halves to even, so 999.5 moves on as 1000 does), giving the scaled value and the suffix
    // index; or the whole text when there is nothing to scale, or no suffix left.
    std::optional<std::string> Scale(const std::array<std::string_view, 16>& postfixes, float& scaled,
                                     size_t& index) const {
        float a = static_cast<float>(value_);
        if (value_ <= 999) return std::to_string(static_cast<int32_t>(a));
        size_t i = 0;
        while (std::nearbyint(static_cast<double>(a)) >= 1000.0) {
            ++i;
            a /= 1000.0f;
        }
        if (i >= postfixes.size()) return std::string("Infinity");
        scaled = a;
        index = i;
        return std::nullopt;
    }

    int32_t value_;
};

}  // namespace Thornvale::Wallet

template <>
struct std::hash<Thornvale::Wallet::Amount> {
    size_t operator()(Thornvale::Wallet::Amount amount) const noexcept {
        return std::hash<int32_t>()(amount.Value());
    }
};
