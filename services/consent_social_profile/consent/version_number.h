#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UCM {

// A dotted version ("1.0", "6.2.0"): it keeps as many parts as it was given, so "1.0" and
// "1.0.0" are different texts and different versions.
class VersionNumber {
public:
    VersionNumber() = default;
    VersionNumber(int major, int minor) : parts_{major, minor} {}
    VersionNumber(int major, int minor, int build) : parts_{major, minor, build} {}

    // Two to four non-negative parts; anything else gives no value.
    static std::optional<VersionNumber> Parse(std::string_view text);
    std::string ToString() const;

    friend bool operator==(const VersionNumber&, const VersionNumber&) = default;

private:
    std::vector<int> parts_{1, 0};
};

}  // namespace UCM
