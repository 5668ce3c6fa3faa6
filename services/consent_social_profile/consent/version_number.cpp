/*
 * Turns dotted version texts into integer parts and back; parsing gives up at the first bad part.
 */
#include "services/consent_social_profile/consent/version_number.h"

#include <charconv>

namespace UCM {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    VersionNumber version;
    // A new object starts as 1.0, so its parts must go before parsed ones are appended.
    version.parts_.clear();
    size_t start = 0;
    while (true) {
        const size_t end = text.find('.', start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, hence the end test: "1.0b" fails,
        // as do the empty part in "1." and a number too large for int.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < 0)
            return std::nullopt;
        version.parts_.push_back(value);
        if (version.parts_.size() > 4) return std::nullopt;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (version.parts_.size() < 2) return std::nullopt;
    return version;
}

std::string VersionNumber::ToString() const {
    std::string text;
    for (int part : parts_) text += (text.empty() ? "" : ".") + std::to_string(part);
    return text;
}

}  // namespace UCM
