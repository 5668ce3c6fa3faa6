#pragma once
#include <string>
#include <string_view>

namespace Thornvale::Utils {

// A random identifier held in memory only: a version-4 UUID as 36 lower-case characters.
class UniqueID {
public:
    UniqueID();

    const std::string& Value() const { return value_; }
    // Replaces the identifier with a new random one.
    void Regenerate();
    static std::string GetNewGuid();

    // Exact, case-sensitive comparison of the texts.
    bool Equals(const UniqueID& other) const { return value_ == other.value_; }
    bool Equals(std::string_view otherID) const { return value_ == otherID; }

    operator const std::string&() const { return value_; }  // NOLINT(google-explicit-constructor)

private:
    std::string value_;
};

}  // namespace Thornvale::Utils
