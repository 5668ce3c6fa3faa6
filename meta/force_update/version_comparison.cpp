/*
 * Orders version texts by their numbers. Each text is normalized, cut at its dots and read piece
 * by piece as 32-bit numbers, and the first pair that differs decides. Both public comparisons
 * rest on the same Compare, so they cannot contradict each other.
 */
#include "meta/force_update/version_comparison.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <vector>

namespace Thornvale::ForceUpdate {

namespace {

// A fixed set of six characters, independent of the locale and, unlike std::isspace, defined for
// negative char values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Every piece between dots, empty ones included ("1..2" has three).
std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, dot - start));
        // After a trailing dot this equals the text's length, where substr still gives an empty
        // piece: "1." has two parts.
        start = dot + 1;
    }
}

// A decimal 32-bit number with an optional sign and blanks around it; anything else is 0.
int32_t PartValue(std::string_view part) {
    part = Trim(part);
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    // One sign has been taken off by now, so a second one, as in "+-5", fails the digit test, and
    // a lone sign leaves nothing to read.
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // Read as 64 bits first so the one negative value without a positive twin still fits.
    int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), magnitude);
    // Digits too many for 64 bits come back as an error and count as 0, not as a shortened number.
    if (error != std::errc() || end != part.data() + part.size()) return 0;
    const int64_t value = negative ? -magnitude : magnitude;
    // The range is checked after the sign is applied: -2147483648 is kept, while 2147483648
    // becomes 0.
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

// Negative when a < b, positive when a > b, 0 when no number differs.
int Compare(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Both results need names: the parts below are views into these strings and would dangle if
    // they were temporaries.
    const std::string left = NormalizeVersion(a);
    const std::string right = NormalizeVersion(b);
    const std::vector<std::string_view> leftParts = SplitAtDots(left);
    const std::vector<std::string_view> rightParts = SplitAtDots(right);
    const size_t count = std::max(leftParts.size(), rightParts.size());
    for (size_t i = 0; i < count; ++i) {
        // The shorter version is padded with zeros, so "1.4" equals "1.4.0". For "1.4" against
        // "1.10" the first pair is equal and then 4 < 10 gives -1, where plain text order would
        // say the opposite.
        const int32_t l = i < leftParts.size() ? PartValue(leftParts[i]) : 0;
        const int32_t r = i < rightParts.size() ? PartValue(rightParts[i]) : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

}  // namespace

std::string NormalizeVersion(const std::optional<std::string>& version) {
    if (!version) return "0";
    std::string_view text = Trim(*version);
    // Must precede the look at the first character, which is undefined on an empty view.
    if (text.empty()) return "0";
    if (text.front() == 'v' || text.front() == 'V') text.remove_prefix(1);
    // " v1.4.0-beta " ends up as "1.4.0", so a pre-release compares equal to its release. A text
    // of just "v" ends up empty, which still splits into one part and reads as 0.
    if (const size_t dash = text.find('-'); dash != std::string_view::npos) text = text.substr(0, dash);
    return std::string(text);
}

bool IsVersionLower(const std::optional<std::string>& current, const std::optional<std::string>& required) {
    return Compare(current, required) < 0;
}

bool IsVersionGreaterOrEqual(const std::optional<std::string>& current,
                             const std::optional<std::string>& required) {
    return !IsVersionLower(current, required);
}

}  // namespace Thornvale::ForceUpdate
